// The script player: a small state machine advanced once per frame. Input goes to the dispatcher
// directly, as a touch from the view would after its conversion to world points.
#include "ScriptPlayer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// As the frame driver counts: 0.5 s is 30 frames although 0.5 × 60 is not exactly 30 in floats.
int framesFor(float seconds)
{
    // 0.51 s gives 30.6 and so 31 frames; 0 s gives 0.
    return std::max(0, static_cast<int>(std::ceil(seconds * 60.0f - 1e-3f)));
}

bool shownOnScreen(const Node* node)
{
    // A node is hidden when any ancestor is, so the walk goes up to the root.
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

void collectLabels(Node* node, std::vector<Label*>& labels)
{
    // Position is not looked at: a label outside the view counts as visible too.
    if (auto* label = dynamic_cast<Label*>(node)) {
        if (shownOnScreen(label) && label->getDisplayedOpacity() > 0) labels.push_back(label);
    }
    for (Node* child : node->getChildren()) collectLabels(child, labels);
}

std::vector<Label*> visibleLabels()
{
    std::vector<Label*> labels;
    if (Scene* running = Director::getInstance()->getRunningScene()) collectLabels(running, labels);
    return labels;
}

EventDispatcher* dispatcher()
{
    return Director::getInstance()->getEventDispatcher();
}

}  // namespace

ScriptPlayer::ScriptPlayer(PlayScript script, std::string outFolder, FrameSaver saveFrame)
    : script_(std::move(script)), outFolder_(std::move(outFolder)), saveFrame_(std::move(saveFrame))
{
}

Vec2 ScriptPlayer::worldPoint(const ScriptPoint& point)
{
    return TiskVisibleRect::getPositionAdapted(Vec2(point.x, point.y), point.borderX, point.borderY);
}

void ScriptPlayer::afterFrame()
{
    // Each call resumes the current command: framesLeft_ holds the frames still to pass and phase_
    // the step that comes next. Commands that need no frame run on within the same call, so a shot
    // after an expect that already holds is taken at once.
    if (finished_) return;
    if (Director::getInstance()->hasEnded()) {
        finished_ = true;
        // The game may end during the last command, as when a final "back" closes it; with three
        // commands, an end during the second is a failure.
        if (current_ + 1 < script_.commands.size()) {
            fail(script_.commands[current_], "the game ended before the script's last line had run");
        }
        return;
    }
    // A count of 1 drops to 0 and lets the step run in the next call; a count of 30 set in one
    // call resumes 30 calls later.
    if (framesLeft_ > 0 && --framesLeft_ > 0) return;
    while (current_ < script_.commands.size()) {
        if (!stepCommand(script_.commands[current_])) return;
        // A failed command may still answer true, so this check comes before moving on.
        if (finished_) return;
        ++current_;
        phase_ = 0;
    }
    finished_ = true;
}

bool ScriptPlayer::stepCommand(const ScriptCommand& command)
{
    using Verb = ScriptCommand::Verb;
    // One frame after this step, then the next step.
    auto thenAFrame = [this] {
        framesLeft_ = 1;
        ++phase_;
        return false;
    };
    // True means the command is done, false that it wants another frame. Phases start at 0 for
    // each command, and a touch or key step is followed by one frame, so the game can react before
    // the next input.
    switch (command.verb) {
        case Verb::Wait:
            if (phase_ > 0) return true;
            framesLeft_ = framesFor(command.seconds);
            ++phase_;
            return framesLeft_ == 0;
        case Verb::Tap:
            if (phase_ == 0) {
                dispatcher()->handleTouchBegan(0, worldPoint(command.point));
                return thenAFrame();
            }
            if (phase_ == 1) {
                dispatcher()->handleTouchEnded(0, worldPoint(command.point));
                return thenAFrame();
            }
            return true;
        case Verb::Drag: {
            // For 0.5 s there are 30 moves: phases 1 to 30 go from 1/30 of the way to the end
            // point, phase 31 lifts the finger and phase 32 finishes. A duration of 0 still gets
            // one move, so the end point is reached before the release.
            const int moves = std::max(1, framesFor(command.seconds));
            const Vec2 from = worldPoint(command.point);
            const Vec2 to = worldPoint(command.to);
            if (phase_ == 0) {
                dispatcher()->handleTouchBegan(0, from);
            } else if (phase_ <= moves) {
                const float done = static_cast<float>(phase_) / static_cast<float>(moves);
                dispatcher()->handleTouchMoved(0, from + (to - from) * done);
            } else if (phase_ == moves + 1) {
                dispatcher()->handleTouchEnded(0, to);
            } else {
                return true;
            }
            return thenAFrame();
        }
        case Verb::Down:
        case Verb::Move:
        case Verb::Up:
            if (phase_ > 0) return true;
            if (command.verb == Verb::Down) dispatcher()->handleTouchBegan(command.finger, worldPoint(command.point));
            if (command.verb == Verb::Move) dispatcher()->handleTouchMoved(command.finger, worldPoint(command.point));
            if (command.verb == Verb::Up) dispatcher()->handleTouchEnded(command.finger, worldPoint(command.point));
            return thenAFrame();
        case Verb::Back:
            if (phase_ > 0) return true;
            dispatcher()->handleKey(EventKeyboard::KeyCode::KEY_BACK, true);
            dispatcher()->handleKey(EventKeyboard::KeyCode::KEY_BACK, false);
            return thenAFrame();
        case Verb::Expect:
        case Verb::ExpectText: {
            const bool holds = command.verb == Verb::Expect ? sceneReady(command.text) : labelShown(command.text);
            if (holds) return true;
            // The condition is tested before the limit, so one that comes true at the last check
            // still passes. The 10 s in both messages has to be kept in step with kExpectFrames.
            if (phase_ >= kExpectFrames) {
                if (command.verb == Verb::Expect) {
                    fail(command, "expected the scene \"" + command.text + "\" within 10 s; " + describeScene());
                } else {
                    fail(command, "expected a visible label \"" + command.text + "\" within 10 s; " + describeLabels());
                }
                return true;
            }
            return thenAFrame();
        }
        case Verb::Shot: {
            const std::string path = shotPath(command.text);
            std::error_code ignored;
            const std::filesystem::path folder = std::filesystem::path(path).parent_path();
            // An error here is not reported by itself; whether the frame gets saved decides the
            // outcome.
            if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
            // A player without a saver fails the shot just as a failed write does.
            if (!saveFrame_ || !saveFrame_(path)) fail(command, "no frame could be written to " + path);
            return true;
        }
    }
    return true;
}

bool ScriptPlayer::sceneReady(const std::string& name) const
{
    Director* director = Director::getInstance();
    Scene* running = director->getRunningScene();
    // A matching name does not count while a transition runs, so the commands after an expect meet
    // a scene that has settled.
    return running && !director->isInTransition() && running->getName() == name;
}

bool ScriptPlayer::labelShown(const std::string& text) const
{
    std::vector<Label*> labels = visibleLabels();
    // The whole text must match, case included: "Play" does not find "Play again".
    return std::any_of(labels.begin(), labels.end(), [&](Label* label) { return label->getString() == text; });
}

std::string ScriptPlayer::describeScene() const
{
    Director* director = Director::getInstance();
    Scene* running = director->getRunningScene();
    if (!running) return "no scene runs";
    const std::string name = running->getName().empty() ? "an unnamed scene" : "\"" + running->getName() + "\"";
    if (director->isInTransition()) return "a transition to " + name + " is still running";
    return "the running scene is " + name;
}

std::string ScriptPlayer::describeLabels() const
{
    std::vector<Label*> labels = visibleLabels();
    if (labels.empty()) return describeScene() + " and shows no label";
    std::string shown;
    // Two labels come out as "Play", "Stop", in the order of the tree with parents before their
    // children.
    for (Label* label : labels) shown += (shown.empty() ? "\"" : ", \"") + label->getString() + "\"";
    return describeScene() + " and its labels read " + shown;
}

void ScriptPlayer::fail(const ScriptCommand& command, const std::string& what)
{
    finished_ = true;
    status_ = 1;
    message_ = "script: " + std::to_string(command.line) + ": " + what;
}

int ScriptPlayer::status()
{
    // Asking for the status ends a run that is still going, and later frames then do nothing.
    // Commands left over make it a failure; an empty script does not.
    if (!finished_) {
        finished_ = true;
        if (current_ < script_.commands.size()) {
            fail(script_.commands[current_], "the run stopped before the script's end");
        }
    }
    return status_;
}

std::string ScriptPlayer::shotPath(const std::string& file) const
{
    // With the folder /tmp/run, "shots/a.png" becomes /tmp/run/shots/a.png. Without a folder a
    // relative name is left to the working directory.
    if (outFolder_.empty() || std::filesystem::path(file).is_absolute()) return file;
    return (std::filesystem::path(outFolder_) / file).string();
}
