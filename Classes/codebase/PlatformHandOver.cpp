// The hand-over of platform objects onto the main thread.
#include "PlatformHandOver.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/PlatformObject.h"

using namespace engine;

void handOverPlatformObject(PlatformObject* object, const std::string& expectedName)
{
    // The posted lambda outlives this call, so it holds a counted reference and its own copy of
    // the name; a raw pointer could dangle before the drain.
    RefPtr<PlatformObject> handed(object);
    MainThreadQueue::getInstance()->post([handed, expectedName] {
        if (!handed || handed->getName() != expectedName) {
            log("platform: the object handed over as %s is %s; ignored", expectedName.c_str(),
                handed ? ("named " + handed->getName()).c_str() : "missing");
            return;
        }
        PlatformObjects::getInstance()->registerObject(handed.get());
    });
}

void takeBackPlatformObject(const std::string& name)
{
    // Posted rather than done at once: an immediate removal would come before a registration still
    // waiting in the queue, which would then put the object back.
    MainThreadQueue::getInstance()->post([name] { PlatformObjects::getInstance()->unregisterObject(name); });
}
