// Finding, reading and writing files: the asset search paths, whole-file reads, folders, the
// user's writable folder and XML property lists (read into and written from Value containers).
//
// Names are resolved like this: an absolute path is taken as it stands; any other name is looked
// up under each search path in order (by default the generated asset tree, then the source assets)
// and the first existing regular file wins. Readers answer an empty result and log one line
// ("file: missing <name>", "plist: malformed <path>: ...") for a missing or bad file; they never
// throw. The singleton is meant for the main thread; the search paths are guarded so that a loader
// thread may resolve names while nobody changes them.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();

    // Search paths, in lookup order. Each is stored with a trailing '/'. Relative search paths are
    // taken relative to the working directory.
    std::vector<std::string> getSearchPaths() const;
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    // Back to the generated asset tree followed by the source assets.
    void resetSearchPaths();

    bool isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }
    // The path of the first match, or "" when the name matches no regular file.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& path) const;
    // Size in bytes, or -1 when the file is missing.
    long long getFileSize(const std::string& filename) const;

    // The whole file; empty (and one log line) when it is missing or unreadable.
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;

    // Writes replace the file atomically (a temporary file in the same folder, then a rename), so a
    // failed write leaves the old file as it was and no temporary file behind. The path is used as
    // given (relative to the working directory unless absolute); the folder must exist.
    bool writeStringToFile(const std::string& data, const std::string& path) const;
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) const;
    bool removeFile(const std::string& path) const;

    // Creates the folder and any missing parents, each with `mode` (as mkdir does, so the process's
    // file-creation mask applies). A folder that already exists is success and keeps its mode.
    bool createDirectory(const std::string& path, mode_t mode = 0777) const;

    // The user's data folder for this app, ending in '/': $XDG_DATA_HOME (or ~/.local/share) +
    // "/bbq/", created (mode 0700) on first use. Without a home folder it is "bbq-<uid>/" in the
    // temporary folder, used only while it is this user's own and writable by nobody else. Empty
    // when there is no such folder or it cannot be created; that is logged once, with the reason.
    // Hosts and tests may point it elsewhere; an empty path goes back to the default.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    // XML property lists: dict, array, string, integer, real, true, false; date and data are read
    // as strings. Integers beyond int are kept as double. A missing file, a malformed document or a
    // root of the other container kind gives an empty result and one log line.
    ValueMap getValueMapFromFile(const std::string& filename) const;
    ValueVector getValueVectorFromFile(const std::string& filename) const;
    // Booleans, integers, floats/doubles (shortest round-trip text), strings and containers; a null
    // value is written as an empty string, since property lists have no null.
    bool writeValueMapToFile(const ValueMap& map, const std::string& path) const;
    bool writeValueVectorToFile(const ValueVector& vector, const std::string& path) const;
    bool writeToFile(const ValueMap& map, const std::string& path) const { return writeValueMapToFile(map, path); }

private:
    FileUtils();

    mutable std::mutex mutex_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    mutable std::string unusableWritable_;  // the folder (or reason) logged last, so it is logged once
};

}  // namespace engine
