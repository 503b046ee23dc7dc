// Runs actions side by side; it lasts as long as its longest member, and each member completes at
// its own length.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

private:
    struct Member {
        RefPtr<FiniteTimeAction> action;
        bool finished = false;
    };
    std::vector<Member> members_;
};

}  // namespace engine
