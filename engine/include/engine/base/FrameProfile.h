// Where a frame's CPU time goes, for benches and tests: besides the director's phases (see
// Director::getLastFrameTimes), the work that matters when scenes change is counted wherever it
// happens: building a scene, decoding a picture, uploading a texture, dropping a scene.
//
// Off unless switched on; then each piece of work counts the thread CPU seconds it took, less the
// work of other kinds inside it: a picture decoded while a scene is built counts as decoding only,
// and the building is the rest. Inside work of its own kind a piece counts nothing of its own (the
// outer piece holds its time). A test may install a clock of its own. Main thread only: work
// handed to worker threads counts what the main thread spends on it (its own share, not its
// waiting).
#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace engine {

class ScopedFrameWork;

enum class FrameWork { BUILD, DECODE, UPLOAD, DROP };

class FrameProfile {
public:
    static constexpr std::size_t kKinds = 4;

    static FrameProfile* getInstance();

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Thread CPU seconds (or the installed clock's reading).
    double now() const;
    // Null goes back to the thread CPU clock.
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }

    // Totals since the process started counting.
    double getSeconds(FrameWork kind) const { return seconds_[index(kind)]; }
    std::uint64_t getCount(FrameWork kind) const { return counts_[index(kind)]; }

private:
    friend class ScopedFrameWork;
    static std::size_t index(FrameWork kind) { return static_cast<std::size_t>(kind); }

    bool enabled_ = false;
    std::function<double()> clock_;
    std::array<double, kKinds> seconds_{};
    std::array<std::uint64_t, kKinds> counts_{};
    std::array<int, kKinds> open_{};
    ScopedFrameWork* innermost_ = nullptr;  // the piece whose time runs now
};

// Counts its lifetime as one piece of `kind` work when the profile is on.
class ScopedFrameWork {
public:
    explicit ScopedFrameWork(FrameWork kind) : ScopedFrameWork(kind, 1) {}
    // Counts as `pieces` pieces of work done together (pictures decoded as a batch).
    ScopedFrameWork(FrameWork kind, std::uint64_t pieces);
    // For work that learns how many pieces it holds only once it has begun.
    void setPieces(std::uint64_t pieces) { pieces_ = pieces; }
    ~ScopedFrameWork();
    ScopedFrameWork(const ScopedFrameWork&) = delete;
    ScopedFrameWork& operator=(const ScopedFrameWork&) = delete;

private:
    FrameWork kind_;
    std::uint64_t pieces_ = 1;
    bool entered_ = false;
    bool counting_ = false;
    double start_ = 0.0;               // since when its time runs (again)
    ScopedFrameWork* outer_ = nullptr;  // the piece it interrupts
};

}  // namespace engine
