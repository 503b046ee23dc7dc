// The batching renderer: nodes hand it quads in draw order; it keeps one current batch (texture,
// shader, blend function, clip state) and appends while they stay the same. A change, a full
// buffer, a change of target or clip, or flush() ("execute now") draws the batch. Buffers grow by
// doubling up to the largest batch one draw call can index.
//
// Coordinates: quads come in world points. The current target maps points to its pixels: the
// screen through the viewport that beginFrame() gives, a render target at one pixel per point
// with the origin at its bottom-left corner.
//
// Node::visit/draw receive a `Renderer*` that may be null (logic tests draw nothing). The host
// owns the renderer; the director borrows it. Main thread only; needs a current GL context.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Rect.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/GLObjectRegistry.h"
#include "engine/render/Quad.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace gles2 {
class ShaderProgram;
class QuadBuffers;
}  // namespace gles2

class Renderer : private GLResource {
public:
    // Null and one log line without a current GL context.
    static std::unique_ptr<Renderer> create();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The framebuffer that stands for the screen (GLContext::getScreenFramebuffer()).
    void setScreenFramebuffer(unsigned int framebuffer) { screenFramebuffer_ = framebuffer; }

    // Starts a frame on the screen: `viewportInPixels` shows the world rectangle (0, 0) to
    // `sizeInPoints`; the whole screen is cleared to `clearColor`. Resets the statistics.
    void beginFrame(const Rect& viewportInPixels, const Size& sizeInPoints, const Color4F& clearColor = {0, 0, 0, 1});
    // Draws what is pending. Render targets or clips left open are closed (and logged).
    void endFrame();

    // Queues quads. A null texture draws solid colour. Colours must be premultiplied by alpha.
    void drawQuads(Texture2D* texture, const BlendFunc& blend, const Quad* quads, std::size_t count);
    // The same without a copy: room for `count` quads (at most kMaxQuadsPerBatch) in the batch,
    // which the caller fills completely before the next call to the renderer. Null when nothing
    // can be drawn (the current target could not be made).
    Quad* appendQuads(Texture2D* texture, const BlendFunc& blend, std::size_t count);
    // Executes everything queued so far ("execute now").
    void flush();

    // Clears the current target (inside the scissor box, if one is set).
    void clear(const Color4F& color, bool depthAndStencil = true);

    // Drawing goes into `target` until the matching pop; nestable. The target's own clip state
    // starts empty. Push flushes what was queued for the previous target.
    void pushRenderTarget(RenderTarget* target);
    void popRenderTarget();
    // The current target, null for the screen.
    RenderTarget* getCurrentRenderTarget() const;

    // Clipping by a stencil, nestable up to the target's stencil bits (8):
    //   if (beginStencilClip(threshold)) { draw the stencil; beginStencilContent(inverted); draw
    //   the content; endStencilClip(); }
    // Between begin and content, drawings mark the clip area instead of colour: only where their
    // alpha exceeds `alphaThreshold` (1 or more: wherever they cover). Content then draws only
    // inside the marked area (outside it when inverted) and inside every enclosing clip.
    // beginStencilClip answers false when the target has no stencil bits left (logged once); the
    // caller then draws the content unclipped.
    bool beginStencilClip(float alphaThreshold);
    void beginStencilContent(bool inverted);
    void endStencilClip();
    // Between beginStencilClip and beginStencilContent: a drawing marks even where it is clear.
    bool isMarkingStencil() const { return !stencilLevels_.empty() && stencilLevels_.back().marking; }

    // Axis-aligned clipping: drawing stays inside the world rectangle, intersected with the
    // enclosing scissor boxes. Nestable.
    void pushScissor(const Rect& worldRect);
    void popScissor();

    // Statistics since beginFrame() (or resetStatistics()).
    std::uint32_t getDrawCalls() const { return drawCalls_; }
    std::uint32_t getDrawnQuads() const { return drawnQuads_; }
    void resetStatistics() { drawCalls_ = drawnQuads_ = 0; }

    // The most quads one draw call takes (16-bit indices).
    static constexpr std::size_t kMaxQuadsPerBatch = 16383;

private:
    enum class Program { TEXTURED, SOLID, ALPHA_TEST };
    struct Batch {
        RefPtr<Texture2D> texture;
        Program program = Program::TEXTURED;
        BlendFunc blend;
        float alphaThreshold = 1.0f;
    };
    struct TargetState {
        RefPtr<RenderTarget> target;
        unsigned int framebuffer = 0;
        Rect viewport;
        Size sizeInPoints;
        int stencilBits = -1;  // -1: not asked yet
        bool discard = false;  // the target could not be made: drop what is drawn
    };
    // One clip of the stencil stack: its bit, the test its content passes, and the test of the
    // area it lies in (what marking it must stay inside).
    struct StencilLevel {
        unsigned int bit = 0;
        unsigned int outerRef = 0, outerMask = 0;
        unsigned int ref = 0, mask = 0;
        bool marking = true;
        float alphaThreshold = 1.0f;
    };
    struct SavedClips {
        std::vector<StencilLevel> stencil;
        std::vector<Rect> scissor;
    };

    Renderer();
    bool init();
    // After a lost context: GL state and the screen's framebuffer are set up again on next use.
    void forgetGLObjects() override { contextLost_ = true; }
    void rebuildGLObjects() override {}
    void recoverFromLostContext();
    void drawBatch();
    void bindTarget();
    void applyStencil();
    void applyScissor();
    void prepareFixedState();
    gles2::ShaderProgram* programFor(Program program);
    int stencilBitsOfTarget();

    unsigned int screenFramebuffer_ = 0;
    bool contextLost_ = false;
    TargetState current_;
    std::vector<TargetState> targetStack_;
    std::vector<SavedClips> savedClips_;
    Mat4 projection_;
    unsigned long long projectionSerial_ = 1;

    Batch batch_;
    std::unique_ptr<Quad[]> quads_;
    std::size_t quadCount_ = 0;
    std::size_t quadCapacity_ = 0;

    std::vector<StencilLevel> stencilLevels_;
    bool stencilOverflowLogged_ = false;
    std::vector<Rect> scissorStack_;

    std::unique_ptr<gles2::ShaderProgram> textured_;
    std::unique_ptr<gles2::ShaderProgram> solid_;
    std::unique_ptr<gles2::ShaderProgram> alphaTest_;
    std::unique_ptr<gles2::QuadBuffers> buffers_;
    RefPtr<Texture2D> white_;

    std::uint32_t drawCalls_ = 0;
    std::uint32_t drawnQuads_ = 0;
};

}  // namespace engine
