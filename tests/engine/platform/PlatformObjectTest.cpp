// Platform objects: calls by method name with values, quiet failure for what is missing, and the
// recording fake.
#include <gtest/gtest.h>

#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/PlatformObject.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/RecordingPlatformObject.h"

namespace engine {
namespace {

// Drives the platform object registry from two sides: an object with lambda handlers, and a fake
// that records what it is asked. Calls go through the singleton by object name and method name,
// and the answer comes back as a Value. Both tests create a FrameDriver first and read its log to
// see what the calls printed; the second also steps it to run queued work.
TEST(PlatformObject, CallsMethodsByNameAndDropsWhatIsMissingWithOneLogLine)
{
    FrameDriver driver;
    PlatformObject* system = PlatformObject::create("SystemFunction");
    system->addMethod("getSdCardPath", [](const ValueVector&) { return Value("/sdcard"); });
    // The answer depends on the argument count, so true shows that the list arrived with its one
    // entry.
    system->addMethod("isTabletAvailable", [](const ValueVector& args) { return Value(args.size() == 1); });
    PlatformObjects::getInstance()->registerObject(system);

    PlatformObjects& objects = *PlatformObjects::getInstance();
    EXPECT_EQ(objects.call("SystemFunction", "getSdCardPath").asString(), "/sdcard");
    EXPECT_TRUE(objects.call("SystemFunction", "isTabletAvailable", {Value(1)}).asBool());

    struct Case {
        const char* object;
        const char* method;
        const char* logged;
    };
    const Case cases[] = {
        {"SystemFunction", "showMoreGame", "platform: SystemFunction has no method showMoreGame; call dropped"},
        {"InterstitialAds", "show", "platform: no object InterstitialAds; call show dropped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // Cleared for each case, because the comparison below wants exactly this case's line and
        // nothing left from the one before.
        driver.log().clear();
        Value answer = objects.call(c.object, c.method);
        EXPECT_TRUE(answer.isNull());
        EXPECT_FALSE(answer.asBool());     // a show reads as failed
        EXPECT_EQ(answer.asString(), "");  // a path as empty
        EXPECT_EQ(driver.log().lines(), (std::vector<std::string>{c.logged}));
    }
    objects.unregisterObject("SystemFunction");
    EXPECT_EQ(objects.getObject("SystemFunction"), nullptr);
}

TEST(RecordingPlatformObject, RecordsEveryCallAndAnswersWhatTheTestSet)
{
    FrameDriver driver;
    RecordingPlatformObject* ads = RecordingPlatformObject::createRegistered("InterstitialAds");
    ads->setResult("show", Value(true));
    bool queued = false;
    // A platform object reports events back through the main-thread queue.
    ads->addMethod("preload", [&](const ValueVector&) {
        // Posting only queues the lambda; it runs inside driver.step() below. It writes to a local
        // by reference, so that step has to come before the test returns.
        MainThreadQueue::getInstance()->post([&] { queued = true; });
        return Value();
    });
    PlatformObjects& objects = *PlatformObjects::getInstance();
    EXPECT_TRUE(objects.call("InterstitialAds", "show").asBool());
    objects.call("InterstitialAds", "setDebugMode", {Value(false)});
    objects.call("InterstitialAds", "preload");
    EXPECT_TRUE(objects.call("InterstitialAds", "isPreloaded").isNull());

    EXPECT_EQ(ads->countCalls("show"), 1u);
    EXPECT_EQ(ads->lastArgs("setDebugMode"), (ValueVector{Value(false)}));
    // show, setDebugMode, preload and isPreloaded: a call is recorded whether it has a set result,
    // a handler or neither.
    EXPECT_EQ(ads->getCalls().size(), 4u);
    EXPECT_FALSE(queued);
    driver.step();
    EXPECT_TRUE(queued);
    EXPECT_TRUE(driver.log().lines().empty());
}

}  // namespace
}  // namespace engine
