// FileUtils: search paths, whole-file reads and atomic writes, folders, the writable folder and
// the property-list entry points. POSIX file calls; formats live in PropertyList.cpp.
#include "engine/io/FileUtils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "io/AtomicFile.h"
#include "io/PropertyList.h"

namespace engine {

namespace {

// Finds, reads and writes files for the engine. Reads resolve a name through the ordered search
// folders, while writes take the path as given and replace the file atomically. Property lists go
// through the same two routes, with parsing or formatting added. The search folders and the
// writable folder are shared state guarded by mutex_, which is held only while they are read or
// changed, not during disk access.
constexpr const char* kAppFolder = "bbq";

std::string withTrailingSlash(std::string path)
{
    // An empty path stays empty, so as a search folder it means the working directory and does not
    // turn into the root.
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

bool isRegularFile(const std::string& path)
{
    // stat() follows symbolic links, so a link to a regular file counts as one.
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// XDG says a relative XDG_DATA_HOME is invalid and must be ignored. Without a home the folder is
// one of this user's own in the temporary folder; empty when there is none (see privateTempFolder).
std::string defaultWritablePath()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') return withTrailingSlash(dataHome) + kAppFolder + "/";
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        return withTrailingSlash(home) + ".local/share/" + kAppFolder + "/";
    }
    return {};
}

// The shared temporary folder is writable by everyone, so a fixed name there could have been made
// (or linked elsewhere) by another user: the folder is used only when it is a real folder of this
// user's that nobody else may write to.
std::string privateTempFolder(std::string& why)
{
    const char* temp = std::getenv("TMPDIR");
    // Without the trailing '/', so that lstat looks at a link itself instead of following it.
    const std::string path =
        withTrailingSlash(temp && temp[0] == '/' ? temp : "/tmp") + kAppFolder + "-" + std::to_string(::getuid());
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        why = path + ": " + std::strerror(errno);
        return {};
    }
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) {
        why = path + ": " + std::strerror(errno);
        return {};
    }
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid() || (info.st_mode & 022) != 0) {
        why = path + " is not a folder that only this user can write to";
        return {};
    }
    return path + "/";
}

bool writeBytes(const std::string& path, const void* data, std::size_t size)
{
    std::string error;
    if (!writeFileAtomically(path, data, size, error)) {
        log("file: cannot write %s: %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace

FileUtils* FileUtils::getInstance()
{
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils()
{
    resetSearchPaths();
}

// Returns a copy, so callers can walk the folders without holding the lock while another thread
// changes them.
std::vector<std::string> FileUtils::getSearchPaths() const
{
    std::lock_guard lock(mutex_);
    return searchPaths_;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    std::lock_guard lock(mutex_);
    searchPaths_.clear();
    for (const std::string& path : paths) searchPaths_.push_back(withTrailingSlash(path));
}

// An entry at the front overrides files of the same name in later folders; one at the back only
// fills gaps.
void FileUtils::addSearchPath(const std::string& path, bool front)
{
    std::lock_guard lock(mutex_);
    std::string entry = withTrailingSlash(path);
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), entry);
    } else {
        searchPaths_.push_back(entry);
    }
}

// The generated folder comes first, so a generated asset wins over a source asset with the same
// relative name.
void FileUtils::resetSearchPaths()
{
    setSearchPaths({BBQ_GENERATED_ASSETS_DIR, BBQ_SOURCE_ASSETS_DIR});
}

// An absolute path bypasses the search. Otherwise the first folder with a regular file of that
// name wins: with x.png in both a/ and b/, listed in that order, the result is a/x.png. An empty
// result means not found.
std::string FileUtils::fullPathForFilename(const std::string& filename) const
{
    if (filename.empty()) return {};
    if (isAbsolutePath(filename)) return isRegularFile(filename) ? filename : std::string();
    for (const std::string& folder : getSearchPaths()) {
        std::string candidate = folder + filename;
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& filename) const
{
    return !fullPathForFilename(filename).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

long long FileUtils::getFileSize(const std::string& filename) const
{
    std::string path = fullPathForFilename(filename);
    struct stat info;
    // A missing file gives -1, which keeps it apart from an empty file of size 0.
    if (path.empty() || ::stat(path.c_str(), &info) != 0) return -1;
    return static_cast<long long>(info.st_size);
}

namespace {

// A file found on the search paths, read whole; empty (and one log line) when it cannot be.
template <class Bytes>
Bytes readFound(const FileUtils& files, const std::string& filename)
{
    std::string path = files.fullPathForFilename(filename);
    if (path.empty()) {
        log("file: missing %s", filename.c_str());
        return {};
    }
    Bytes contents;
    if (!readWholeFile(path, contents)) {
        log("file: cannot read %s: %s", path.c_str(), std::strerror(errno));
        return {};
    }
    return contents;
}

}  // namespace

std::string FileUtils::getStringFromFile(const std::string& filename) const
{
    return readFound<std::string>(*this, filename);
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const
{
    return readFound<std::vector<uint8_t>>(*this, filename);
}

// The search folders play no part here. The target's folder must already exist, because the
// temporary file is created beside the target.
bool FileUtils::writeStringToFile(const std::string& data, const std::string& path) const
{
    return writeBytes(path, data.data(), data.size());
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) const
{
    return writeBytes(path, data.data(), data.size());
}

bool FileUtils::removeFile(const std::string& path) const
{
    if (::unlink(path.c_str()) != 0) {
        log("file: cannot remove %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

bool FileUtils::createDirectory(const std::string& path, mode_t mode) const
{
    if (path.empty()) {
        log("file: cannot create a folder with an empty path");
        return false;
    }
    // Walk the prefixes so that missing parents are made as well.
    std::size_t next = 0;
    while (next != std::string::npos) {
        next = path.find('/', next + 1);
        std::string prefix = path.substr(0, next);
        if (isDirectoryExist(prefix)) continue;
        if (::mkdir(prefix.c_str(), mode) != 0) {
            // EEXIST here means something that is no folder stands in the way; say that instead.
            const int error = errno;
            if (error == EEXIST && isDirectoryExist(prefix)) continue;
            log("file: cannot create folder %s: %s", prefix.c_str(),
                error == EEXIST ? "something that is not a folder is in the way" : std::strerror(error));
            return false;
        }
    }
    return true;
}

std::string FileUtils::getWritablePath() const
{
    std::string path;
    {
        std::lock_guard lock(mutex_);
        path = writablePath_.empty() ? defaultWritablePath() : writablePath_;
    }
    // Every look-up comes here; a folder that cannot be had is logged the first time only.
    std::string why;
    if (path.empty()) {
        path = privateTempFolder(why);
        if (path.empty()) {
            if (why != unusableWritable_) log("file: no home folder and no private folder: %s", why.c_str());
            unusableWritable_ = why;
            return {};
        }
    } else if (!isDirectoryExist(path)) {
        if (path == unusableWritable_) return {};
        if (!createDirectory(path, 0700)) {
            unusableWritable_ = path;
            return {};
        }
    }
    unusableWritable_.clear();
    return path;
}

// An empty path brings back the default folder. Nothing is created until getWritablePath() is
// called.
void FileUtils::setWritablePath(const std::string& path)
{
    std::lock_guard lock(mutex_);
    writablePath_ = withTrailingSlash(path);
}

namespace {

// The document's root when it is of the wanted container kind, else null (and one log line).
Value readPropertyList(const std::string& filename, Value::Type wanted, const char* kind)
{
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->fullPathForFilename(filename);
    if (path.empty()) {
        log("plist: missing %s", filename.c_str());
        return {};
    }
    std::string text;
    if (!readWholeFile(path, text)) {
        log("plist: cannot read %s: %s", path.c_str(), std::strerror(errno));
        return {};
    }
    Value root;
    std::string error;
    if (!parsePropertyList(text, root, error)) {
        log("plist: malformed %s: %s", path.c_str(), error.c_str());
        return {};
    }
    // Checked here because the callers go on to take the root as that container.
    if (root.getType() != wanted) {
        log("plist: malformed %s: the root is not a %s", path.c_str(), kind);
        return {};
    }
    return root;
}

}  // namespace

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const
{
    // The root is a temporary, so its map is moved out and not copied.
    return std::move(readPropertyList(filename, Value::Type::MAP, "dict").asValueMap());
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) const
{
    return std::move(readPropertyList(filename, Value::Type::VECTOR, "array").asValueVector());
}

// The whole document is formatted in memory before the file is touched, and the atomic write keeps
// the old file if writing fails.
bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& path) const
{
    return writeStringToFile(formatPropertyList(Value(map)), path);
}

bool FileUtils::writeValueVectorToFile(const ValueVector& vector, const std::string& path) const
{
    return writeStringToFile(formatPropertyList(Value(vector)), path);
}

}  // namespace engine
