// Action chains the scenes write often. A forever-repeating action cannot stand inside a sequence
// (it never ends), so "wait, then repeat forever" is a wait whose end starts the loop.
#pragma once

#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace ActionHelp {

// `node` waits `delaySeconds`, then repeats `cycle` forever; answers the waiting action.
inline engine::Action* repeatForeverAfter(engine::Node* node, float delaySeconds, engine::FiniteTimeAction* cycle)
{
    engine::RefPtr<engine::FiniteTimeAction> held(cycle);
    // The node runs the wait, so it is alive whenever the end of the wait is reached.
    return node->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delaySeconds),
         engine::CallFunc::create([node, held] { node->runAction(engine::RepeatForever::create(held.get())); })}));
}

}  // namespace ActionHelp
