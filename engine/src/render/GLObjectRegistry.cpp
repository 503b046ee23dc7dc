// The registry of GPU objects, kept in creation order for the rebuild.
#include "engine/render/GLObjectRegistry.h"

#include <vector>

namespace engine {

GLResource::GLResource() : serial_(GLObjectRegistry::getInstance()->add(this)) {}

GLResource::~GLResource()
{
    GLObjectRegistry::getInstance()->remove(serial_);
}

GLObjectRegistry* GLObjectRegistry::getInstance()
{
    // Never destroyed: objects held by other singletons unregister during exit.
    static auto* registry = new GLObjectRegistry();
    return registry;
}

std::uint64_t GLObjectRegistry::add(GLResource* resource)
{
    std::uint64_t serial = nextSerial_++;
    resources_.emplace(serial, resource);
    return serial;
}

void GLObjectRegistry::remove(std::uint64_t serial)
{
    resources_.erase(serial);
}

std::vector<GLResource*> GLObjectRegistry::snapshot() const
{
    std::vector<GLResource*> resources;
    resources.reserve(resources_.size());
    for (const auto& [serial, resource] : resources_) resources.push_back(resource);
    return resources;
}

void GLObjectRegistry::contextEnding()
{
    // A read-back flushes queued drawing, which may make helper objects (which register).
    for (GLResource* resource : snapshot()) resource->keepBeforeContextEnds();
}

void GLObjectRegistry::contextLost()
{
    for (auto& [serial, resource] : resources_) resource->forgetGLObjects();
}

void GLObjectRegistry::rebuildAll()
{
    // A rebuild may create helper objects (which register); walk a snapshot.
    for (GLResource* resource : snapshot()) resource->rebuildGLObjects();
}

}  // namespace engine
