// The screen layout of the 960 × 640 design area: set up once at launch, it scales the design
// area uniformly until it just fits the screen and centres it, and places nodes either inside that
// centred rectangle or against an edge of the whole visible area. All arithmetic is in floats and
// nothing is rounded. Main thread only.
#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {
class Node;
}

// Flags, one set per axis: NONE is the centred design rectangle, the others an edge of the
// visible area (LEFT and RIGHT on x, TOP and BOTTOM on y).
enum BorderType { BORDER_NONE = 1, BORDER_LEFT = 2, BORDER_RIGHT = 4, BORDER_TOP = 8, BORDER_BOTTOM = 16 };

class TiskVisibleRect {
public:
    // Fits (width, height) to the GL view's frame and sets the view's design resolution to the
    // whole visible area in design points. A missing view, or a zero frame or design size, is
    // refused with a log line and changes nothing.
    static void setupVisibleRect(float width, float height);

    // Puts the node's own edge against a screen edge: LEFT, the left side x points from the left
    // edge; RIGHT, the right side x points from the right edge; BOTTOM and TOP likewise. NONE adds
    // the design offset. Precedence: x NONE, LEFT, RIGHT; y NONE, BOTTOM, TOP; with none of the
    // bits the coordinate stays as given.
    static void setPosition(engine::Node* node, float x, float y, int bx = BORDER_NONE, int by = BORDER_NONE);
    static void setPosition(engine::Node* node, const engine::Vec2& point, int bx = BORDER_NONE, int by = BORDER_NONE);
    // A point measured from the edges, no node: NONE adds the offset, RIGHT and TOP measure from
    // the far edges, LEFT and BOTTOM (or no bit) keep the coordinate.
    static engine::Vec2 getPosition(float x, float y, int bx = BORDER_NONE, int by = BORDER_NONE);

    // A design coordinate moved so that it keeps its distance to the named edge of the design
    // rectangle, now measured from that edge of the visible area. The offset is always added
    // first; x tests LEFT before RIGHT, y TOP before BOTTOM (the reverse of setPosition).
    static engine::Vec2 getPositionAdapted(const engine::Vec2& point, int bx = BORDER_NONE, int by = BORDER_NONE);
    // The node's anchor goes to getPositionAdapted; its size plays no part.
    static void setPositionAdapted(engine::Node* node, float x, float y, int bx = BORDER_NONE, int by = BORDER_NONE);
    static void setPositionAdapted(engine::Node* node, const engine::Vec2& point, int bx = BORDER_NONE,
                                   int by = BORDER_NONE);
    // Origin adapted, size unchanged.
    static engine::Rect getRectAdapted(float x, float y, float width, float height, int bx = BORDER_NONE,
                                       int by = BORDER_NONE);
    static engine::Rect getRectAdapted(const engine::Rect& rect, int bx = BORDER_NONE, int by = BORDER_NONE);

    static engine::Vec2 getDesignCenter();
    static engine::Vec2 getCenterOfScene();
    // The smallest node positions in the origin and the largest in the size fields: the range in
    // which the whole node stays on screen.
    static engine::Rect getMoveRect(engine::Node* node);

    static engine::Size getDesignSize() { return designSize_; }
    // The whole visible area in design points.
    static engine::Size getRealDesignSize() { return realDesignSize_; }
    // Design points per screen pixel.
    static float getRealDesignScale() { return realDesignScale_; }
    // From the visible area's bottom-left corner to the design rectangle's.
    static engine::Vec2 getDesignOffset() { return designOffset_; }
    // Never filled: always 0 × 0.
    static engine::Size getFrameSize() { return frameSize_; }

private:
    static engine::Size designSize_;
    static engine::Size realDesignSize_;
    static float realDesignScale_;
    static engine::Vec2 designOffset_;
    static engine::Size frameSize_;
};
