// The registry of every GPU object (textures, shader programs, buffers, framebuffers). A phone
// loses its GL context when the app goes to the background; then every GL name is dead. The
// registry tells each object to forget its names, and each one rebuilds itself from what it kept
// (a file path, pixels, shader text) the next time it is used, or at once through rebuildAll().
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace engine {

class GLResource {
public:
    GLResource(const GLResource&) = delete;
    GLResource& operator=(const GLResource&) = delete;

    // The context died: drop the GL names without deleting them (they no longer exist).
    virtual void forgetGLObjects() = 0;
    // Make the GL objects again now; objects also do this lazily on first use.
    virtual void rebuildGLObjects() = 0;
    // The context is about to be thrown away while still current: an object whose content only
    // GL holds (a picture drawn on the GPU) reads it back now, to put it back after the loss.
    virtual void keepBeforeContextEnds() {}

protected:
    GLResource();
    virtual ~GLResource();

private:
    std::uint64_t serial_;
};

class GLObjectRegistry {
public:
    static GLObjectRegistry* getInstance();

    // Every registered object reads back what only GL holds, while the context still exists.
    void contextEnding();
    // Every registered object forgets its GL names.
    void contextLost();
    // Every registered object rebuilds, oldest first, so that a framebuffer finds its texture made.
    void rebuildAll();
    std::size_t size() const { return resources_.size(); }

private:
    friend class GLResource;
    std::uint64_t add(GLResource* resource);
    void remove(std::uint64_t serial);
    std::vector<GLResource*> snapshot() const;

    std::map<std::uint64_t, GLResource*> resources_;
    std::uint64_t nextSerial_ = 1;
};

}  // namespace engine
