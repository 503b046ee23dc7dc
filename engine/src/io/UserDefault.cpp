// UserDefault: lazily loaded values, written back as a property list through FileUtils, whose writes
// are atomic. The file is read directly (not through the search paths) so that an asset can never
// stand in for the user's own file.
#include "engine/io/UserDefault.h"

#include <filesystem>

#include "engine/io/FileUtils.h"

namespace engine {

namespace {

constexpr const char* kFileName = "UserDefault.plist";

}  // namespace

UserDefault* UserDefault::getInstance()
{
    static UserDefault instance;
    return &instance;
}

std::string UserDefault::getFilePath()
{
    std::string folder = folder_.empty() ? FileUtils::getInstance()->getWritablePath() : folder_;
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
}

const Value* UserDefault::find(const std::string& key)
{
    if (!loaded_) {
        loaded_ = true;
        std::string path = getFilePath();
        // A first run has no file yet; that is not worth a log line.
        if (FileUtils::getInstance()->isFileExist(path)) {
            values_ = FileUtils::getInstance()->getValueMapFromFile(path);
        }
    }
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
    FileUtils* files = FileUtils::getInstance();
    if (!folder_.empty() && !files->isDirectoryExist(folder_) && !files->createDirectory(folder_, 0700)) return false;
    if (!files->writeValueMapToFile(values_, getFilePath())) return false;
    dirty_ = false;
    return true;
}

}  // namespace engine
