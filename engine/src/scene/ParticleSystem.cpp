// The particle system's life: fixed-step simulation, emission with variances, stopping, auto-remove,
// and the quads it hands to the renderer. Loading from property lists is in ParticleSystemLoad.cpp.
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/FrameTime.h"
#include "engine/io/Random.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Uniform in [-1, 1].
float randomMinus1To1()
{
    // The division is done in double because float cannot hold the largest 32-bit value exactly; 0
    // maps to -1 and 4294967295 to 1.
    return static_cast<float>(Random::next() / 4294967295.0 * 2.0 - 1.0);
}

float pick(const ParticleSystem::Range& range)
{
    // A value of 10 with variance 2 gives 8 to 12. Without variance no random number is consumed,
    // so the settings affect how far the sequence advances.
    return range.variance == 0.0f ? range.value : range.value + range.variance * randomMinus1To1();
}

float clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

Color4F drawColor(const Color4F& value, const Color4F& variance)
{
    // The braces fix the evaluation order, so red, green, blue and alpha take their random numbers
    // in that order; a zero variance still uses one.
    return {clamp01(value.r + variance.r * randomMinus1To1()), clamp01(value.g + variance.g * randomMinus1To1()),
            clamp01(value.b + variance.b * randomMinus1To1()), clamp01(value.a + variance.a * randomMinus1To1())};
}

std::uint8_t toByte(float unit)
{
    // Adding one half rounds to the nearest byte: 0.5 becomes 128, and 1 becomes 255.5, cut to
    // 255.
    return static_cast<std::uint8_t>(clamp01(unit) * 255.0f + 0.5f);
}

}  // namespace

template <class Init>
ParticleSystem* ParticleSystem::createWith(Init init)
{
    auto* system = new ParticleSystem();
    // The system enters the autorelease pool only once init has succeeded; on failure it is still
    // owned here and deleted directly, and the caller gets null.
    if (init(*system)) {
        system->autorelease();
        return system;
    }
    delete system;
    return nullptr;
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile)
{
    return createWith([&](ParticleSystem& system) { return system.initWithFile(plistFile); });
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int maxParticles)
{
    return createWith([&](ParticleSystem& system) { return system.initWithTotalParticles(maxParticles); });
}

bool ParticleSystem::initWithTotalParticles(int maxParticles)
{
    if (!Node::init()) return false;
    Config config;
    config.maxParticles = maxParticles;
    setConfig(config);
    return true;
}

void ParticleSystem::setConfig(const Config& config)
{
    config_ = config;
    // Passing the count through setTotalParticles clamps whatever the config brought. Particles
    // already alive are kept as far as the new limit allows.
    setTotalParticles(config.maxParticles);
}

void ParticleSystem::setTotalParticles(int maxParticles)
{
    config_.maxParticles = std::clamp(maxParticles, 0, kMaxParticles);
    // Lowering the limit drops the surplus from the end at once. The reserve below then lets
    // emission fill up to the limit without reallocating.
    if (particleCount() > config_.maxParticles) particles_.resize(static_cast<std::size_t>(config_.maxParticles));
    particles_.reserve(static_cast<std::size_t>(config_.maxParticles));
}

void ParticleSystem::stopSystem()
{
    // Only emission ends; living particles play out. Clearing the counter keeps a fraction of a
    // particle from carrying over into a later start.
    active_ = false;
    emitCounter_ = 0.0f;
}

void ParticleSystem::resetSystem()
{
    active_ = true;
    elapsed_ = 0.0f;
    emitCounter_ = 0.0f;
    pendingSeconds_ = 0.0f;
    particles_.clear();
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    // The simulation runs only while the node is on stage; onExit removes the schedule and the
    // particles wait unchanged.
    scheduleUpdate();
}

void ParticleSystem::onExit()
{
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::update(float deltaSeconds)
{
    // Frame time is collected and spent in whole steps, so the motion does not depend on the frame
    // rate. A frame of 2.5 steps runs two, if the cap allows, and carries half a step over.
    pendingSeconds_ += std::max(0.0f, deltaSeconds);
    int steps = 0;
    while (pendingSeconds_ + kFrameTimeTolerance >= kStepSeconds && steps < kMaxStepsPerFrame) {
        // The tolerance lets a step run slightly early, which could leave a tiny negative
        // remainder; it is cut to zero.
        pendingSeconds_ = std::max(0.0f, pendingSeconds_ - kStepSeconds);
        simulateStep();
        ++steps;
    }
    // After a long stall at most one step of backlog is kept. The effect falls behind real time
    // instead of making the following frames slow as well.
    if (steps == kMaxStepsPerFrame) pendingSeconds_ = std::min(pendingSeconds_, kStepSeconds);

    // This must stay last: removal can release the final reference to this system, so no member
    // may be touched afterwards.
    if (autoRemoveOnFinish_ && !active_ && particles_.empty() && getParent()) removeFromParent();
}

void ParticleSystem::simulateStep()
{
    // Old particles move before new ones are emitted, so a particle is not aged in the step that
    // creates it. A stopped system still gets this far, which lets it empty.
    advanceParticles(kStepSeconds);
    if (!active_) return;

    elapsed_ += kStepSeconds;
    // A full system gains no emission credit, so the time spent full does not come out later as a
    // burst.
    if (config_.emissionRate > 0.0f && particleCount() < config_.maxParticles) {
        // The counter carries fractions between steps: a rate of 90 with a step of 1/60 adds 1.5,
        // giving one particle now and two in the next step, if there is room.
        emitCounter_ += config_.emissionRate * kStepSeconds;
        const Vec2 origin = emitterOrigin();
        while (emitCounter_ + kFrameTimeTolerance >= 1.0f && particleCount() < config_.maxParticles) {
            emitParticle(origin);
            emitCounter_ -= 1.0f;
        }
    }
    // A negative duration never ends the emission. The check comes after emitting, so the final
    // step still produces its particles.
    if (config_.duration >= 0.0f && elapsed_ + kFrameTimeTolerance >= config_.duration) stopSystem();
}

Vec2 ParticleSystem::emitterOrigin() const
{
    // The origin is recorded in the space where the particle should stay put: the world for FREE,
    // the parent for RELATIVE. GROUPED particles follow the emitter, so zero will do.
    switch (config_.positionType) {
        case PositionType::FREE:
            return getNodeToWorldTransform().transformPoint(Vec2::ZERO);
        case PositionType::RELATIVE:
            return getNodeToParentTransform().transformPoint(Vec2::ZERO);
        case PositionType::GROUPED:
            break;
    }
    return Vec2::ZERO;
}

void ParticleSystem::emitParticle(const Vec2& origin)
{
    Particle p;
    p.timeToLive = pick(config_.life);
    // A particle without a life takes its place in the emission and is gone.
    if (p.timeToLive <= kFrameTimeTolerance) return;
    // The early return above guarantees a positive life, so the divisions below are well defined.
    const float life = p.timeToLive;
    p.origin = origin;

    Color4F start = drawColor(config_.startColor, config_.startColorVariance);
    Color4F end = drawColor(config_.endColor, config_.endColorVariance);
    p.color = start;
    // Changes are stored per second: alpha going from 1 to 0 over a life of 2 gives -0.5.
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};

    p.size = std::max(0.0f, pick(config_.startSize));
    // The marker value means the size stays constant; no end size is picked and deltaSize keeps
    // its default.
    if (config_.endSize.value != START_SIZE_EQUAL_TO_END_SIZE) {
        p.deltaSize = (std::max(0.0f, pick(config_.endSize)) - p.size) / life;
    }
    p.spin = pick(config_.startSpin);
    p.deltaSpin = (pick(config_.endSpin) - p.spin) / life;

    const float angle = pick(config_.angle);
    if (config_.mode == Mode::GRAVITY) {
        // Positions are relative to the source; draw adds sourcePosition, so changing it also
        // shifts the living particles.
        p.position = {config_.sourcePositionVariance.x * randomMinus1To1(),
                      config_.sourcePositionVariance.y * randomMinus1To1()};
        const float speed = pick(config_.speed);
        p.velocity = Vec2(cosDegrees(angle), sinDegrees(angle)) * speed;
        p.radialAcceleration = pick(config_.radialAcceleration);
        p.tangentialAcceleration = pick(config_.tangentialAcceleration);
    } else {
        // In this mode the particle circles the source: angle and radius are the state, and the
        // position is derived from them. It is set already here because the particle may be drawn
        // before its first advance.
        p.angle = angle;
        p.radius = pick(config_.startRadius);
        if (config_.endRadius.value != START_RADIUS_EQUAL_TO_END_RADIUS) {
            p.deltaRadius = (pick(config_.endRadius) - p.radius) / life;
        }
        p.degreesPerSecond = pick(config_.rotatePerSecond);
        p.position = Vec2(cosDegrees(angle), sinDegrees(angle)) * p.radius;
    }
    particles_.push_back(p);
}

void ParticleSystem::advanceParticles(float seconds)
{
    const bool gravityMode = config_.mode == Mode::GRAVITY;
    const Vec2 gravity = config_.gravity;
    std::size_t i = 0;
    while (i < particles_.size()) {
        Particle& p = particles_[i];
        p.timeToLive -= seconds;
        if (p.timeToLive <= kFrameTimeTolerance) {
            // Order does not matter to the picture enough to pay for keeping it.
            p = particles_.back();
            // The last particle now sits at index i, so i is not advanced and that particle gets
            // its own turn in this step.
            particles_.pop_back();
            continue;
        }
        if (gravityMode) {
            Vec2 radial;
            const float distanceSquared = p.position.lengthSquared();
            // A particle exactly on the source has no radial direction; the test avoids dividing
            // by zero.
            if (distanceSquared > 0.0f) radial = p.position / std::sqrt(distanceSquared);
            // The radial direction turned a quarter counterclockwise: (1, 0) becomes (0, 1).
            const Vec2 tangential(-radial.y, radial.x);
            p.velocity += (radial * p.radialAcceleration + tangential * p.tangentialAcceleration + gravity) * seconds;
            // Uses the velocity just updated; swapping the two lines would change the paths.
            p.position += p.velocity * seconds;
        } else {
            p.angle += p.degreesPerSecond * seconds;
            p.radius += p.deltaRadius * seconds;
            const float radians = degreesToRadians(p.angle);
            p.position = Vec2(std::cos(radians), std::sin(radians)) * p.radius;
        }
        // The channels are not clamped here; rounding may carry them slightly out of range, and
        // draw clamps them.
        p.color.r += p.deltaColor.r * seconds;
        p.color.g += p.deltaColor.g * seconds;
        p.color.b += p.deltaColor.b * seconds;
        p.color.a += p.deltaColor.a * seconds;
        p.size = std::max(0.0f, p.size + p.deltaSize * seconds);
        p.spin += p.deltaSpin * seconds;
        ++i;
    }
}

void ParticleSystem::visit(Renderer* renderer, const Mat4& parentTransform, bool parentTransformChanged)
{
    // Relative particles are placed in the parent's space, so the draw needs the parent's transform.
    parentTransform_ = parentTransform;
    Node::visit(renderer, parentTransform, parentTransformChanged);
}

void ParticleSystem::draw(Renderer* renderer, const Mat4& transform)
{
    if (!renderer || particles_.empty()) return;

    const float* m = transform.m;
    const float a = m[0], b = m[1], c = m[4], d = m[5];
    // The emitter's present place, in the same space as the origin stored at emission. Their
    // difference tells how far the emitter has moved since.
    const Vec2 emitterNow = config_.positionType == PositionType::FREE ? Vec2(m[12], m[13])
                            : config_.positionType == PositionType::RELATIVE
                                ? getNodeToParentTransform().transformPoint(Vec2::ZERO)
                                : Vec2::ZERO;
    const float* pm = parentTransform_.m;
    const Vec2 source = config_.sourcePosition;
    const Color3B& tint = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.0f;
    const float tintR = tint.r / 255.0f, tintG = tint.g / 255.0f, tintB = tint.b / 255.0f;

    quads_.resize(particles_.size());
    Quad* quad = quads_.data();
    for (const Particle& p : particles_) {
        const float x = source.x + p.position.x, y = source.y + p.position.y;
        Vec2 centre(a * x + c * y + m[12], b * x + d * y + m[13]);
        if (config_.positionType == PositionType::FREE) {
            // Takes back the emitter's movement: born with the emitter at x 100 and drawn with it
            // at 130, the particle shifts by -30 and stays where it was in the world.
            centre += p.origin - emitterNow;
        } else if (config_.positionType == PositionType::RELATIVE) {
            const Vec2 moved = p.origin - emitterNow;
            // The movement is a displacement, so only the parent's rotation and scale apply;
            // adding its translation would shift the particle a second time.
            centre += Vec2(pm[0] * moved.x + pm[4] * moved.y, pm[1] * moved.x + pm[5] * moved.y);
        }

        // Half extents along the particle's own axes, turned clockwise by its spin, then into the world.
        const float half = p.size * 0.5f;
        float ux = half, uy = 0.0f, vx = 0.0f, vy = half;
        if (p.spin != 0.0f) {
            const float radians = degreesToRadians(p.spin);
            const float cs = std::cos(radians) * half, sn = std::sin(radians) * half;
            // At a spin of 90 the right-hand axis becomes (0, -half) and points down, which is the
            // clockwise turn.
            ux = cs, uy = -sn, vx = sn, vy = cs;
        }
        const Vec2 u(a * ux + c * uy, b * ux + d * uy);
        const Vec2 v(a * vx + c * vy, b * vx + d * vy);

        // The colour is multiplied by this alpha below: full red at alpha 0.5 is sent as red 128,
        // alpha 128.
        const float alpha = clamp01(p.color.a) * opacity;
        const Color4B color(toByte(p.color.r * tintR * alpha), toByte(p.color.g * tintG * alpha),
                            toByte(p.color.b * tintB * alpha), toByte(alpha));
        quad->bottomLeft = {centre - u - v, color, {0.0f, 1.0f}};
        quad->bottomRight = {centre + u - v, color, {1.0f, 1.0f}};
        quad->topLeft = {centre - u + v, color, {0.0f, 0.0f}};
        quad->topRight = {centre + u + v, color, {1.0f, 0.0f}};
        ++quad;
    }

    BlendFunc blend = config_.blend;
    // The vertex colours already contain alpha, so SRC_ALPHA would apply it twice and darken the
    // particles. Only the local copy changes; the configured blend stays as set.
    if (blend.src == BlendFunc::SRC_ALPHA) blend.src = BlendFunc::ONE;
    renderer->drawQuads(texture_.get(), blend, quads_.data(), quads_.size());
}

}  // namespace engine
