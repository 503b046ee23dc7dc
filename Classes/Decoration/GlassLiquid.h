// The liquid rules shared by the drink glass and the soda cup: a liquid picture standing on its
// bottom edge inside a clipping mask, a level in points that moves by a fixed amount per frame and
// reads as a whole percent, a liquid never shown below a fifth of its height, a pour stream named
// "soda" following the level, bubbles named "bubble", the finished look, a new liquid poured over
// the old one, and the liquid saved as a picture.
#pragma once

#include <string>

namespace engine {
class ClippingNode;
class Node;
class Sprite;
}  // namespace engine

namespace GlassLiquid {

// The liquid of `picture`, anchored at its bottom edge half its height below the holder's centre.
engine::Sprite* createLiquid(const std::string& picture);

// One frame: the level moves by `speed`, held within 0 and the liquid's height; the liquid shows
// it (logged as "====percent===%d") and a pour stream of `holder` follows it. Answers the percent.
int stepLevel(engine::Node* holder, engine::Sprite* liquid, float& height, float speed);
// The level has reached full or empty.
bool isAtEnd(const engine::Sprite* liquid, float height);

// Sets the level to `percent` held to 0..100 (a negative one also takes the bubbles away) and
// answers the held percent; the liquid then shows a tenth more than its level.
int setPercent(engine::Sprite* liquid, engine::ClippingNode* clip, int percent, float& height);

// Adds the bubbles to the clip unless it has them.
void addBubbles(engine::ClippingNode* clip);

// Adds (once) the finished cup over the holder and a straw, mirrored unless `keepStraw`.
void addFinishedLook(engine::Node* holder, engine::Sprite*& cup, engine::Sprite*& straw, const std::string& cupPicture,
                     const std::string& strawPicture, bool keepStraw);

// The liquid takes the new picture; a copy of the old one stays beneath, fading to a trace.
void pourOver(engine::ClippingNode* clip, engine::Sprite*& liquid, const std::string& picture);

// Draws what the clip holds (the stencil aside) into a picture of the liquid's size and saves it,
// with alpha, as "water.png" in the writable folder.
void saveImage(engine::Sprite* liquid, engine::ClippingNode* clip);

}  // namespace GlassLiquid
