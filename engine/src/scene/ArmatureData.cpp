// Reading an armature description (JSON, see Armature.h) into ArmatureData. The file comes from
// outside: every field is checked, and anything that does not fit the format rejects the file with
// one log line naming the first fault, so an armature is either whole or not made at all.
#include "engine/scene/ArmatureData.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Json.h"

namespace engine {

// Reads a parsed JSON tree into an ArmatureData and then serves lookups by name. createFromFile()
// gives the new object to the reader, which writes straight into it; if reading fails, null is
// returned instead of the half-filled object. Bones are read first, then ordered, then the
// movements, because tracks are checked against the bones and borrow their poses as defaults. A
// failed check returns false through fail(), and callers pass that false upward. The two index
// maps hold positions in the bone and movement vectors, so they must change together with them.
class ArmatureDataReader {
public:
    explicit ArmatureDataReader(ArmatureData& data) : data_(data) {}

    // Missing "bones" or "movements" arrays count as empty, whereas a missing or empty name
    // rejects the file.
    bool read(const Value& root)
    {
        if (root.getType() != Value::Type::MAP) return fail("the top level is not an object");
        const ValueMap& top = root.asValueMap();
        if (!text(top, "name", true, data_.name_, "the armature") || data_.name_.empty()) {
            // When the name is missing or no string, text() has recorded its reason already and
            // fail() keeps that one; this message appears for an empty name.
            return fail("the armature has no name");
        }
        if (!number(top, "fps", 60.0f, data_.fps_, "the armature")) return false;
        // The rate multiplies elapsed time in ArmatureAnimation::update(), so zero would freeze
        // the clock and a negative rate would run it backwards.
        if (data_.fps_ <= 0.0f) return fail("fps is not positive");

        const ValueVector* bones = nullptr;
        if (!array(top, "bones", bones, "the armature")) return false;
        for (std::size_t i = 0; bones && i < bones->size(); ++i) {
            if (!readBone((*bones)[i], i)) return false;
        }
        // Has to follow the last readBone(), since a bone may name a parent that comes later in
        // the file.
        if (!orderBones()) return false;

        const ValueVector* movements = nullptr;
        if (!array(top, "movements", movements, "the armature")) return false;
        for (std::size_t i = 0; movements && i < movements->size(); ++i) {
            if (!readMovement((*movements)[i], i)) return false;
        }
        return true;
    }

    const std::string& error() const { return error_; }

private:
    bool fail(std::string reason)
    {
        // Only the first reason is kept, so an outer, vaguer message cannot replace the precise
        // one.
        if (error_.empty()) error_ = std::move(reason);
        return false;
    }

    // The pointer leads into the map itself, so it is valid only as long as the parsed tree lives.
    static const Value* find(const ValueMap& map, const char* key)
    {
        auto found = map.find(key);
        return found == map.end() ? nullptr : &found->second;
    }

    // A present number: false (and the fault) when it is of another type or not finite.
    bool numberValue(const Value& v, const char* key, const std::string& where, double& out)
    {
        // Strings and booleans are refused rather than converted, so "5" in quotes is an error.
        const Value::Type type = v.getType();
        if (type != Value::Type::INTEGER && type != Value::Type::FLOAT && type != Value::Type::DOUBLE) {
            return fail(where + ": " + key + " is not a number");
        }
        out = v.asDouble();
        if (!std::isfinite(out)) return fail(where + ": " + key + " is out of range");
        return true;
    }

    bool number(const ValueMap& map, const char* key, float fallback, float& out, const std::string& where)
    {
        const Value* v = find(map, key);
        double value = fallback;
        if (v && !numberValue(*v, key, where, value)) return false;
        // A finite double can still be too large for a float, and converting such a value is
        // undefined. The bound stays well under the float maximum of about 3.4e38.
        if (std::fabs(value) > 1e30) return fail(where + ": " + key + " is out of range");
        out = static_cast<float>(value);
        return true;
    }

    // A whole number that fits in int; a fraction is cut off.
    bool integer(const ValueMap& map, const char* key, int fallback, int& out, const std::string& where)
    {
        const Value* v = find(map, key);
        double value = fallback;
        if (v && !numberValue(*v, key, where, value)) return false;
        // The cast cuts toward zero, so the limits lie one beyond the int range and are exclusive:
        // 2147483647.9 becomes 2147483647, while 2147483648 is refused.
        if (!(value > static_cast<double>(INT_MIN) - 1.0 && value < static_cast<double>(INT_MAX) + 1.0)) {
            return fail(where + ": " + key + " is out of range");
        }
        out = static_cast<int>(value);
        return true;
    }

    bool text(const ValueMap& map, const char* key, bool required, std::string& out, const std::string& where)
    {
        const Value* v = find(map, key);
        // A missing optional text leaves `out` as the caller initialised it.
        if (!v) return required ? fail(where + ": " + key + " is missing") : true;
        if (v->getType() != Value::Type::STRING) return fail(where + ": " + key + " is not a string");
        out = v->asString();
        return true;
    }

    // `out` stays null when the key is missing.
    bool array(const ValueMap& map, const char* key, const ValueVector*& out, const std::string& where)
    {
        const Value* v = find(map, key);
        if (!v) return true;
        if (v->getType() != Value::Type::VECTOR) return fail(where + ": " + key + " is not an array");
        out = &v->asValueVector();
        return true;
    }

    // Each field falls back on its own: a bone's missing fields come from a default BonePose, a
    // key frame's from the pose of its bone.
    bool pose(const ValueMap& map, const BonePose& fallback, BonePose& out, const std::string& where)
    {
        if (!number(map, "x", fallback.x, out.x, where) || !number(map, "y", fallback.y, out.y, where) ||
            !number(map, "rotation", fallback.rotation, out.rotation, where) ||
            !number(map, "scaleX", fallback.scaleX, out.scaleX, where) ||
            !number(map, "scaleY", fallback.scaleY, out.scaleY, where) ||
            !number(map, "opacity", fallback.opacity, out.opacity, where)) {
            return false;
        }
        // Opacity is the one field brought into range instead of refused: 300 becomes 255 and -5
        // becomes 0.
        out.opacity = std::clamp(out.opacity, 0.0f, 255.0f);
        return true;
    }

    // The bone is built in a local and appended only when every field has passed. Faults name it
    // by its position, counted from 0, until its name is known.
    bool readBone(const Value& entry, std::size_t index)
    {
        std::string where = "bone " + std::to_string(index);
        if (entry.getType() != Value::Type::MAP) return fail(where + " is not an object");
        const ValueMap& map = entry.asValueMap();
        BoneData bone;
        if (!text(map, "name", true, bone.name, where)) return false;
        if (bone.name.empty()) return fail(where + " has an empty name");
        where = "bone " + bone.name;
        if (data_.boneIndex_.count(bone.name)) return fail(where + " is defined twice");
        // The parent is stored as bare text here; orderBones() checks that it exists.
        if (!text(map, "parent", false, bone.parent, where) || !integer(map, "z", 0, bone.z, where) ||
            !pose(map, BonePose(), bone.pose, where)) {
            return false;
        }
        const ValueVector* displays = nullptr;
        if (!array(map, "displays", displays, where)) return false;
        for (std::size_t i = 0; displays && i < displays->size(); ++i) {
            if ((*displays)[i].getType() != Value::Type::STRING) return fail(where + ": a display is not a string");
            bone.displays.push_back((*displays)[i].asString());
        }
        // The size before push_back is the new bone's position, and the name is copied here before
        // the move below takes it away.
        data_.boneIndex_.emplace(bone.name, data_.bones_.size());
        data_.bones_.push_back(std::move(bone));
        return true;
    }

    // Parents first, so that poses can be composed in one pass. The order is the one of placing, in
    // repeated passes over the file, every bone whose parent is placed: a bone joins its parent's
    // pass when it comes after the parent in the file, else the next pass. Equal z draws in this
    // order, so it is kept exactly, but found by walking each parent chain once.
    bool orderBones()
    {
        std::vector<BoneData>& bones = data_.bones_;
        const std::size_t count = bones.size();
        constexpr std::size_t kRoot = SIZE_MAX;
        std::vector<std::size_t> parentOf(count, kRoot);
        for (std::size_t i = 0; i < count; ++i) {
            const BoneData& bone = bones[i];
            if (bone.parent.empty()) continue;
            // The walk below would also catch this as a cycle, but this message names the bone.
            if (bone.parent == bone.name) return fail("bone " + bone.name + " is its own parent");
            auto parent = data_.boneIndex_.find(bone.parent);
            if (parent == data_.boneIndex_.end()) {
                return fail("bone " + bone.name + " has an unknown parent " + bone.parent);
            }
            // These are positions in file order, which stay valid because the bones are not moved
            // until the passes are known.
            parentOf[i] = parent->second;
        }

        constexpr std::size_t kUnknown = 0;
        // Marks the bones on the chain being climbed; meeting one again means the parents loop.
        // The way back down replaces every mark with a real pass.
        constexpr std::size_t kWalking = SIZE_MAX;
        std::vector<std::size_t> pass(count, kUnknown);  // from 1 once known
        std::vector<std::size_t> chain;
        for (std::size_t start = 0; start < count; ++start) {
            // Up the chain to a bone whose pass is known (or a root), then back down.
            std::size_t at = start;
            // Stops at a root, which is pushed, or at a bone whose pass is known, which is not. A
            // known bone is never climbed again, so the work over all chains grows with the number
            // of bones.
            while (pass[at] == kUnknown) {
                pass[at] = kWalking;
                chain.push_back(at);
                if (parentOf[at] == kRoot) break;
                at = parentOf[at];
                if (pass[at] == kWalking) return fail("the bones' parents form a cycle");
            }
            while (!chain.empty()) {
                const std::size_t bone = chain.back();
                chain.pop_back();
                const std::size_t parent = parentOf[bone];
                // For a file listing c (parent b), b (parent a), a, d (parent a), a gets pass 1, b
                // comes before its parent and gets 2, c likewise gets 3, and d comes after a and
                // stays in 1. The result is a, d, b, c.
                pass[bone] = parent == kRoot ? 1 : pass[parent] + (parent < bone ? 0 : 1);
            }
        }

        std::vector<std::size_t> order(count);
        for (std::size_t i = 0; i < count; ++i) order[i] = i;
        // A parent has either a lower pass or the same pass and a lower position, so it sorts
        // before its children. Comparing positions last leaves no ties, so an unstable sort
        // suffices.
        std::sort(order.begin(), order.end(),
                  [&pass](std::size_t a, std::size_t b) { return pass[a] != pass[b] ? pass[a] < pass[b] : a < b; });
        std::vector<BoneData> ordered;
        ordered.reserve(count);
        for (std::size_t i : order) ordered.push_back(std::move(bones[i]));
        bones = std::move(ordered);
        // readBone() stored file positions, which the reordering has made stale; getBone() depends
        // on the new ones.
        for (std::size_t i = 0; i < count; ++i) data_.boneIndex_[bones[i].name] = i;
        return true;
    }

    // Needs the bones in their final order: the BoneData pointer used below leads into the bone
    // vector, which no longer changes at this stage.
    bool readMovement(const Value& entry, std::size_t index)
    {
        std::string where = "movement " + std::to_string(index);
        if (entry.getType() != Value::Type::MAP) return fail(where + " is not an object");
        const ValueMap& map = entry.asValueMap();
        MovementData movement;
        if (!text(map, "name", true, movement.name, where)) return false;
        if (movement.name.empty()) return fail(where + " has an empty name");
        where = "movement " + movement.name;
        if (data_.movementIndex_.count(movement.name)) return fail(where + " is defined twice");
        // Without the key, movement.loop keeps the value MovementData starts with.
        if (const Value* loop = find(map, "loop")) {
            if (loop->getType() != Value::Type::BOOLEAN) return fail(where + ": loop is not true or false");
            movement.loop = loop->asBool();
        }

        // The latest key over all tracks, used as the duration when the file gives none.
        float lastKey = 0.0f;
        if (const Value* tracks = find(map, "bones")) {
            if (tracks->getType() != Value::Type::MAP) return fail(where + ": bones is not an object");
            for (const auto& [boneName, keys] : tracks->asValueMap()) {
                const BoneData* bone = data_.getBone(boneName);
                if (!bone) return fail(where + " animates an unknown bone " + boneName);
                if (keys.getType() != Value::Type::VECTOR) return fail(where + ": " + boneName + " is not an array");
                // A bone with an empty key list still gets an entry here; applyMovementPose()
                // passes over empty tracks.
                std::vector<KeyFrame>& track = movement.tracks[boneName];
                for (const Value& key : keys.asValueVector()) {
                    const std::string at = where + ", bone " + boneName;
                    if (key.getType() != Value::Type::MAP) return fail(at + ": a key frame is not an object");
                    const ValueMap& keyMap = key.asValueMap();
                    // Checked separately because number() would quietly turn a missing frame into
                    // 0.
                    if (!find(keyMap, "frame")) return fail(at + ": a key frame has no frame");
                    KeyFrame frame;
                    // Missing pose fields come from the bone's own pose, not from the previous
                    // key: a key giving only x puts the rotation back to the bone's.
                    if (!number(keyMap, "frame", 0.0f, frame.frame, at) || !pose(keyMap, bone->pose, frame.pose, at)) {
                        return false;
                    }
                    if (frame.frame < 0.0f) return fail(at + ": a key frame lies before frame 0");
                    lastKey = std::max(lastKey, frame.frame);
                    track.push_back(frame);
                }
                // Keys may stand in any order in the file, but poseAt() searches a sorted track.
                // Stability keeps keys of the same frame in file order, so with keys at 0, 10, 10,
                // 20 the pose runs to the first key at 10 and jumps to the second.
                std::stable_sort(track.begin(), track.end(),
                                 [](const KeyFrame& a, const KeyFrame& b) { return a.frame < b.frame; });
            }
        }
        // With keys at 0 and 30 and no duration, the movement lasts 30 frames. A duration of 45
        // holds the last pose for the final 15, and one of 20 ends between the keys.
        if (!number(map, "duration", lastKey, movement.durationFrames, where)) return false;
        if (movement.durationFrames < 0.0f) return fail(where + ": duration is negative");
        // Stored only after all checks; as with bones, the index is taken and the name copied
        // before the move.
        data_.movementIndex_.emplace(movement.name, data_.movements_.size());
        data_.movements_.push_back(std::move(movement));
        return true;
    }

    ArmatureData& data_;
    std::string error_;
};

// Returns null for a missing file, unparsable text or a malformed description. The returned object
// is autoreleased, so a caller that wants to keep it has to retain it.
ArmatureData* ArmatureData::createFromFile(const std::string& path)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(path);
    if (fullPath.empty()) {
        log("armature: missing %s", path.c_str());
        return nullptr;
    }
    // A text that is no JSON at all has been logged by the reader, with where it breaks.
    Value root = parseJson(files->getStringFromFile(fullPath), path);
    if (root.isNull()) return nullptr;
    ArmatureData* data = createAutoreleased<ArmatureData>();
    ArmatureDataReader reader(*data);
    if (!reader.read(root)) {
        log("armature: malformed %s: %s", path.c_str(), reader.error().c_str());
        return nullptr;
    }
    return data;
}

// The pointer refers to an element of bones_, so it must not outlive this object.
const BoneData* ArmatureData::getBone(const std::string& name) const
{
    auto found = boneIndex_.find(name);
    return found == boneIndex_.end() ? nullptr : &bones_[found->second];
}

int ArmatureData::getMovementIndex(const std::string& name) const
{
    auto found = movementIndex_.find(name);
    // The -1 for an unknown name is what ArmatureAnimation::play() tests before it uses the index.
    return found == movementIndex_.end() ? -1 : static_cast<int>(found->second);
}

}  // namespace engine
