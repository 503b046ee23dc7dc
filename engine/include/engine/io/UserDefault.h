// The persistent key-value store: a property list "UserDefault.plist" in the user's data folder
// (FileUtils::getWritablePath()).
//
// The file is read on first use. Setters change the values in memory; flush() writes them, replacing
// the file atomically (a temporary file, then a rename), so a failed flush leaves the previous file
// whole. A missing file gives the defaults quietly. A file that cannot be read whole keeps what can
// be read (a malformed entry is left out; a damaged document gives the defaults), with one log line;
// before the next flush replaces it, it is kept beside it as "UserDefault.plist.unreadable" (an
// older one there is replaced), and that is logged. Without a folder to keep the file in (no
// writable folder, or one that cannot be created) the values live in memory for the rest of the
// run, logged once. A value stored as another type is converted by Value's rules (the string
// "false" reads as false). Main thread only.
#pragma once

#include <string>

#include "engine/base/Value.h"

namespace engine {

class UserDefault {
public:
    static UserDefault* getInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Writes the values when anything changed since the last flush; false (and one log line) when
    // the file cannot be written, in which case the values stay pending for the next flush. Also
    // false, quietly, once the store has been found to live in memory only.
    bool flush();

    // Where the file is kept; empty when there is no writable folder.
    std::string getFilePath();

    // Tests and hosts: keep the file in `folder` instead ("" = the writable folder). Both this and
    // reset() forget the values in memory, unflushed ones included; the file is read again on next use.
    void setFolder(const std::string& folder);
    void reset() { setFolder(""); }

private:
    UserDefault() = default;
    const Value* find(const std::string& key);
    void set(const std::string& key, Value value);
    void load();
    bool keepUnreadableFileAside(const std::string& path);
    void keepInMemory(const char* why);

    std::string folder_;
    ValueMap values_;
    bool loaded_ = false;
    bool dirty_ = false;
    bool unreadable_ = false;  // the file on disk holds more than values_: keep it before replacing it
    bool memoryOnly_ = false;
};

}  // namespace engine
