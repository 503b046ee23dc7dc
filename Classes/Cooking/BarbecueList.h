// What the two barbecue choice screens share: the horizontal list of ten meats on plates (its size,
// place and the items' positions) and the choice of an item, which records the whole food at once
// and moves on to marinating or straight to the grill.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Vec2.h"

class ExpandScrollView;

namespace BarbecueList {

inline constexpr int kItemCount = 10;
inline constexpr float kListHeight = 300.0f;
inline constexpr float kInnerWidth = 3400.0f;

// The empty list: as wide as the screen, 300 high, its left side on the screen's left edge at design
// y 100, scrolling horizontally over a 3400-point container. The caller adds it.
ExpandScrollView* createList();
// Where item `item` and its plate sit in the list's container: 300 points apart from x 250.
engine::Vec2 itemPosition(int item);
// The list picture of an item: kind 0 is marinated meat, any other kind sausage.
std::string itemPicture(int kind, int item);
// Adds the plate of item `item` to the list's container.
void addPlate(ExpandScrollView* list, int item);
// Every picture the list of a kind shows: the plate and the items'.
std::vector<std::string> pictures(int kind);

// The player chose `item` of the kind in GameDataManager::bbqType: plays the select sound, stores the
// item, appends the finished food (package, "kind,item") and replaces the scene by the next step.
void chooseItem(int item);

}  // namespace BarbecueList
