// The batching renderer: the current batch, targets and the frame. Clipping (stencil and scissor)
// lives in RendererClipping.cpp.
#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/GLContext.h"
#include "engine/render/Texture2D.h"
#include "render/gles2/GLState.h"
#include "render/gles2/QuadBuffers.h"
#include "render/gles2/QuadPrograms.h"

namespace engine {

Renderer::Renderer() = default;
// Defaulted here, where the program and buffer types are complete.
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::create()
{
    if (!GLContext::getCurrent()) {
        log("render: no GL context to make the renderer in");
        return nullptr;
    }
    std::unique_ptr<Renderer> renderer(new Renderer());
    if (!renderer->init()) return nullptr;
    return renderer;
}

// Fails if any of the three programs has no GL name. Until the first beginFrame the target is the
// whole screen, with one unit per pixel.
bool Renderer::init()
{
    textured_ = gles2::makeTexturedProgram();
    solid_ = gles2::makeSolidProgram();
    alphaTest_ = gles2::makeAlphaTestProgram();
    if (!textured_->getName() || !solid_->getName() || !alphaTest_->getName()) return false;
    buffers_ = std::make_unique<gles2::QuadBuffers>(static_cast<unsigned int>(kMaxQuadsPerBatch));

    // One opaque white texel lets untextured quads go through the alpha-test program, which
    // samples a texture: every sample has alpha 1.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = createAutoreleased<Texture2D>();
    white_->initWithData(white, sizeof white, Texture2D::PixelFormat::RGBA8888, 1, 1);

    GLContext* context = GLContext::getCurrent();
    screenFramebuffer_ = context->getScreenFramebuffer();
    auto width = static_cast<float>(context->getScreenWidth());
    auto height = static_cast<float>(context->getScreenHeight());
    current_.framebuffer = screenFramebuffer_;
    current_.viewport = Rect(0, 0, width, height);
    current_.sizeInPoints = Size(width, height);
    prepareFixedState();
    bindTarget();
    return true;
}

void Renderer::prepareFixedState()
{
    // Someone may have used GL behind our back (a benchmark, a host): take nothing for granted.
    gles2::invalidateState();
    buffers_->invalidate();
    // Zeroing the serials makes each program upload the projection again at its next draw, even if
    // the matrix has not changed.
    textured_->appliedProjection = solid_->appliedProjection = alphaTest_->appliedProjection = 0;
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DITHER);
    glActiveTexture(GL_TEXTURE0);
    applyStencil();
    applyScissor();
}

// Quads waiting in the batch live in ordinary memory and survive the loss; only GL names and state
// need renewing. The serials and state are reset before bindTarget() sets the framebuffer,
// viewport and projection.
void Renderer::recoverFromLostContext()
{
    contextLost_ = false;
    if (GLContext* context = GLContext::getCurrent()) screenFramebuffer_ = context->getScreenFramebuffer();
    current_.framebuffer = current_.target ? current_.target->getFramebuffer() : screenFramebuffer_;
    // Saved targets hold framebuffer names too, and popRenderTarget() binds them as they stand, so
    // they need the new names as well.
    for (TargetState& state : targetStack_) {
        state.framebuffer = state.target ? state.target->getFramebuffer() : screenFramebuffer_;
    }
    prepareFixedState();
    bindTarget();
}

void Renderer::beginFrame(const Rect& viewportInPixels, const Size& sizeInPoints, const Color4F& clearColor)
{
    // Comes before endFrame(), which may still draw leftovers and needs valid names for that.
    if (contextLost_) recoverFromLostContext();
    // Closes whatever the last frame left open, so its quads are drawn to their own target and not
    // into the new frame.
    endFrame();
    Texture2D::deleteReleasedTextures(Texture2D::kReleasedBytesPerFrame);
    // The screen is made anew when it changes size.
    if (GLContext* context = GLContext::getCurrent()) screenFramebuffer_ = context->getScreenFramebuffer();
    current_ = TargetState{};
    current_.framebuffer = screenFramebuffer_;
    current_.viewport = viewportInPixels;
    current_.sizeInPoints = sizeInPoints;
    prepareFixedState();
    bindTarget();
    // The viewport may extend past the screen (cropping policies); clear the whole framebuffer.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    // glClear obeys the write masks, so they are opened first; applyStencil() below puts the
    // stencil settings back.
    glStencilMask(0xff);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    applyStencil();
    resetStatistics();
}

// Draws what is pending, then unwinds unbalanced pushes. Targets go first, because each pop brings
// back the clips saved with it; what then remains on the clip stacks belongs to the screen and is
// dropped.
void Renderer::endFrame()
{
    flush();
    if (!targetStack_.empty()) {
        log("render: %zu render targets left open at the end of a frame", targetStack_.size());
        while (!targetStack_.empty()) popRenderTarget();
    }
    if (!stencilLevels_.empty() || !scissorStack_.empty()) {
        log("render: clipping left open at the end of a frame");
        stencilLevels_.clear();
        scissorStack_.clear();
        applyStencil();
        applyScissor();
    }
}

gles2::ShaderProgram* Renderer::programFor(Program program)
{
    switch (program) {
        case Program::SOLID:
            return solid_.get();
        case Program::ALPHA_TEST:
            return alphaTest_.get();
        case Program::TEXTURED:
            break;
    }
    return textured_.get();
}

// Reserves room for count quads and returns where to write them, or null when count is 0, too
// large for one batch, or the target is being discarded. Fill the memory before the next renderer
// call: another append may move the array, and a flush draws whatever it holds.
Quad* Renderer::appendQuads(Texture2D* texture, const BlendFunc& blend, std::size_t count)
{
    if (count == 0 || count > kMaxQuadsPerBatch || current_.discard) return nullptr;
    Program program = texture ? Program::TEXTURED : Program::SOLID;
    float threshold = 1.0f;
    // While a stencil mask is being marked, a threshold below 1 switches to the alpha-test
    // program. This is settled before the batch comparison, so untextured mask quads compare by
    // the white texture and can share a batch.
    if (isMarkingStencil()) {
        threshold = stencilLevels_.back().alphaThreshold;
        if (threshold < 1.0f) {
            program = Program::ALPHA_TEST;
            if (!texture) texture = white_.get();
        }
    }
    // Any difference in state, or a batch that would overflow, draws the waiting quads first,
    // which keeps the drawing order the same as the calling order.
    if (quadCount_ > 0 && (batch_.texture.get() != texture || batch_.program != program || batch_.blend != blend ||
                           batch_.alphaThreshold != threshold || quadCount_ + count > kMaxQuadsPerBatch)) {
        drawBatch();
    }
    if (quadCount_ == 0) {
        batch_.texture = texture;
        batch_.program = program;
        batch_.blend = blend;
        batch_.alphaThreshold = threshold;
    }
    if (quadCount_ + count > quadCapacity_) {
        // Doubles from at least 64: with 60 quads waiting in room for 64, adding 10 needs 70 and
        // grows the array to 128. The waiting quads are copied over, and the array is kept for
        // later batches.
        std::size_t capacity = std::max<std::size_t>(64, quadCapacity_);
        while (capacity < quadCount_ + count) capacity *= 2;
        auto grown = std::make_unique<Quad[]>(capacity);
        std::copy(quads_.get(), quads_.get() + quadCount_, grown.get());
        quads_ = std::move(grown);
        quadCapacity_ = capacity;
    }
    Quad* appended = &quads_[quadCount_];
    quadCount_ += count;
    return appended;
}

// Splits long runs into full batches plus a remainder, since appendQuads() refuses more than one
// batch at a time. A null answer means the target discards drawing, so the rest is skipped.
void Renderer::drawQuads(Texture2D* texture, const BlendFunc& blend, const Quad* quads, std::size_t count)
{
    if (!quads) return;
    while (count > 0) {
        std::size_t taken = std::min(count, kMaxQuadsPerBatch);
        Quad* destination = appendQuads(texture, blend, taken);
        if (!destination) return;
        std::copy(quads, quads + taken, destination);
        quads += taken;
        count -= taken;
    }
}

void Renderer::flush()
{
    drawBatch();
}

// Sends the waiting quads to the bound framebuffer with the current projection and clipping. Code
// that changes any of these must flush first, or quads queued earlier would be drawn with the new
// settings.
void Renderer::drawBatch()
{
    if (quadCount_ == 0) return;
    if (contextLost_) recoverFromLostContext();
    gles2::ShaderProgram* program = programFor(batch_.program);
    // Names are read after the recovery above, because a new context gives new ones.
    unsigned int name = program->getName();
    unsigned int texture = batch_.texture ? batch_.texture->getName() : 0;
    // A missing program, buffer or texture drops the batch instead of drawing it wrongly; the
    // count is still reset below, so the next batch starts empty.
    if (name && buffers_->bind() && (texture || batch_.program == Program::SOLID)) {
        gles2::useProgram(name);
        // The serial stands for the matrix, so a program uploads it only when the target has been
        // bound anew since that program last drew.
        if (program->appliedProjection != projectionSerial_) {
            glUniformMatrix4fv(program->projectionLocation(), 1, GL_FALSE, projection_.m);
            program->appliedProjection = projectionSerial_;
        }
        if (batch_.program == Program::ALPHA_TEST && program->appliedAlphaThreshold != batch_.alphaThreshold) {
            glUniform1f(program->alphaThresholdLocation(), batch_.alphaThreshold);
            program->appliedAlphaThreshold = batch_.alphaThreshold;
        }
        if (texture) gles2::bindTexture(texture);
        gles2::blendFunc(batch_.blend.src, batch_.blend.dst);
        // Respecifying the whole buffer lets the driver supply fresh storage instead of waiting
        // for the GPU to finish with the previous batch.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadCount_ * sizeof(Quad)), quads_.get(), GL_STREAM_DRAW);
        // Two triangles make six indices per quad: 10 quads draw 60. The null pointer is an offset
        // of 0 into the bound index buffer.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quadCount_ * 6), GL_UNSIGNED_SHORT, nullptr);
        ++drawCalls_;
        drawnQuads_ += static_cast<std::uint32_t>(quadCount_);
    }
    quadCount_ = 0;
    // Releases the batch's hold on the texture, which had to last until the draw.
    batch_.texture = nullptr;
}

void Renderer::clear(const Color4F& color, bool depthAndStencil)
{
    // Quads queued before the clear must be drawn before it, or they would appear on top of the
    // cleared picture.
    flush();
    if (current_.discard) return;
    glClearColor(color.r, color.g, color.b, color.a);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    GLbitfield mask = GL_COLOR_BUFFER_BIT;
    if (depthAndStencil) {
        glDepthMask(GL_TRUE);
        glStencilMask(0xff);
        mask |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    glClear(mask);
    applyStencil();
}

// Does not flush; callers draw pending quads before they change current_. The new serial makes
// each program pick up the new projection at its next draw.
void Renderer::bindTarget()
{
    if (current_.discard) return;
    gles2::bindFramebuffer(current_.framebuffer);
    const Rect& v = current_.viewport;
    glViewport(static_cast<GLint>(std::lround(v.origin.x)), static_cast<GLint>(std::lround(v.origin.y)),
               static_cast<GLsizei>(std::lround(v.size.width)), static_cast<GLsizei>(std::lround(v.size.height)));
    projection_ = Mat4::orthographic(0, current_.sizeInPoints.width, 0, current_.sizeInPoints.height, -1, 1);
    ++projectionSerial_;
}

// Redirects drawing until the matching popRenderTarget(). Clips are set aside because they belong
// to the outer target, and the new one starts with none; its coordinates are in pixels.
void Renderer::pushRenderTarget(RenderTarget* target)
{
    if (!target) return;
    flush();
    if (contextLost_) recoverFromLostContext();
    savedClips_.push_back({std::move(stencilLevels_), std::move(scissorStack_)});
    // A moved-from vector has no guaranteed contents, so both are emptied explicitly.
    stencilLevels_.clear();
    scissorStack_.clear();
    targetStack_.push_back(current_);

    current_ = TargetState{};
    current_.target = target;
    current_.framebuffer = target->getFramebuffer();
    // Without a framebuffer the push still counts, so pushes and pops stay balanced, but quads and
    // clears are dropped instead of landing in the target bound before.
    current_.discard = current_.framebuffer == 0;
    auto width = static_cast<float>(target->getPixelsWide());
    auto height = static_cast<float>(target->getPixelsHigh());
    current_.viewport = Rect(0, 0, width, height);
    current_.sizeInPoints = Size(width, height);
    current_.stencilBits = target->hasDepthStencil() ? 8 : 0;
    if (current_.discard) return;
    bindTarget();
    applyStencil();
    applyScissor();
}

void Renderer::popRenderTarget()
{
    if (targetStack_.empty()) {
        log("render: popRenderTarget without a pushed target");
        return;
    }
    // The pending quads belong to the target being left, so they are drawn while it is still
    // bound.
    flush();
    current_ = std::move(targetStack_.back());
    targetStack_.pop_back();
    // savedClips_ grows and shrinks together with targetStack_, so its last entry belongs to the
    // target just restored.
    stencilLevels_ = std::move(savedClips_.back().stencil);
    scissorStack_ = std::move(savedClips_.back().scissor);
    savedClips_.pop_back();
    bindTarget();
    applyStencil();
    applyScissor();
}

// Null while drawing goes to the screen.
RenderTarget* Renderer::getCurrentRenderTarget() const
{
    return current_.target.get();
}

}  // namespace engine
