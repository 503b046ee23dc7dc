// Reading a particle system from a particle-designer property list. The file comes from outside:
// every field is checked, and a bad one is logged and replaced by its default while the rest loads.
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <set>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "io/PropertyList.h"

namespace engine {

namespace {

// Turns a loosely typed property list into a checked particle Config. initWithFile finds and
// parses the list and hands its map to initWithDictionary, which reads the fields through a
// FieldReader and passes the result to setConfig; loadTexture then resolves the picture. Number
// and choice fields go through toNumber, so type, finiteness and float range are decided in one
// place, and a rejected field costs a log line and its default rather than the load. A file that
// cannot be used still yields an empty system.
class FieldReader {
public:
    FieldReader(const ValueMap& dictionary, const std::string& source) : dictionary_(dictionary), source_(source) {}

    // The number under `key`; `fallback` when it is missing, and (logged) when it is no number or
    // lies outside [low, high].
    float number(const char* key, float fallback, float low = -FLT_MAX, float high = FLT_MAX) const
    {
        auto found = dictionary_.find(key);
        if (found == dictionary_.end()) return fallback;
        double value = 0.0;
        // toNumber runs first and lets no NaN through; a NaN would fail both comparisons after it
        // and so pass as in range. The bounds themselves are accepted: with low 0, a 0 is kept and
        // -0.1 is logged and replaced.
        if (!toNumber(found->second, value) || value < low || value > high) {
            log("particle: bad %s in %s", key, source_.c_str());
            return fallback;
        }
        return static_cast<float>(value);
    }

    ParticleSystem::Range range(const char* key, const char* varianceKey, const ParticleSystem::Range& fallback,
                                float low = -FLT_MAX) const
    {
        return {number(key, fallback.value, low), number(varianceKey, fallback.variance)};
    }

    Color4F color(const char* prefix, const Color4F& fallback) const
    {
        const std::string p(prefix);
        // Each joined key is a temporary that lives until the whole expression ends, so its
        // c_str() stays valid through the call. Channels default one by one: a file with only
        // startColorRed keeps the other three from the fallback.
        return {number((p + "Red").c_str(), fallback.r), number((p + "Green").c_str(), fallback.g),
                number((p + "Blue").c_str(), fallback.b), number((p + "Alpha").c_str(), fallback.a)};
    }

    // One of `allowed`, else `fallback` (logged when present).
    int choice(const char* key, int fallback, std::initializer_list<int> allowed) const
    {
        auto found = dictionary_.find(key);
        if (found == dictionary_.end()) return fallback;
        double value = 0.0;
        if (toNumber(found->second, value)) {
            for (int option : allowed) {
                if (value == option) return option;
            }
        }
        log("particle: bad %s in %s", key, source_.c_str());
        return fallback;
    }

    std::string text(const char* key) const
    {
        auto found = dictionary_.find(key);
        if (found == dictionary_.end()) return {};
        if (found->second.getType() != Value::Type::STRING) {
            log("particle: bad %s in %s", key, source_.c_str());
            return {};
        }
        return found->second.asString();
    }

private:
    static bool toNumber(const Value& v, double& out)
    {
        switch (v.getType()) {
            case Value::Type::INTEGER:
            case Value::Type::FLOAT:
            case Value::Type::DOUBLE:
                out = v.asDouble();
                break;
            case Value::Type::STRING: {
                // Some exporters write numbers as strings; the whole text must be the number.
                const std::string s = v.asString();
                char* end = nullptr;
                out = std::strtod(s.c_str(), &end);
                // strtod leaves `end` at the first character it did not use: "12px" stops at 'p'
                // and is refused. An empty text needs its own test, since there `end` already
                // points at the terminator and 0 would be accepted.
                if (s.empty() || *end != '\0') return false;
                break;
            }
            default:
                return false;
        }
        // strtod also reads "inf" and "nan", which isfinite refuses. The FLT_MAX limit keeps the
        // cast to float in number() defined: 1e39 is a fine double but too large for a float.
        return std::isfinite(out) && std::fabs(out) <= FLT_MAX;
    }

    // Both members are references, so a reader must not outlive the map and the name it was built
    // with; here each reader is a local of the method that receives them.
    const ValueMap& dictionary_;
    const std::string& source_;
};

std::string folderOf(const std::string& path)
{
    auto slash = path.find_last_of('/');
    // The slash is kept so that a file name can be appended directly: "fx/smoke.plist" gives
    // "fx/", and "smoke.plist" gives an empty prefix.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

// True does not mean the file was read: a missing, unparsable or empty list also ends in true,
// with zero particles and stopped. False comes only from a failed initialisation.
bool ParticleSystem::initWithFile(const std::string& plistFile)
{
    // Games make the same system again and again (every sizzle, every sparkle): a file that is
    // missing or damaged is logged the first time only, and read again each time in case it mends.
    static std::set<std::string> reported;
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(plistFile);
    std::string why;
    Value root;
    if (path.empty()) {
        if (reported.insert(plistFile).second) log("particle: missing %s", plistFile.c_str());
    } else if (!parsePropertyList(files->getStringFromFile(path), root, why) || root.getType() != Value::Type::MAP ||
               root.asValueMap().empty()) {
        if (reported.insert(plistFile).second) {
            log("particle: no settings in %s%s%s", plistFile.c_str(), why.empty() ? "" : ": ", why.c_str());
        }
    } else {
        return initWithDictionary(root.asValueMap(), plistFile);
    }
    // An empty system keeps the caller going.
    if (!initWithTotalParticles(0)) return false;
    stopSystem();
    return true;
}

bool ParticleSystem::initWithDictionary(const ValueMap& dictionary, const std::string& sourceName)
{
    if (!Node::init()) return false;
    const FieldReader in(dictionary, sourceName);
    const Config defaults;
    Config c;

    const float maxParticles = in.number("maxParticles", 0.0f, 0.0f);
    if (maxParticles > static_cast<float>(kMaxParticles)) {
        log("particle: maxParticles %.0f in %s is taken as %d", maxParticles, sourceName.c_str(), kMaxParticles);
    }
    // The limit is tested before the cast because converting a float beyond int's range is
    // undefined. Fractions are cut: 99.9 gives 99. A missing or negative count becomes 0.
    c.maxParticles = maxParticles > static_cast<float>(kMaxParticles) ? kMaxParticles : static_cast<int>(maxParticles);
    c.duration = in.number("duration", defaults.duration);
    if (c.duration < 0.0f) c.duration = DURATION_INFINITY;
    c.mode = in.choice("emitterType", 0, {0, 1}) == 1 ? Mode::RADIUS : Mode::GRAVITY;
    c.positionType = static_cast<PositionType>(in.choice("positionType", 0, {0, 1, 2}));

    c.sourcePosition = {in.number("sourcePositionx", 0.0f), in.number("sourcePositiony", 0.0f)};
    c.sourcePositionVariance = {in.number("sourcePositionVariancex", 0.0f), in.number("sourcePositionVariancey", 0.0f)};
    c.life = in.range("particleLifespan", "particleLifespanVariance", defaults.life, 0.0f);
    c.angle = in.range("angle", "angleVariance", defaults.angle);
    c.startSize = in.range("startParticleSize", "startParticleSizeVariance", defaults.startSize, 0.0f);
    // The sentinel is the lower bound here, where startSize uses 0, so that "same as the start
    // size" passes the check instead of being logged as bad.
    c.endSize =
        in.range("finishParticleSize", "finishParticleSizeVariance", defaults.endSize, START_SIZE_EQUAL_TO_END_SIZE);
    c.startSpin = in.range("rotationStart", "rotationStartVariance", defaults.startSpin);
    c.endSpin = in.range("rotationEnd", "rotationEndVariance", defaults.endSpin);
    c.startColor = in.color("startColor", defaults.startColor);
    c.startColorVariance = in.color("startColorVariance", defaults.startColorVariance);
    c.endColor = in.color("finishColor", defaults.endColor);
    c.endColorVariance = in.color("finishColorVariance", defaults.endColorVariance);

    c.gravity = {in.number("gravityx", 0.0f), in.number("gravityy", 0.0f)};
    c.speed = in.range("speed", "speedVariance", defaults.speed);
    c.radialAcceleration = in.range("radialAcceleration", "radialAccelVariance", defaults.radialAcceleration);
    c.tangentialAcceleration =
        in.range("tangentialAcceleration", "tangentialAccelVariance", defaults.tangentialAcceleration);
    c.startRadius = in.range("maxRadius", "maxRadiusVariance", defaults.startRadius);
    c.endRadius = in.range("minRadius", "minRadiusVariance", defaults.endRadius);
    c.rotatePerSecond = in.range("rotatePerSecond", "rotatePerSecondVariance", defaults.rotatePerSecond);

    // The GL blend factors (ZERO, ONE, 0x300-0x307); SRC_ALPHA_SATURATE (0x308) only as a source.
    c.blend.src =
        static_cast<unsigned int>(in.choice("blendFuncSource", static_cast<int>(defaults.blend.src),
                                            {0, 1, 0x300, 0x301, 0x302, 0x303, 0x304, 0x305, 0x306, 0x307, 0x308}));
    c.blend.dst = static_cast<unsigned int>(in.choice("blendFuncDestination", static_cast<int>(defaults.blend.dst),
                                                      {0, 1, 0x300, 0x301, 0x302, 0x303, 0x304, 0x305, 0x306, 0x307}));

    // The designer's rate is one life's worth of particles per life unless the file says otherwise.
    c.emissionRate = in.number("emissionRate", 0.0f, 0.0f);
    // 100 particles living 2 seconds give 50 a second. A life of 0 skips the division and leaves
    // the rate at 0.
    if (c.emissionRate <= 0.0f && c.life.value > 0.0f)
        c.emissionRate = static_cast<float>(c.maxParticles) / c.life.value;

    setConfig(c);
    // Runs after setConfig because it writes the texture name straight into config_, a name that c
    // was never given.
    loadTexture(dictionary, sourceName);
    return true;
}

// Tries the named file beside the property list, then under its bare name, then looks for embedded
// data, and only then lets the cache answer for the missing name. With neither a name nor embedded
// data it leaves the texture as it was.
void ParticleSystem::loadTexture(const ValueMap& dictionary, const std::string& sourceName)
{
    const FieldReader in(dictionary, sourceName);
    const std::string name = in.text("textureFileName");
    FileUtils* files = FileUtils::getInstance();
    if (!name.empty()) {
        for (const std::string& candidate : {folderOf(sourceName) + name, name}) {
            if (files->isFileExist(candidate)) {
                config_.textureFile = candidate;
                texture_ = TextureCache::getInstance()->addImage(candidate);
                return;
            }
        }
    }
    auto embedded = dictionary.find("textureImageData");
    if (embedded != dictionary.end() && !embedded->second.asString().empty()) {
        log("particle: embedded texture data is not supported, %s draws without a texture", sourceName.c_str());
        return;
    }
    if (!name.empty()) {
        // The cache logs the missing picture and answers its placeholder.
        config_.textureFile = folderOf(sourceName) + name;
        texture_ = TextureCache::getInstance()->addImage(config_.textureFile);
    }
}

}  // namespace engine
