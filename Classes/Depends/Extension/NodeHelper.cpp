// NodeHelper: thin compositions of engine calls. Texts are composed in std::string and numbers
// read with clamping, so no input can overrun a buffer or overflow.
#include "NodeHelper.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/io/Clock.h"
#include "engine/io/Image.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItemSprite.h"

using namespace engine;

namespace {

const Color3B kDimmed(166, 166, 166);

// Hands the sprite back whether or not it was added, so callers can create, add and return in one
// expression. A null sprite passes through as null, and a null parent leaves the sprite
// unattached.
Sprite* addTo(Sprite* sprite, Node* parent, int z, int tag)
{
    if (sprite && parent) parent->addChild(sprite, z, tag);
    return sprite;
}

// The attribute lets the compiler check the arguments against the pattern: 1 is the pattern's
// position, 2 that of the first variadic argument.
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* pattern, ...)
{
    va_list args;
    va_start(args, pattern);
    // The measuring pass consumes `args`, so the writing pass needs a copy taken before it.
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, pattern, args);
    va_end(args);
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    // The size passed counts the terminator, for which std::string keeps room after its last
    // character: "%d.png" with 12 measures 6 and is written with a limit of 7. A failed
    // measurement (negative length) leaves the text empty.
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, pattern, again);
    va_end(again);
    return text;
}

// The leading decimal integer of the token, clamped to int; 0 when there is none.
int readInteger(const std::string& token)
{
    // strtoll saturates at the limits of long long, so even a number too long for 64 bits reaches
    // the clamps below with the right sign.
    const long long value = std::strtoll(token.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// The result holds exactly `count` numbers, so callers index it without checking. Since empty
// tokens vanish, "5,,7" split at commas with a count of 4 gives 5, 7, 0, 0: a gap moves later
// numbers forward instead of reading as 0.
std::vector<int> readIntegers(const std::string& text, const std::string& delimiters, std::size_t count)
{
    std::vector<std::string> tokens;
    NodeHelper::splitString(text, tokens, delimiters);
    std::vector<int> numbers(count, 0);
    for (std::size_t i = 0; i < count && i < tokens.size(); ++i) numbers[i] = readInteger(tokens[i]);
    return numbers;
}

// Climbs the parent chain starting at the node itself, so a node counts as inside itself; a null
// node is inside nothing.
bool isInside(const Node* node, const Node* ancestor)
{
    for (; node; node = node->getParent()) {
        if (node == ancestor) return true;
    }
    return false;
}

}  // namespace

void NodeHelper::addTouchEventToChildButtons(Node* node, const ui::Widget::TouchEventCallback& callback)
{
    if (!node) return;
    for (Node* child : node->getChildren()) {
        // The cast also accepts classes derived from Button; children of other types are passed
        // over.
        if (auto* button = dynamic_cast<ui::Button*>(child)) button->addTouchEventListener(callback);
    }
}

Sprite* NodeHelper::getSpriteFromAnimate(Animate* animate, int index)
{
    if (!animate || !animate->getAnimation() || index < 0) return nullptr;
    const Animation::Frames& frames = animate->getAnimation()->getFrames();
    // Negative indices are already gone, so the cast keeps the value. With 4 frames, index 3
    // passes and 4 answers null.
    if (static_cast<std::size_t>(index) >= frames.size()) return nullptr;
    return Sprite::createWithSpriteFrame(frames[static_cast<std::size_t>(index)].get());
}

Sprite* NodeHelper::createWithNoCache(const std::string& path)
{
    // The RefPtr holds the image until the function returns, long enough for the texture to be
    // built from it.
    RefPtr<Image> image = Image::create();
    if (!image->initWithImageFile(path)) {
        return Sprite::createWithTexture(TextureCache::getInstance()->getPlaceholderTexture());
    }
    return Sprite::createWithTexture(Texture2D::createWithImage(image.get()));
}

Sprite* NodeHelper::addSpriteNoCache(const std::string& path, Node* parent, int z, int tag)
{
    return addTo(createWithNoCache(path), parent, z, tag);
}

Sprite* NodeHelper::AddSprite(const std::string& path, Node* parent, int z, int tag)
{
    return addTo(Sprite::create(path), parent, z, tag);
}

Sprite* NodeHelper::AddSpriteByFrame(const std::string& frameName, Node* parent, int z, int tag)
{
    // Looked up before any sprite is made, so a missing name has nothing to undo.
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) return nullptr;
    return addTo(Sprite::createWithSpriteFrame(frame), parent, z, tag);
}

MenuItemSprite* NodeHelper::menuItemSprite(const std::string& path, const MenuItem::Callback& callback)
{
    // Each state gets a sprite of its own, so the tint on the selected and disabled images leaves
    // the normal one untouched.
    Sprite* selected = Sprite::create(path);
    selected->setColor(kDimmed);
    Sprite* disabled = Sprite::create(path);
    disabled->setColor(kDimmed);
    return MenuItemSprite::create(Sprite::create(path), selected, disabled, callback);
}

MenuItemSprite* NodeHelper::menuItemSprite(const std::string& normalPath, const std::string& selectedPath,
                                           const MenuItem::Callback& callback)
{
    return MenuItemSprite::create(Sprite::create(normalPath), Sprite::create(selectedPath), callback);
}

void NodeHelper::convertToNewParent(Node* node, Node* newParent)
{
    if (!node || !node->getParent() || !newParent) return;
    // This also catches `newParent` being the node itself. Without the check the node would become
    // its own ancestor, and walks up the parent chain would not end.
    if (isInside(newParent, node)) {
        log("node helper: cannot move a node into itself");
        return;
    }
    // The old parent may hold the only reference.
    RefPtr<Node> keep(node);
    // Must come before the removal, while the old parent can still be asked. If the parents'
    // origins lie at world (100, 50) and (30, 20), unscaled and unrotated, a node at (10, 10) has
    // world position (110, 60) and ends at (80, 40).
    const Vec2 world = node->getParent()->convertToWorldSpace(node->getPosition());
    node->removeFromParentAndCleanup(false);
    newParent->addChild(node);
    // Only the position is converted. The node keeps its own scale and rotation values, which now
    // combine with those of the new parent.
    node->setPosition(newParent->convertToNodeSpace(world));
}

Animate* NodeHelper::createAnimate(const std::string& prefix, int count, float delayPerUnit, unsigned loops)
{
    Animation::Frames frames;
    for (int i = 1; i <= count; ++i) {
        // Numbers start at 1 and are not zero-padded: prefix "eat" asks for "eat1.png", then
        // "eat2.png". The prefix stays outside the pattern, so a percent sign in it is plain text.
        const std::string name = prefix + format("%d.png", i);
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        if (!frame) {
            log("node helper: missing frame %s", name.c_str());
            // A missing picture shortens the animation instead of leaving a blank: 5 names with
            // one missing give 4 frames.
            continue;
        }
        frames.emplace_back(frame);
    }
    return Animate::create(Animation::createWithSpriteFrames(frames, delayPerUnit, loops));
}

ParticleSystem* NodeHelper::showParticle(const std::string& path, const Vec2& position)
{
    ParticleSystem* particle = ParticleSystem::create(path);
    if (particle) particle->setPosition(position);
    return particle;
}

Rect NodeHelper::getNodeRectInWorld(Node* node)
{
    if (!node) return Rect::ZERO;
    // Only the origin goes through the transform. A 100 x 50 node scaled by 2 still answers a 100
    // x 50 rectangle, and isPointInNode tests against that.
    return Rect(node->convertToWorldSpace(Vec2::ZERO), node->getContentSize());
}

bool NodeHelper::isPointInNode(Node* node, const Vec2& worldPoint)
{
    // The null check keeps a null node from being tested as Rect::ZERO.
    return node && getNodeRectInWorld(node).containsPoint(worldPoint);
}

// Measured in the node's own space, not its parent's: a 200 x 100 node answers (100, 50).
Vec2 NodeHelper::getNodeCenterLocal(Node* node)
{
    if (!node) return Vec2::ZERO;
    return Vec2(node->getContentSize().width / 2.0f, node->getContentSize().height / 2.0f);
}

std::int32_t NodeHelper::milliSecondNow()
{
    const WallTime now = Clock::current().wallTime();
    // Unsigned arithmetic wraps by definition; the conversion to signed is modular since C++20.
    const auto seconds = static_cast<std::uint32_t>(static_cast<std::uint64_t>(now.seconds));
    const auto milliseconds = static_cast<std::uint32_t>(now.microseconds / 1000);
    // 5,000,000 s and 250 ms give 5,000,000,250, which wraps to 705,032,954. The value repeats
    // about every 49.7 days, so compare two readings by their difference in uint32_t, not by which
    // is larger.
    return static_cast<std::int32_t>(seconds * 1000u + milliseconds);
}

void NodeHelper::splitString(const std::string& text, std::vector<std::string>& tokens, const std::string& delimiters)
{
    tokens.clear();
    // Skips leading delimiters; a text that is empty or made only of delimiters yields no tokens.
    std::size_t start = text.find_first_not_of(delimiters);
    while (start != std::string::npos) {
        const std::size_t end = text.find_first_of(delimiters, start);
        tokens.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        // Skips the whole run of delimiters, which is why no token is empty. "a,,b;" split at ",;"
        // takes "a" at 0, resumes at 3 for "b", then finds nothing after 4 and ends.
        start = end == std::string::npos ? end : text.find_first_not_of(delimiters, end);
    }
}

// To read this back with stringToPoint, include the brackets in the delimiters; otherwise the
// first token starts with "(" and reads as 0.
std::string NodeHelper::pointToString(const Vec2& point)
{
    return format("(%.2f, %.2f)", point.x, point.y);
}

std::string NodeHelper::rectToString(const Rect& rect)
{
    return format("(%.2f, %.2f, %.2f, %.2f)", rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
}

Rect NodeHelper::stringToRect(const std::string& text, const std::string& delimiters)
{
    const std::vector<int> n = readIntegers(text, delimiters, 4);
    return Rect(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]), static_cast<float>(n[3]));
}

Vec2 NodeHelper::stringToPoint(const std::string& text, const std::string& delimiters)
{
    const std::vector<int> n = readIntegers(text, delimiters, 2);
    return Vec2(static_cast<float>(n[0]), static_cast<float>(n[1]));
}

// Here out-of-range numbers wrap rather than clamp: 300 becomes 44 and -1 becomes 255.
Color3B NodeHelper::stringToColor(const std::string& text, const std::string& delimiters)
{
    const std::vector<int> n = readIntegers(text, delimiters, 3);
    return Color3B(static_cast<std::uint8_t>(n[0]), static_cast<std::uint8_t>(n[1]), static_cast<std::uint8_t>(n[2]));
}
