// Shows its children only where its stencil node draws (or, inverted, only where it does not).
// The stencil is drawn into the stencil buffer, never on screen, with this node's transform; with
// an alpha threshold below 1 only the stencil's pixels whose alpha exceeds it count, so a sprite
// with an alpha mask clips to its opaque part. Clips nest. Inside a target without a stencil
// buffer (a render texture made without depth-stencil) the children draw unclipped.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override;
    bool init(Node* stencil);

    // The stencil is retained, not a child; it follows this node onto and off the stage.
    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_.get(); }
    // 1 (the default) counts everything the stencil covers.
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

    void visit(Renderer* renderer, const Mat4& parentTransform, bool parentTransformChanged) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;

protected:
    ClippingNode() = default;

private:
    RefPtr<Node> stencil_;
    float alphaThreshold_ = 1.0f;
    bool inverted_ = false;

    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
};

}  // namespace engine
