// The doneness bar above the grill: a face travels along a bar picture, changes its picture at two
// marks (percentages of the bar's length) and tells the owner at each mark and at the end.
//
// The face moves a fixed step per frame, not by the elapsed time: a duration is turned into a step
// as if every frame lasted 0.03 s (15 s is 500 frames). Each mark fires once per run, on the frame
// whose move carries the face onto or past it (current < mark <= next); both marks come before the
// end callback of the same frame. At the end the face stays one step short of the bar's end.
//
// The bar draws nothing itself: the bar picture is its child (centred on the bar's position) and
// the face a child of the bar picture. The owner adds and places the bar, and may pause and resume
// it as a node (which holds and continues a run where the face stands).
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

class ProgressBar : public engine::Node {
public:
    // Any value other than horizontal runs the face up from the bar's bottom end.
    enum Direction { DIRECTION_VERTICAL = 0, DIRECTION_HORIZONTAL = 1 };

    // Autoreleased; not added anywhere.
    static ProgressBar* create(std::string barPicture, std::string facePicture, std::string stage1Picture,
                               std::string stage2Picture, Direction direction);
    using engine::Node::init;
    bool init(std::string barPicture, std::string facePicture, std::string stage1Picture, std::string stage2Picture,
              Direction direction);

    // Starts a run from the start with the first face picture (restarting one in progress). A
    // duration that is not positive is logged and starts nothing.
    void beginProgress(float duration);
    // The marks in percent of the bar's length; the third value has no use.
    void setPercentStage(int first, int second, int third);
    // Stops the run; the face stays where it is and nothing more is reported.
    void stopProgress();
    // Holds the bar's pictures (their actions) and the run; resuming continues a held run only.
    void pauseProgress();
    void resumeProgress();
    // One step of the run, now.
    void doSchedule();
    Direction getDirection() const { return direction; }

    // Told 1 at the first mark, 2 at the second, 3 at the end. Called from within the frame step;
    // restart the bar from a later action, not from here.
    std::function<void(int)> stageCallback;

    void update(float deltaSeconds) override;

protected:
    ProgressBar() = default;

private:
    float barLength() const;
    engine::Vec2 startPosition() const;
    void passMark(int percent, const std::string& picture, int stage, float from, float to, float length);
    void startAdvance();
    void stopAdvance();

    std::string barPicture;
    std::string facePicture;
    std::string stage1Picture;
    std::string stage2Picture;
    Direction direction = DIRECTION_HORIZONTAL;
    int stage1Percent = 100;
    int stage2Percent = 0;
    engine::Sprite* barSprite = nullptr;   // child of the bar
    engine::Sprite* faceSprite = nullptr;  // child of barSprite
    float step = 0.0f;                     // per frame, in barSprite's content units
    bool running = false;                  // a run has started and neither ended nor been stopped

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
