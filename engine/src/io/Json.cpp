// The JSON reader: recursive descent over the bytes with a depth limit, reporting the first error
// with its line and column. Numbers are parsed with from_chars, so the locale never matters.
// RapidJSON builds the same tree faster (bench/json.cpp), but Debian's version refuses a number
// beyond a double's range ("1e400", which this reader reads as infinity) and lets a lone low
// surrogate escape through as invalid UTF-8, so the reader stays hand-written.
#include "engine/io/Json.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {

constexpr int kMaxDepth = 256;

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    bool parseDocument(Value& out)
    {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
        skipBlanks();
        if (!parseValue(out, 0)) return false;
        skipBlanks();
        if (pos_ != text_.size()) return fail("unexpected text after the value");
        return true;
    }

    const std::string& error() const { return error_; }
    // 1-based line and column of the error (columns count bytes).
    std::pair<int, int> errorPosition() const
    {
        int line = 1;
        std::size_t lineStart = 0;
        for (std::size_t i = 0; i < errorAt_ && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
        }
        return {line, static_cast<int>(errorAt_ - lineStart) + 1};
    }

private:
    bool fail(const char* why)
    {
        error_ = why;
        errorAt_ = pos_;
        return false;
    }

    bool atEnd() const { return pos_ >= text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }

    void skipBlanks()
    {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) ++pos_;
    }

    bool consumeWord(std::string_view word)
    {
        if (text_.substr(pos_, word.size()) != word) return fail("unknown word");
        pos_ += word.size();
        return true;
    }

    bool parseValue(Value& out, int depth)
    {
        if (depth >= kMaxDepth) return fail("nested too deeply");
        switch (peek()) {
            case '{':
                return parseObject(out, depth);
            case '[':
                return parseArray(out, depth);
            case '"': {
                std::string text;
                if (!parseString(text)) return false;
                out = Value(std::move(text));
                return true;
            }
            case 't':
                out = Value(true);
                return consumeWord("true");
            case 'f':
                out = Value(false);
                return consumeWord("false");
            case 'n':
                out = Value();
                return consumeWord("null");
            case '\0':
                if (atEnd()) return fail("unexpected end of text");
                return fail("unexpected character");
            default:
                if (peek() == '-' || (peek() >= '0' && peek() <= '9')) return parseNumber(out);
                return fail("unexpected character");
        }
    }

    bool parseObject(Value& out, int depth)
    {
        ++pos_;
        ValueMap map;
        skipBlanks();
        if (peek() == '}') {
            ++pos_;
            out = Value(std::move(map));
            return true;
        }
        while (true) {
            skipBlanks();
            if (peek() != '"') return fail("expected a key string");
            std::string key;
            if (!parseString(key)) return false;
            skipBlanks();
            if (peek() != ':') return fail("expected ':'");
            ++pos_;
            skipBlanks();
            Value item;
            if (!parseValue(item, depth + 1)) return false;
            map.insert_or_assign(std::move(key), std::move(item));
            skipBlanks();
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            if (peek() == '}') {
                ++pos_;
                out = Value(std::move(map));
                return true;
            }
            return fail("expected ',' or '}'");
        }
    }

    bool parseArray(Value& out, int depth)
    {
        ++pos_;
        ValueVector vector;
        skipBlanks();
        if (peek() == ']') {
            ++pos_;
            out = Value(std::move(vector));
            return true;
        }
        while (true) {
            skipBlanks();
            Value item;
            if (!parseValue(item, depth + 1)) return false;
            vector.push_back(std::move(item));
            skipBlanks();
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            if (peek() == ']') {
                ++pos_;
                out = Value(std::move(vector));
                return true;
            }
            return fail("expected ',' or ']'");
        }
    }

    bool parseHex4(uint32_t& out)
    {
        if (pos_ + 4 > text_.size()) return fail("short \\u escape");
        out = 0;
        for (int i = 0; i < 4; ++i) {
            char c = text_[pos_];
            uint32_t digit;
            if (c >= '0' && c <= '9') {
                digit = static_cast<uint32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                digit = static_cast<uint32_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                digit = static_cast<uint32_t>(c - 'A' + 10);
            } else {
                return fail("bad hex digit in \\u escape");
            }
            out = out * 16 + digit;
            ++pos_;
        }
        return true;
    }

    static void appendUtf8(std::string& out, uint32_t code)
    {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    bool parseUnicodeEscape(std::string& out)
    {
        std::size_t escapeStart = pos_ - 2;  // the backslash
        uint32_t code;
        if (!parseHex4(code)) return false;
        if (code >= 0xDC00 && code <= 0xDFFF) {
            pos_ = escapeStart;
            return fail("lone low surrogate");
        }
        if (code >= 0xD800 && code <= 0xDBFF) {
            uint32_t low;
            if (text_.substr(pos_, 2) != "\\u") {
                pos_ = escapeStart;
                return fail("high surrogate without its low half");
            }
            pos_ += 2;
            if (!parseHex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) {
                pos_ = escapeStart;
                return fail("high surrogate without its low half");
            }
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, code);
        return true;
    }

    bool parseString(std::string& out)
    {
        ++pos_;  // the opening quote
        while (true) {
            if (atEnd()) return fail("unterminated string");
            char c = text_[pos_];
            if (c == '"') {
                ++pos_;
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20) return fail("control character in a string");
            if (c != '\\') {
                out += c;
                ++pos_;
                continue;
            }
            ++pos_;
            if (atEnd()) return fail("unterminated string");
            char escape = text_[pos_++];
            switch (escape) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u':
                    if (!parseUnicodeEscape(out)) return false;
                    break;
                default:
                    --pos_;
                    return fail("unknown escape");
            }
        }
    }

    bool isDigit(std::size_t at) const { return at < text_.size() && text_[at] >= '0' && text_[at] <= '9'; }

    // Checks the JSON grammar first (from_chars alone would take "01", "1." or ".5").
    bool parseNumber(Value& out)
    {
        std::size_t start = pos_;
        std::size_t at = pos_;
        bool integral = true;
        if (text_[at] == '-') ++at;
        if (!isDigit(at)) {
            pos_ = at;
            return fail("bad number");
        }
        if (text_[at] == '0') {
            ++at;
            if (isDigit(at)) {
                pos_ = at;
                return fail("leading zero in a number");
            }
        } else {
            while (isDigit(at)) ++at;
        }
        if (at < text_.size() && text_[at] == '.') {
            integral = false;
            ++at;
            if (!isDigit(at)) {
                pos_ = at;
                return fail("digit expected after '.'");
            }
            while (isDigit(at)) ++at;
        }
        if (at < text_.size() && (text_[at] == 'e' || text_[at] == 'E')) {
            integral = false;
            ++at;
            if (at < text_.size() && (text_[at] == '+' || text_[at] == '-')) ++at;
            if (!isDigit(at)) {
                pos_ = at;
                return fail("digit expected in the exponent");
            }
            while (isDigit(at)) ++at;
        }
        const char* first = text_.data() + start;
        const char* last = text_.data() + at;
        pos_ = at;
        if (integral) {
            long long number = 0;
            auto [end, status] = std::from_chars(first, last, number);
            if (status == std::errc() && end == last && number >= INT_MIN && number <= INT_MAX) {
                out = Value(static_cast<int>(number));
                return true;
            }
        }
        double number = 0;
        auto [end, status] = std::from_chars(first, last, number);
        // Out of range: from_chars leaves the value alone, so give the overflow its infinity.
        if (status == std::errc::result_out_of_range) {
            bool tiny = false;
            for (const char* p = first; p != last; ++p) {
                if (*p == 'e' || *p == 'E') tiny = p + 1 != last && p[1] == '-';
            }
            number = tiny ? 0.0 : (*first == '-' ? -HUGE_VAL : HUGE_VAL);
        } else if (status != std::errc() || end != last) {
            pos_ = start;
            return fail("bad number");
        }
        out = Value(number);
        return true;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string error_;
    std::size_t errorAt_ = 0;
};

}  // namespace

Value parseJson(std::string_view text, const std::string& source)
{
    Parser parser(text);
    Value result;
    if (!parser.parseDocument(result)) {
        auto [line, column] = parser.errorPosition();
        log("json: malformed %s at line %d, column %d: %s", source.c_str(), line, column, parser.error().c_str());
        return Value();
    }
    return result;
}

Value readJsonFile(const std::string& filename)
{
    std::string path = FileUtils::getInstance()->fullPathForFilename(filename);
    if (path.empty()) {
        log("json: missing %s", filename.c_str());
        return Value();
    }
    return parseJson(FileUtils::getInstance()->getStringFromFile(path), filename);
}

}  // namespace engine
