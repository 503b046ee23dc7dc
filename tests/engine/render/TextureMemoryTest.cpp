// What a texture costs in memory while it is made: the large allocations alive at once, counted
// through the sanitizer runtime's allocation hooks (the test build has them; others skip).
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/testing/TempFolder.h"

extern "C" {
// Measures how much picture memory is alive at once while a texture is made, and holds it to one
// decoded copy plus a working allowance. A meter counts for as long as it exists: the hooks record
// large blocks in static slots, and the test reads the peak before the meter goes out of scope.
// Being weak, this function has a null address where the runtime does not provide it, and the
// fixture then skips its tests.
int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                              void (*onFree)(const volatile void*)) __attribute__((weak));
}

namespace engine {
namespace {

// Sums the allocations of 64 KB and more (pictures, not bookkeeping) while counting is on.
class LargeAllocationMeter {
public:
    static bool isAvailable() { return __sanitizer_install_malloc_and_free_hooks != nullptr; }

    LargeAllocationMeter()
    {
        // Hooks cannot be removed: install them once, and let them idle between meters.
        static bool installed = (__sanitizer_install_malloc_and_free_hooks(onMalloc, onFree), true);
        (void)installed;
        // Counting is switched on after the sums are zeroed, so a hook that sees it on finds a
        // fresh state. The state is static, so one meter may exist at a time.
        lock();
        count_ = 0;
        held_ = peak_ = 0;
        isCounting_ = true;
        unlock();
    }
    ~LargeAllocationMeter() { isCounting_ = false; }
    LargeAllocationMeter(const LargeAllocationMeter&) = delete;
    LargeAllocationMeter& operator=(const LargeAllocationMeter&) = delete;

    std::size_t peakBytes() const { return peak_; }

private:
    // The bound is inclusive: a block of exactly 65536 bytes counts.
    static constexpr std::size_t kLarge = 64 * 1024;
    static constexpr int kSlots = 64;

    // A spin on an atomic flag allocates nothing, which matters because the hooks run inside
    // malloc and free and would otherwise call themselves.
    static void lock()
    {
        while (busy_.test_and_set(std::memory_order_acquire)) {
        }
    }
    static void unlock() { busy_.clear(std::memory_order_release); }

    static void onMalloc(const volatile void* pointer, std::size_t size)
    {
        if (!isCounting_ || size < kLarge) return;
        lock();
        // With 64 large blocks already alive, a further one is left out of both sums.
        if (count_ < kSlots) {
            slots_[count_++] = {pointer, size};
            held_ += size;
            if (held_ > peak_) peak_ = held_;
        }
        unlock();
    }
    // The hook is given no size, so it comes from the slot. Blocks that are small, or older than
    // the meter, match no slot and change nothing.
    static void onFree(const volatile void* pointer)
    {
        if (!isCounting_ || !pointer) return;
        lock();
        for (int i = 0; i < count_; ++i) {
            if (slots_[i].pointer != pointer) continue;
            held_ -= slots_[i].size;
            // The last slot fills the gap, as order does not matter; if the freed slot is the
            // last, it is copied onto itself.
            slots_[i] = slots_[--count_];
            break;
        }
        unlock();
    }

    struct Slot {
        const volatile void* pointer;
        std::size_t size;
    };
    // Static because the hooks are plain function pointers with no object to work on.
    static inline std::atomic_flag busy_ = ATOMIC_FLAG_INIT;
    static inline std::atomic<bool> isCounting_{false};
    static inline Slot slots_[kSlots]{};
    static inline int count_ = 0;
    static inline std::size_t held_ = 0;
    static inline std::size_t peak_ = 0;
};

class TextureMemoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!LargeAllocationMeter::isAvailable()) GTEST_SKIP() << "needs the sanitizer runtime's allocation hooks";
    }
    void TearDown() override
    {
        TextureCache::getInstance()->removeAllTextures();
        AutoreleasePool::current().drain();
    }

    static constexpr int kSide = 1024;
    // 1024 x 1024 x 4 = 4194304 bytes, far above the meter's threshold.
    static constexpr std::size_t kDecoded = kSide * kSide * 4;
    // Row buffers, the inflater's window, libjpeg's tables: small beside a picture.
    static constexpr std::size_t kWorking = 512 * 1024;

    TempFolder folder_;
};

TEST_F(TextureMemoryTest, AFileTextureHoldsOneDecodedCopyWhileItIsMade)
{
    std::vector<std::uint8_t> rgba(kDecoded);
    // Gives varied bytes, cut to the low eight bits: i = 100 gives 3100 / 7 = 442, stored as 186.
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 31 / 7);
    RefPtr<Image> source = Image::create();
    ASSERT_TRUE(source->initWithRawData(rgba.data(), rgba.size(), kSide, kSide));
    ASSERT_TRUE(source->saveToFile(folder_.file("large.png")));
    ASSERT_TRUE(source->saveToFile(folder_.file("large.jpg")));
    rgba = {};

    for (const char* name : {"large.png", "large.jpg"}) {
        SCOPED_TRACE(name);
        std::size_t fileBytes = FileUtils::getInstance()->getFileSize(folder_.file(name));
        std::size_t peak = 0;
        {
            // Created after the files are written, so saving them is not measured.
            LargeAllocationMeter meter;
            Texture2D* texture = TextureCache::getInstance()->addImage(folder_.file(name));
            peak = meter.peakBytes();
            ASSERT_FALSE(TextureCache::getInstance()->isPlaceholder(texture));
        }
        // The lower bound proves the meter saw the picture; a peak of 0 would pass the upper
        // bound.
        EXPECT_GE(peak, kDecoded);
        EXPECT_LE(peak, kDecoded + fileBytes + kWorking) << "more than one decoded copy at once";
    }
}

TEST_F(TextureMemoryTest, ATextureOfACallersPictureTakesOneCopy)
{
    std::vector<std::uint8_t> rgba(kDecoded, 100);
    RefPtr<Image> image = Image::create();
    ASSERT_TRUE(image->initWithRawData(rgba.data(), rgba.size(), kSide, kSide));
    std::size_t peak = 0;
    {
        // The caller's image was allocated before this point and is not counted, so the peak is
        // what the texture adds: between 4194304 and 4718592 bytes.
        LargeAllocationMeter meter;
        RefPtr<Texture2D> texture = Texture2D::createWithImage(image.get());
        peak = meter.peakBytes();
        ASSERT_NE(texture, nullptr);
    }
    EXPECT_GE(peak, kDecoded);
    EXPECT_LE(peak, kDecoded + kWorking);
    EXPECT_EQ(image->getDataLen(), kDecoded) << "the caller keeps its picture";
    // Premultiplying, where it happens, must be done on the texture's own copy and not in the
    // caller's pixels.
    EXPECT_FALSE(image->hasPremultipliedAlpha());
}

}  // namespace
}  // namespace engine
