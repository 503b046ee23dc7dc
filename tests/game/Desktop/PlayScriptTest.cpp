// The play-script parser: every command with its arguments and flags, comments and blank lines,
// and the faults it refuses with their line numbers.
#include "PlayScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Verb = ScriptCommand::Verb;

// Script text goes into parsePlayScript, which either fills a PlayScript with one command per
// meaningful line or returns false with a message naming the bad line. The first test checks a
// good script field by field, the second feeds in one fault at a time, and the last covers
// loadPlayScript, which takes a path instead of text. No game is running here; only the parsed
// data and the error strings are compared.
TEST(PlayScript, ReadsEveryCommandWithItsArguments)
{
    const std::string text =
        "# a whole play\n"
        "\n"
        "wait 1.5\n"
        "tap 900 580 right top   # Next\n"
        "drag 10 20 30.5 -40\n"
        "drag 1 2 left bottom 3 4 none none 0.25\n"
        "down 5 6 id 1\r\n"
        "move 7 8 right none\n"
        "up 9 10 none top id 0\n"
        "back\n"
        "expect HomeScene\n"
        "expect-text   Are you sure   you want to quit?  # not part of the text\n"
        "shot frames/home.png\n";
    PlayScript script;
    std::string error;
    ASSERT_TRUE(parsePlayScript(text, script, error)) << error;
    // This must stop the test on a mismatch, because the checks below index up to c[10].
    ASSERT_EQ(script.commands.size(), 11u);
    const std::vector<ScriptCommand>& c = script.commands;

    EXPECT_EQ(c[0].verb, Verb::Wait);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_FLOAT_EQ(c[0].seconds, 1.5f);

    EXPECT_EQ(c[1].verb, Verb::Tap);
    EXPECT_FLOAT_EQ(c[1].point.x, 900.0f);
    EXPECT_FLOAT_EQ(c[1].point.y, 580.0f);
    EXPECT_EQ(c[1].point.borderX, BORDER_RIGHT);
    EXPECT_EQ(c[1].point.borderY, BORDER_TOP);

    EXPECT_EQ(c[2].verb, Verb::Drag);
    EXPECT_FLOAT_EQ(c[2].to.x, 30.5f);
    EXPECT_FLOAT_EQ(c[2].to.y, -40.0f);
    EXPECT_EQ(c[2].point.borderX, BORDER_NONE) << "no flags: a design point";
    EXPECT_EQ(c[2].to.borderY, BORDER_NONE);
    EXPECT_FLOAT_EQ(c[2].seconds, kDefaultDragSeconds);

    // Each end of a drag has its own pair of flags: "1 2 left bottom" fills `point`, "3 4 none
    // none" fills `to`, and the number left over, 0.25, is the duration.
    EXPECT_EQ(c[3].point.borderX, BORDER_LEFT);
    EXPECT_EQ(c[3].point.borderY, BORDER_BOTTOM);
    EXPECT_FLOAT_EQ(c[3].to.x, 3.0f);
    EXPECT_EQ(c[3].to.borderX, BORDER_NONE);
    EXPECT_FLOAT_EQ(c[3].seconds, 0.25f);

    EXPECT_EQ(c[4].verb, Verb::Down);
    EXPECT_EQ(c[4].finger, 1) << "a CR line end is white space";
    EXPECT_EQ(c[5].verb, Verb::Move);
    // Without an id the finger is 0.
    EXPECT_EQ(c[5].finger, 0);
    EXPECT_EQ(c[5].point.borderX, BORDER_RIGHT);
    EXPECT_EQ(c[5].point.borderY, BORDER_NONE);
    EXPECT_EQ(c[6].verb, Verb::Up);
    EXPECT_EQ(c[6].point.borderY, BORDER_TOP);

    EXPECT_EQ(c[7].verb, Verb::Back);
    EXPECT_EQ(c[8].verb, Verb::Expect);
    EXPECT_EQ(c[8].text, "HomeScene");
    EXPECT_EQ(c[9].verb, Verb::ExpectText);
    // The spaces before the text and those before the # are dropped along with the comment.
    EXPECT_EQ(c[9].text, "Are you sure   you want to quit?") << "the rest of the line, inner spaces kept";
    EXPECT_EQ(c[10].verb, Verb::Shot);
    EXPECT_EQ(c[10].text, "frames/home.png");
    EXPECT_EQ(c[10].line, 13);
}

TEST(PlayScript, RefusesTheFirstBadLineWithItsNumber)
{
    struct Case {
        const char* line;
        const char* message;
    };
    // Flags are read in x, y order, which explains some of the messages. In "top right", `top` is
    // no x flag, so the point ends after 200 and `top` is left over; in "left left" the first word
    // is accepted, so the second is judged as a y flag. "nan" is refused as not a number, while -1
    // is a number out of range.
    const Case cases[] = {
        {"jump 1 2", "unknown command \"jump\""},
        {"wait", "missing SECONDS"},
        {"wait 2s", "SECONDS is not a number: \"2s\""},
        {"wait -1", "SECONDS must lie between 0 and 3600"},
        {"wait nan", "SECONDS is not a number: \"nan\""},
        {"tap 100", "missing Y"},
        {"tap 100 200 300", "unexpected \"300\" at the end of the line"},
        {"tap 100 200 right", "a point's x flag wants its y flag (top, bottom or none)"},
        {"tap 100 200 top right", "unexpected \"top\" at the end of the line"},
        {"tap 100 200 left left", "\"left\" is not a y flag (top, bottom or none)"},
        {"drag 1 2 3", "missing Y2"},
        {"drag 1 2 3 4 fast", "SECONDS is not a number: \"fast\""},
        {"down 1 2 id", "missing the finger after id"},
        {"down 1 2 id 1.5", "the finger must be a whole number from 0 to 9, not \"1.5\""},
        {"up 1 2 finger 1", "unexpected \"finger\" (only id N may follow)"},
        {"back now", "unexpected \"now\" at the end of the line"},
        {"expect", "missing SCENE"},
        {"expect Home Scene", "unexpected \"Scene\" at the end of the line"},
        {"expect-text   # only a comment", "missing TEXT"},
        {"shot", "missing FILE.png"},
        {"shot home.jpg", "a shot is written as PNG: the file must end in .png"},
    };
    for (const Case& c : cases) {
        // A fresh script and error for each row keep one case's result out of the next.
        PlayScript script;
        std::string error;
        // Two good lines and a comment before, a good line after: the number is the bad line's.
        const std::string text = "wait 1\n# comment\n\ntap 1 2\n" + std::string(c.line) + "\nwait 1\n";
        EXPECT_FALSE(parsePlayScript(text, script, error)) << c.line;
        EXPECT_EQ(error, "script: 5: " + std::string(c.message)) << c.line;
    }
}

TEST(PlayScript, AFileThatCannotBeReadIsNamed)
{
    PlayScript script;
    std::string error;
    EXPECT_FALSE(loadPlayScript(BBQ_BINARY_DIR "/no-such-script.txt", script, error));
    EXPECT_EQ(error, "script: cannot read " BBQ_BINARY_DIR "/no-such-script.txt");
    // Cleared so that the next message can only come from the second call.
    error.clear();
    // On Linux a folder can be opened for reading and fails only when it is read, so a successful
    // open does not prove that there is a script.
    EXPECT_FALSE(loadPlayScript(BBQ_BINARY_DIR, script, error)) << "a folder is no script";
    EXPECT_EQ(error, "script: cannot read " BBQ_BINARY_DIR);
}

}  // namespace
