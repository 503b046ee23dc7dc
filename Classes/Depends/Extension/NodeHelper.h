// Small conveniences of the kit: sprites with or without the texture cache, menu items from one or
// two pictures, moving a node to a new parent without moving it on screen, frame animations from
// cached frames, particles, node geometry in world space, the wall clock in milliseconds, and
// conversions between text and points, rectangles and colours. Stateless; main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/Widget.h"

namespace engine {
class Animate;
class MenuItemSprite;
class Node;
class ParticleSystem;
class Sprite;
}  // namespace engine

class NodeHelper {
public:
    // Gives every direct child of the node that is a button a copy of the callback.
    static void addTouchEventToChildButtons(engine::Node* node, const engine::ui::Widget::TouchEventCallback& callback);

    // A new sprite of frame `index` (from 0) of the action's animation; null for a null action or
    // an index outside the frames.
    static engine::Sprite* getSpriteFromAnimate(engine::Animate* animate, int index);

    // A sprite whose texture is read straight from the file, outside the texture cache (the
    // placeholder, logged, when the file cannot be read).
    static engine::Sprite* createWithNoCache(const std::string& path);
    static engine::Sprite* addSpriteNoCache(const std::string& path, engine::Node* parent, int z, int tag);
    // Through the texture cache. With a null parent the sprite is made and added nowhere.
    static engine::Sprite* AddSprite(const std::string& path, engine::Node* parent, int z, int tag);
    // Null, and nothing added, when the frame is not in the sprite-frame cache.
    static engine::Sprite* AddSpriteByFrame(const std::string& frameName, engine::Node* parent, int z, int tag);

    // Normal, selected and disabled images of one picture, the last two tinted grey.
    static engine::MenuItemSprite* menuItemSprite(const std::string& path, const engine::MenuItem::Callback& callback);
    // Normal and selected pictures, no disabled image.
    static engine::MenuItemSprite* menuItemSprite(const std::string& normalPath, const std::string& selectedPath,
                                                  const engine::MenuItem::Callback& callback);

    // Moves the node under `newParent` where it stays on screen; its actions go on. Nothing for a
    // null node, parent or new parent, or a new parent inside the node itself.
    static void convertToNewParent(engine::Node* node, engine::Node* newParent);

    // An animate over the cached frames prefix1.png .. prefix<count>.png (missing frames are
    // logged and skipped).
    static engine::Animate* createAnimate(const std::string& prefix, int count, float delayPerUnit, unsigned loops);
    // Placed, added nowhere.
    static engine::ParticleSystem* showParticle(const std::string& path, const engine::Vec2& position);

    // The node's unscaled content rectangle with its origin taken to world space.
    static engine::Rect getNodeRectInWorld(engine::Node* node);
    static bool isPointInNode(engine::Node* node, const engine::Vec2& worldPoint);
    static engine::Vec2 getNodeCenterLocal(engine::Node* node);

    // Wall-clock seconds × 1000 + microseconds ÷ 1000, wrapped to 32 bits (it can be negative).
    static std::int32_t milliSecondNow();

    // Every non-empty token of the text between any of the delimiter characters.
    static void splitString(const std::string& text, std::vector<std::string>& tokens, const std::string& delimiters);
    // "(x, y)" and "(x, y, width, height)" with two decimals.
    static std::string pointToString(const engine::Vec2& point);
    static std::string rectToString(const engine::Rect& rect);
    // The first tokens read as decimal integer prefixes ("12.5" reads 12), clamped to int; missing
    // tokens count 0 and later ones are ignored. Colours keep the low byte of each number.
    static engine::Rect stringToRect(const std::string& text, const std::string& delimiters);
    static engine::Vec2 stringToPoint(const std::string& text, const std::string& delimiters);
    static engine::Color3B stringToColor(const std::string& text, const std::string& delimiters);
};
