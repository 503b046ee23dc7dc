// UserDefault: lazily loaded values, written back as a property list through FileUtils, whose writes
// are atomic. The file is read directly (not through the search paths) so that an asset can never
// stand in for the user's own file, and entry by entry, so one bad value costs only itself.
#include "engine/io/UserDefault.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "io/AtomicFile.h"
#include "io/PropertyList.h"

namespace engine {

namespace {

constexpr const char* kFileName = "UserDefault.plist";
constexpr const char* kAsideSuffix = ".unreadable";

std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace

UserDefault* UserDefault::getInstance()
{
    static UserDefault instance;
    return &instance;
}

std::string UserDefault::getFilePath()
{
    std::string folder = folder_.empty() ? FileUtils::getInstance()->getWritablePath() : folder_;
    if (folder.empty()) return {};
    if (folder.back() != '/') folder += '/';
    // An absolute path keeps the search paths out of the lookup.
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(folder + kFileName, error);
    return error ? folder + kFileName : path.string();
}

void UserDefault::setFolder(const std::string& folder)
{
    folder_ = folder;
    values_.clear();
    loaded_ = false;
    dirty_ = false;
    unreadable_ = false;
    memoryOnly_ = false;
}

void UserDefault::keepInMemory(const char* why)
{
    if (memoryOnly_) return;
    memoryOnly_ = true;
    log("userdefault: %s; values are kept in memory for this run", why);
}

void UserDefault::load()
{
    loaded_ = true;
    const std::string path = getFilePath();
    if (path.empty()) {
        keepInMemory("no writable folder");
        return;
    }
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return;  // a first run has no file (or folder) yet
        log("userdefault: cannot read %s: %s", path.c_str(), std::strerror(errno));
        unreadable_ = true;
        return;
    }
    std::string text;
    if (!S_ISREG(info.st_mode) || !readWholeFile(path, text)) {
        log("userdefault: cannot read %s: %s", path.c_str(),
            S_ISREG(info.st_mode) ? std::strerror(errno) : "not a file");
        unreadable_ = true;
        return;
    }
    std::vector<std::string> skipped;
    std::string error;
    if (!parsePropertyListEntries(text, values_, skipped, error)) {
        log("userdefault: unreadable %s: %s", path.c_str(), error.c_str());
        unreadable_ = true;
    } else if (!skipped.empty()) {
        log("userdefault: %s: left out the malformed %s (%s)", path.c_str(), joined(skipped).c_str(), error.c_str());
        unreadable_ = true;
    }
}

// The file that could not be read whole goes beside the new one, so whatever is in it is not lost.
bool UserDefault::keepUnreadableFileAside(const std::string& path)
{
    const std::string aside = path + kAsideSuffix;
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        if (errno == ENOENT) return true;  // gone meanwhile: nothing to keep
        log("userdefault: cannot keep the unreadable %s as %s: %s; it is not replaced", path.c_str(), aside.c_str(),
            std::strerror(errno));
        return false;
    }
    log("userdefault: kept the unreadable %s as %s", path.c_str(), aside.c_str());
    return true;
}

const Value* UserDefault::find(const std::string& key)
{
    if (!loaded_) load();
    auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

void UserDefault::set(const std::string& key, Value value)
{
    find(key);  // loads the file first, so a set never drops the other stored keys
    values_.insert_or_assign(key, std::move(value));
    dirty_ = true;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue)
{
    const Value* value = find(key);
    return value ? value->asBool() : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue)
{
    const Value* value = find(key);
    return value ? value->asInt() : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue)
{
    const Value* value = find(key);
    return value ? value->asFloat() : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue)
{
    const Value* value = find(key);
    return value ? value->asDouble() : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue)
{
    const Value* value = find(key);
    return value ? value->asString() : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value)
{
    set(key, Value(value));
}

void UserDefault::setIntegerForKey(const std::string& key, int value)
{
    set(key, Value(value));
}

void UserDefault::setFloatForKey(const std::string& key, float value)
{
    set(key, Value(value));
}

void UserDefault::setDoubleForKey(const std::string& key, double value)
{
    set(key, Value(value));
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value)
{
    set(key, Value(value));
}

bool UserDefault::flush()
{
    if (!dirty_) return true;
    if (memoryOnly_) return false;
    FileUtils* files = FileUtils::getInstance();
    if (!folder_.empty() && !files->isDirectoryExist(folder_) && !files->createDirectory(folder_, 0700)) {
        keepInMemory(("no folder " + folder_).c_str());
        return false;
    }
    const std::string path = getFilePath();
    if (path.empty()) {
        keepInMemory("no writable folder");
        return false;
    }
    if (unreadable_ && !keepUnreadableFileAside(path)) return false;
    unreadable_ = false;
    if (!files->writeValueMapToFile(values_, path)) return false;
    dirty_ = false;
    return true;
}

}  // namespace engine
