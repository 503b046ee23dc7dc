// Atomic file replacement with mkstemp + fsync + rename (POSIX). The temporary file lives in the
// target's folder because rename is only atomic within one file system.
#include "io/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {

namespace {

bool writeAll(int fd, const char* bytes, std::size_t size)
{
    while (size > 0) {
        ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// mkstemp makes the file private (0600); give it the mode a plain open() would have given it, or
// the mode of the file it replaces.
mode_t modeForReplacement(const std::string& path)
{
    struct stat existing;
    if (::stat(path.c_str(), &existing) == 0) return existing.st_mode & 07777;
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool writeFileAtomically(const std::string& path, const void* data, std::size_t size, std::string& error)
{
    std::string pattern = path + ".tmp-XXXXXX";
    std::vector<char> tempPath(pattern.begin(), pattern.end());
    tempPath.push_back('\0');

    int fd = ::mkstemp(tempPath.data());
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = ::fchmod(fd, modeForReplacement(path)) == 0 && writeAll(fd, static_cast<const char*>(data), size) &&
              ::fsync(fd) == 0;
    int savedErrno = errno;
    // close() can report a deferred write error (NFS, quotas), so its result counts too.
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok && ::rename(tempPath.data(), path.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ::unlink(tempPath.data());
        error = std::strerror(savedErrno);
    }
    return ok;
}

namespace {

// Sized once from the file's length and read in one go; what a growing file adds after is read on
// in chunks.
template <class Bytes>
bool readAppending(const std::string& path, Bytes& out)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    struct stat info {};
    const std::size_t start = out.size();
    const std::size_t expected =
        ::fstat(::fileno(file), &info) == 0 && S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) : 0;
    out.resize(start + expected);
    out.resize(start + (expected > 0 ? std::fread(&out[start], 1, expected, file) : 0));
    char buffer[65536];
    for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        out.insert(out.end(), buffer, buffer + count);
    }
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

}  // namespace

bool readWholeFile(const std::string& path, std::string& out)
{
    return readAppending(path, out);
}

bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& out)
{
    return readAppending(path, out);
}

}  // namespace engine
