// A particle emitter node, loaded from a property list in the common particle-designer format, that
// simulates in fixed steps of 1/60 s and draws its particles as quads through the batching renderer.
//
// Loading: the file's keys (maxParticles, duration, emitterType 0 gravity / 1 radius, angle, speed,
// gravityx/y, radialAcceleration, tangentialAcceleration, particleLifespan, start/finishParticleSize,
// rotationStart/End, start/finishColorRed/Green/Blue/Alpha, sourcePositionx/y and
// sourcePositionVariancex/y, maxRadius, minRadius, rotatePerSecond, each with its "...Variance" key,
// blendFuncSource/Destination as GL enum values, textureFileName, positionType, and an optional
// emissionRate) fill a `Config`. A missing key takes the default of `Config`; a key whose value is
// not a number, or out of its range, takes the default too and logs "particle: bad <key> in
// <file>". The emission rate is emissionRate when given, else maxParticles / particleLifespan.
// The texture is looked up beside the property list first, then by the name as given; textures
// embedded in the file are refused with a log line (the particles then draw as plain squares). A
// missing or malformed file logs one line and gives an empty system that never emits, so a caller
// that does not check goes on safely.
//
// Playback: the system emits while active; a duration of DURATION_INFINITY (any negative value)
// never stops, otherwise emission stops once `duration` seconds have been simulated and the
// particles live out their lives. `stopSystem` stops emitting now; `resetSystem` removes every
// particle and starts again. With auto-remove on, the system removes itself from its parent (with
// clean-up) once it has stopped and its last particle has died. Each step ages and moves the
// living particles, then emits the ones due, so a system whose rate is maxParticles / life holds
// exactly maxParticles at its steady state. Steps are taken from the frame time (at most
// kMaxStepsPerFrame a frame; a stalled frame drops the rest) while the node is on stage.
//
// Space: particles are simulated in the node's space, so position, rotation and scale apply to the
// whole system (an x scale of -1 mirrors it). The position type says what a particle keeps after
// it was emitted: FREE keeps its place in the world when the emitter moves, RELATIVE keeps its
// place in the emitter's parent (it follows the parent, not the emitter), GROUPED follows the
// emitter. Angles are in degrees; the emission angle counts counter-clockwise from +x (90 is up),
// a particle's spin is clockwise like node rotation.
//
// Drawing: one quad per particle over the whole texture, its size the particle's size in points,
// tinted by the particle colour and by the node's displayed colour and opacity. Textures are
// premultiplied, so a SRC_ALPHA source factor is drawn as ONE (the same picture the file means).
#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Quad.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class ParticleSystem : public Node {
public:
    enum class Mode { GRAVITY, RADIUS };
    enum class PositionType { FREE, RELATIVE, GROUPED };

    static constexpr float DURATION_INFINITY = -1.0f;
    // As a finish size (or finish radius): keep the start value.
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1.0f;
    static constexpr float START_RADIUS_EQUAL_TO_END_RADIUS = -1.0f;
    static constexpr float kStepSeconds = 1.0f / 60.0f;
    static constexpr int kMaxStepsPerFrame = 8;
    // More than this in a file is taken as this (and logged): a hostile file must not make us
    // reserve gigabytes.
    static constexpr int kMaxParticles = 10000;

    // A value drawn uniformly from [value - variance, value + variance].
    struct Range {
        float value = 0.0f;
        float variance = 0.0f;
    };

    struct Config {
        int maxParticles = 0;
        float duration = DURATION_INFINITY;
        // Particles per second.
        float emissionRate = 0.0f;
        Mode mode = Mode::GRAVITY;
        PositionType positionType = PositionType::FREE;
        // Where particles are born, in the node's space, and how far from it (each axis).
        Vec2 sourcePosition;
        Vec2 sourcePositionVariance;
        Range life;
        Range angle;
        Range startSize;
        Range endSize;
        Range startSpin;
        Range endSpin;
        Color4F startColor;
        Color4F startColorVariance;
        Color4F endColor;
        Color4F endColorVariance;
        // Gravity mode: points per second (squared for the accelerations).
        Vec2 gravity;
        Range speed;
        Range radialAcceleration;
        Range tangentialAcceleration;
        // Radius mode: from the start radius to the end radius over the life, turning about the
        // source position.
        Range startRadius;
        Range endRadius;
        Range rotatePerSecond;
        BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
        std::string textureFile;
    };

    // Loads the file (see above); never null for a bad file.
    static ParticleSystem* create(const std::string& plistFile);
    // An empty system of `maxParticles` that emits nothing until configured.
    static ParticleSystem* createWithTotalParticles(int maxParticles);

    bool initWithFile(const std::string& plistFile);
    // `sourceName` names the dictionary in log lines; its folder is where the texture is sought.
    bool initWithDictionary(const ValueMap& dictionary, const std::string& sourceName);
    bool initWithTotalParticles(int maxParticles);

    const Config& getConfig() const { return config_; }
    // Takes the configuration; the particles alive stay, up to the new maximum.
    void setConfig(const Config& config);
    int getTotalParticles() const { return config_.maxParticles; }
    void setTotalParticles(int maxParticles);
    float getDuration() const { return config_.duration; }
    void setDuration(float seconds) { config_.duration = seconds; }
    float getEmissionRate() const { return config_.emissionRate; }
    void setEmissionRate(float particlesPerSecond) { config_.emissionRate = particlesPerSecond; }
    PositionType getPositionType() const { return config_.positionType; }
    void setPositionType(PositionType type) { config_.positionType = type; }
    const BlendFunc& getBlendFunc() const { return config_.blend; }
    void setBlendFunc(const BlendFunc& blend) { config_.blend = blend; }
    // Null draws plain squares.
    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* texture) { texture_ = texture; }

    void stopSystem();
    void resetSystem();
    bool isActive() const { return active_; }
    bool isFull() const { return particleCount() >= config_.maxParticles; }
    int getParticleCount() const { return particleCount(); }
    // Seconds of emission simulated since the start or the last reset.
    float getElapsed() const { return elapsed_; }
    void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    // Advances the simulation by whole steps of the accumulated time.
    void update(float deltaSeconds) override;
    void onEnter() override;
    void onExit() override;
    void visit(Renderer* renderer, const Mat4& parentTransform, bool parentTransformChanged) override;
    void draw(Renderer* renderer, const Mat4& transform) override;

protected:
    ParticleSystem() = default;

private:
    struct Particle {
        Vec2 position;  // from the source position, in the node's space
        Vec2 origin;    // where the emitter stood at the emission (free: world; relative: parent)
        Color4F color;
        Color4F deltaColor;
        float size = 0.0f;
        float deltaSize = 0.0f;
        float spin = 0.0f;
        float deltaSpin = 0.0f;
        float timeToLive = 0.0f;
        // Gravity mode.
        Vec2 velocity;
        float radialAcceleration = 0.0f;
        float tangentialAcceleration = 0.0f;
        // Radius mode.
        float angle = 0.0f;
        float degreesPerSecond = 0.0f;
        float radius = 0.0f;
        float deltaRadius = 0.0f;
    };

    template <class Init>
    static ParticleSystem* createWith(Init init);
    int particleCount() const { return static_cast<int>(particles_.size()); }
    void simulateStep();
    void advanceParticles(float seconds);
    void emitParticle(const Vec2& origin);
    Vec2 emitterOrigin() const;
    void loadTexture(const ValueMap& dictionary, const std::string& sourceName);

    Config config_;
    RefPtr<Texture2D> texture_;
    std::vector<Particle> particles_;
    std::vector<Quad> quads_;
    Mat4 parentTransform_;
    float pendingSeconds_ = 0.0f;
    float emitCounter_ = 0.0f;
    float elapsed_ = 0.0f;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
};

}  // namespace engine
