// ClippingNode: marks the stencil, then visits itself and its children inside it.
#include "engine/scene/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace engine {

// Limits the drawing of a subtree to the shape of a stencil node. The stencil is not among the
// children, so the stage events are passed on to it by hand, and setStencil sends them itself when
// the clip is already running. During visit, stencil and content are drawn between the renderer's
// begin and end calls.
ClippingNode* ClippingNode::create()
{
    return createAutoreleased<ClippingNode>();
}

ClippingNode* ClippingNode::create(Node* stencil)
{
    return createAutoreleased<ClippingNode>(stencil);
}

bool ClippingNode::init()
{
    return Node::init();
}

bool ClippingNode::init(Node* stencil)
{
    if (!Node::init()) return false;
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil)
{
    // Setting the same stencil again must not send it another round of exit and enter events.
    if (stencil_.get() == stencil) return;
    if (stencil_ && isRunning()) {
        stencil_->onExitTransitionDidStart();
        stencil_->onExit();
    }
    stencil_ = stencil;
    if (stencil_ && isRunning()) {
        stencil_->onEnter();
        stencil_->onEnterTransitionDidFinish();
    }
}

void ClippingNode::visit(Renderer* renderer, const Mat4& parentTransform, bool parentTransformChanged)
{
    if (!isVisible()) return;
    if (!renderer || !stencil_) {
        Node::visit(renderer, parentTransform, parentTransformChanged);
        return;
    }
    // When clipping cannot begin, the content is still drawn, but unclipped and without a call to
    // endStencilClip.
    if (!renderer->beginStencilClip(alphaThreshold_)) {
        Node::visit(renderer, parentTransform, parentTransformChanged);
        return;
    }
    // This is the matrix Node::visit works out for the children, so stencil and content move
    // together.
    Mat4 transform = parentTransform * getNodeToParentTransform();
    stencil_->visit(renderer, transform, true);
    renderer->beginStencilContent(inverted_);
    Node::visit(renderer, parentTransform, parentTransformChanged);
    renderer->endStencilClip();
}

void ClippingNode::onEnter()
{
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish()
{
    Node::onEnterTransitionDidFinish();
    if (stencil_) stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart()
{
    if (stencil_) stencil_->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit()
{
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

}  // namespace engine
