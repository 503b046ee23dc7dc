// Turns food item codes into ready sprites: a whole skewer with its pieces threaded on, or the
// pieces of barbecue meat, raw or roasted (done). A code that does not name a piece (no second
// field, a category or kind outside its name table) is skipped with a log line.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class StickFoodHelp {
public:
    // The bare stick with one child per skewer-piece code, tagged 0, 1, ... in code order and drawn
    // in that order: anchored at the middle of its left edge, the first piece 150 points from the
    // stick's left end, each later one 8 points right of the previous piece's right edge, all
    // vertically centred on the stick. Autoreleased, not positioned, added nowhere.
    static engine::Sprite* createStick(const std::vector<std::string>& codes, bool roasted);
    // Adds `piece` to `stick` as createStick does: tagged `tag`, at z 0, anchored at the middle of
    // its left edge, 8 points right of the last child (the first one 150 points in, vertically
    // centred). For sticks whose children are all pieces.
    static void threadPiece(engine::Node* stick, engine::Node* piece, int tag);

    // One sprite per barbecue-meat code, in code order: the done picture when roasted, else the
    // raw one on the grill. Autoreleased (add them before the frame ends), not positioned.
    static std::vector<engine::Sprite*> createBBQMeat(const std::vector<std::string>& codes, bool roasted);
};
