// The play-script parser: words split at white space, numbers read whole (a trailing letter is an
// error, not ignored), every fault reported with its line number.
#include "PlayScript.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Longer waits are surely a typing error, and would overflow a frame count.
constexpr float kMaxSeconds = 3600.0f;
// The message in finger() spells this range out, as the one in seconds() does for its limit;
// change them together.
constexpr int kMaxFinger = 9;

// Hands out the words of one line from left to right. A read that fails records its error and
// answers false, so reads can be chained with && and stop at the first fault. peek() needs an
// atEnd() check before it, while take() answers an empty word at the end.
class LineReader {
public:
    LineReader(const std::string& line, int number) : number_(number)
    {
        std::istringstream words(line);
        std::string word;
        while (words >> word) words_.push_back(word);
        // The raw line is kept because splitting loses the spacing inside a label text or a file
        // name.
        rest_ = line;
    }

    bool atEnd() const { return next_ >= words_.size(); }
    const std::string& peek() const { return words_[next_]; }
    std::string take() { return atEnd() ? std::string() : words_[next_++]; }
    // Everything after the first word, without the white space around it.
    std::string restAfterVerb() const
    {
        // In "  shot  my pic.png " the verb starts at 2, the gap after it at 6 and the argument at
        // 8, which gives "my pic.png". A verb on its own, with or without blanks after it, gives
        // "".
        std::size_t start = rest_.find_first_not_of(" \t");
        start = rest_.find_first_of(" \t", start);
        if (start == std::string::npos) return "";
        start = rest_.find_first_not_of(" \t", start);
        if (start == std::string::npos) return "";
        std::size_t end = rest_.find_last_not_of(" \t");
        return rest_.substr(start, end - start + 1);
    }

    bool fail(const std::string& what)
    {
        // The first message stays, whatever else fails on the line afterwards.
        if (error_.empty()) error_ = "script: " + std::to_string(number_) + ": " + what;
        return false;
    }
    const std::string& error() const { return error_; }

    bool number(float& value, const char* name)
    {
        if (atEnd()) return fail("missing " + std::string(name));
        std::string word = take();
        char* end = nullptr;
        // strtof does not reset errno on success, so a stale ERANGE would refuse a good number.
        // "1.5s" is refused because reading stops at the s, "1e99" as out of range, and "inf" and
        // "nan" as not finite.
        errno = 0;
        value = std::strtof(word.c_str(), &end);
        if (end == word.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(value)) {
            return fail(std::string(name) + " is not a number: \"" + word + "\"");
        }
        return true;
    }
    bool seconds(float& value)
    {
        if (!number(value, "SECONDS")) return false;
        // Both limits are allowed. NaN would slip through these comparisons, but number() has
        // already refused it.
        if (value < 0.0f || value > kMaxSeconds) return fail("SECONDS must lie between 0 and 3600");
        return true;
    }
    // X Y, then optionally the x flag and the y flag (both or neither).
    bool point(ScriptPoint& point, const char* x, const char* y)
    {
        if (!number(point.x, x) || !number(point.y, y)) return false;
        if (atEnd()) return true;
        // The word is looked at before it is taken, because it may belong to the next read: in
        // "drag 10 20 300 20" the 300 is no x flag and starts the second point.
        int borderX = flag(peek(), true);
        if (borderX == 0) return true;
        take();
        if (atEnd()) return fail("a point's x flag wants its y flag (top, bottom or none)");
        std::string word = take();
        int borderY = flag(word, false);
        if (borderY == 0) return fail("\"" + word + "\" is not a y flag (top, bottom or none)");
        point.borderX = borderX;
        point.borderY = borderY;
        return true;
    }
    bool finger(int& finger)
    {
        if (atEnd()) return true;
        // take() has already moved on, so the refused word sits one place back.
        if (take() != "id") return fail("unexpected \"" + words_[next_ - 1] + "\" (only id N may follow)");
        if (atEnd()) return fail("missing the finger after id");
        std::string word = take();
        char* end = nullptr;
        // Overflow needs no check of errno: strtol then answers its largest or smallest value, and
        // the range test refuses both.
        long value = std::strtol(word.c_str(), &end, 10);
        if (end == word.c_str() || *end != '\0' || value < 0 || value > kMaxFinger) {
            return fail("the finger must be a whole number from 0 to 9, not \"" + word + "\"");
        }
        finger = static_cast<int>(value);
        return true;
    }
    bool done()
    {
        if (atEnd()) return true;
        return fail("unexpected \"" + peek() + "\" at the end of the line");
    }

private:
    static int flag(const std::string& word, bool forX)
    {
        // 0 means that the word is no flag, so the BORDER_ constants must all differ from 0,
        // BORDER_NONE included.
        if (word == "none") return BORDER_NONE;
        if (forX) return word == "left" ? BORDER_LEFT : word == "right" ? BORDER_RIGHT : 0;
        return word == "top" ? BORDER_TOP : word == "bottom" ? BORDER_BOTTOM : 0;
    }

    int number_;
    std::vector<std::string> words_;
    std::size_t next_ = 0;
    std::string rest_;
    std::string error_;
};

bool parseLine(LineReader& reader, ScriptCommand& command)
{
    using Verb = ScriptCommand::Verb;
    // Each verb reads its operands in order and then calls done() to refuse leftovers. The texts
    // of expect-text and shot run to the end of the line, so those two have nothing left to check.
    const std::string verb = reader.take();
    if (verb == "wait") {
        command.verb = Verb::Wait;
        return reader.seconds(command.seconds) && reader.done();
    }
    if (verb == "tap") {
        command.verb = Verb::Tap;
        return reader.point(command.point, "X", "Y") && reader.done();
    }
    if (verb == "drag") {
        command.verb = Verb::Drag;
        command.seconds = kDefaultDragSeconds;
        if (!reader.point(command.point, "X1", "Y1") || !reader.point(command.to, "X2", "Y2")) return false;
        // In "drag 0 0 100 0 2" the 2 is no x flag, so point() leaves it and it replaces the
        // default duration set above.
        if (!reader.atEnd() && !reader.seconds(command.seconds)) return false;
        return reader.done();
    }
    if (verb == "down" || verb == "move" || verb == "up") {
        command.verb = verb == "down" ? Verb::Down : verb == "move" ? Verb::Move : Verb::Up;
        return reader.point(command.point, "X", "Y") && reader.finger(command.finger) && reader.done();
    }
    if (verb == "back") {
        command.verb = Verb::Back;
        return reader.done();
    }
    if (verb == "expect") {
        command.verb = Verb::Expect;
        if (reader.atEnd()) return reader.fail("missing SCENE");
        command.text = reader.take();
        return reader.done();
    }
    if (verb == "expect-text") {
        command.verb = Verb::ExpectText;
        command.text = reader.restAfterVerb();
        return !command.text.empty() || reader.fail("missing TEXT");
    }
    if (verb == "shot") {
        command.verb = Verb::Shot;
        command.text = reader.restAfterVerb();
        if (command.text.empty()) return reader.fail("missing FILE.png");
        const std::string suffix = ".png";
        // The size test refuses a bare ".png" and keeps the subtraction after it from wrapping
        // below zero. Case counts, so "a.PNG" is refused.
        if (command.text.size() <= suffix.size() ||
            command.text.compare(command.text.size() - suffix.size(), suffix.size(), suffix) != 0) {
            return reader.fail("a shot is written as PNG: the file must end in .png");
        }
        return true;
    }
    return reader.fail("unknown command \"" + verb + "\"");
}

}  // namespace

bool parsePlayScript(const std::string& text, PlayScript& script, std::string& error)
{
    // After an error the script still holds the commands from the lines before the faulty one, so
    // use it only when the result is true.
    script.commands.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // The cut comes before any parsing, so neither a label text nor a file name can contain a
        // #.
        line = line.substr(0, line.find('#'));
        // Splitting into words would skip the carriage return of a Windows line ending, but
        // restAfterVerb() would keep it at the end of the text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        LineReader reader(line, number);
        if (reader.atEnd()) continue;
        ScriptCommand command;
        command.line = number;
        if (!parseLine(reader, command)) {
            error = reader.error();
            return false;
        }
        script.commands.push_back(command);
    }
    return true;
}

bool loadPlayScript(const std::string& path, PlayScript& script, std::string& error)
{
    // A folder opens as a stream on Linux and reads as empty: refuse it by name.
    std::error_code ignored;
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    // For an empty file this insertion marks the string stream as failed, not the file, so an
    // empty file loads as a script without commands.
    if (file) text << file.rdbuf();
    if (!file || file.bad() || std::filesystem::is_directory(path, ignored)) {
        error = "script: cannot read " + path;
        return false;
    }
    return parsePlayScript(text.str(), script, error);
}
