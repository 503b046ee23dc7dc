// Page-wise scrolling shared by the decoration bar and item list: the vertical percentage one view
// height further down (positive pages) or back up, kept within 0 ... 100.
#pragma once

namespace engine::ui {
class ScrollView;
}

namespace ListPaging {

constexpr float kPageScrollSeconds = 1.0f;

float pagedPercentVertical(const engine::ui::ScrollView* view, int pages);

}  // namespace ListPaging
