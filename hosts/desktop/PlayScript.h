// Play scripts: plain text, one command a line, `#` starts a comment. Points are design points of
// the 960 × 640 layout, each optionally followed by its two border flags (x: left, right or none;
// y: top, bottom or none), so one script plays at every screen size.
//
//     wait SECONDS | tap X Y | drag X1 Y1 X2 Y2 [SECONDS] | down X Y [id N] | move X Y [id N]
//     up X Y [id N] | back | expect SCENE | expect-text TEXT | shot FILE.png
#pragma once

#include <string>
#include <vector>

#include "TiskVisibleRect.h"

struct ScriptPoint {
    float x = 0.0f;
    float y = 0.0f;
    int borderX = BORDER_NONE;
    int borderY = BORDER_NONE;
};

struct ScriptCommand {
    enum class Verb { Wait, Tap, Drag, Down, Move, Up, Back, Expect, ExpectText, Shot };

    Verb verb = Verb::Wait;
    int line = 0;
    ScriptPoint point;  // tap, down, move, up; the start of a drag
    ScriptPoint to;     // the end of a drag
    float seconds = 0.0f;
    int finger = 0;
    std::string text;  // the scene, the label text, or the shot's file
};

struct PlayScript {
    std::vector<ScriptCommand> commands;
};

// A drag that gives no duration lasts this long.
constexpr float kDefaultDragSeconds = 0.5f;

// Parses the whole text; on the first line that does not parse, false with `error` set to
// "script: LINE: what is wrong".
bool parsePlayScript(const std::string& text, PlayScript& script, std::string& error);
// Reads and parses a file; false with `error` set when it cannot be read or does not parse.
bool loadPlayScript(const std::string& path, PlayScript& script, std::string& error);
