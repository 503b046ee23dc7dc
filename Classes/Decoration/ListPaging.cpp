// ListPaging: percentages follow the scroll view's own (0 at the top, 100 at the bottom), so a page
// is the view height over the distance the container can travel.
#include "ListPaging.h"

#include <algorithm>

#include "engine/ui/ScrollView.h"

namespace ListPaging {

float pagedPercentVertical(const engine::ui::ScrollView* view, int pages)
{
    const float viewHeight = view->getContentSize().height;
    const float range = view->getInnerContainerSize().height - viewHeight;
    if (range <= 0.0f) return 0.0f;
    const float percent = view->getScrolledPercentVertical() + static_cast<float>(pages) * viewHeight / range * 100.0f;
    return std::clamp(percent, 0.0f, 100.0f);
}

}  // namespace ListPaging
