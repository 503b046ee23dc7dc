// TipFrame: the hiding is one keyed schedule of the holder, so a touch can cancel it and a new
// schedule replaces a pending one.
#include "TipFrame.h"

void TipFrame::entered()
{
    offStage = false;
    scheduleHiding();
}

void TipFrame::beforeDraw()
{
    if (offStage) hide(0.0f);
}

void TipFrame::touchBegan()
{
    holder->unschedule(hideKey);
    shown = !shown;
    if (shown) show();
}

void TipFrame::touchEnded()
{
    if (shown) {
        scheduleHiding();
    } else {
        hide(0.0f);
    }
}

void TipFrame::scheduleHiding()
{
    holder->scheduleOnce([hide = hide](float seconds) { hide(seconds); }, kHideDelay, hideKey);
}
