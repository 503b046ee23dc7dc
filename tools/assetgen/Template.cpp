// Expands SVG templates: parameters, fallbacks and includes, with a depth limit against include loops.
#include "Template.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace assetgen {
namespace {

// {{= expression}}: numbers, parameters, + - * / and parentheses, for sizes derived from w and h.
class Arithmetic {
public:
    Arithmetic(const std::string& text, const Params& params) : text_(text), params_(params) {}

    bool evaluate(double& value, std::string& error)
    {
        value = sum();
        skipSpaces();
        // Anything left over is a fault: "2 3" stops before the 3.
        if (error_.empty() && pos_ != text_.size()) error_ = "unexpected '" + text_.substr(pos_) + "'";
        error = error_;
        return error_.empty();
    }

private:
    void skipSpaces()
    {
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    }
    double sum()
    {
        double value = product();
        for (skipSpaces(); pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-'); skipSpaces()) {
            char op = text_[pos_++];
            double rhs = product();
            // Applied from left to right, so 10-4-3 gives 3.
            value = op == '+' ? value + rhs : value - rhs;
        }
        return value;
    }
    double product()
    {
        double value = factor();
        for (skipSpaces(); pos_ < text_.size() && (text_[pos_] == '*' || text_[pos_] == '/'); skipSpaces()) {
            char op = text_[pos_++];
            double rhs = factor();
            if (op == '/' && rhs == 0) error_ = "division by zero";
            // A zero divisor gives 0, so parsing can go on to the end, where the noted error makes
            // evaluate fail.
            value = op == '*' ? value * rhs : (rhs == 0 ? 0 : value / rhs);
        }
        return value;
    }
    double factor()
    {
        skipSpaces();
        if (pos_ >= text_.size()) {
            error_ = "expression ends early";
            return 0;
        }
        char c = text_[pos_];
        if (c == '-') {
            ++pos_;
            // The minus binds to one factor only, so -2+5 gives 3.
            return -factor();
        }
        if (c == '(') {
            ++pos_;
            double value = sum();
            skipSpaces();
            if (pos_ < text_.size() && text_[pos_] == ')')
                ++pos_;
            else
                error_ = "missing )";
            return value;
        }
        size_t start = pos_;
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
            while (pos_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.'))
                ++pos_;
            return std::atof(text_.substr(start, pos_ - start).c_str());
        }
        while (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_'))
            ++pos_;
        std::string name = text_.substr(start, pos_ - start);
        auto found = params_.find(name);
        if (name.empty() || found == params_.end()) {
            error_ = "unknown name '" + (name.empty() ? text_.substr(start) : name) + "' in expression";
            // The unreadable character was not consumed, so jumping to the end stops the callers
            // from parsing on from it.
            if (name.empty()) pos_ = text_.size();
            return 0;
        }
        // atof takes the leading number, so "64px" counts as 64 and a value with no number as 0.
        return std::atof(found->second.c_str());
    }

    std::string text_;
    const Params& params_;
    size_t pos_ = 0;
    std::string error_;
};

// Declared ahead because expandTag and expandText call each other.
bool expandText(const std::string& root, const std::string& text, const Params& params, int depth, Expanded& out,
                std::string& error);

// Expands what stood between one pair of braces and appends it to out: ">" is an include, "=" an
// expression, anything else a parameter. Spaces around a parameter name count as part of it.
bool expandTag(const std::string& root, const std::string& tag, const Params& params, int depth, Expanded& out,
               std::string& error)
{
    if (!tag.empty() && tag[0] == '>') {
        size_t begin = tag.find_first_not_of(' ', 1);
        size_t end = tag.find_last_not_of(' ');
        if (begin == std::string::npos) {
            error = "empty include";
            return false;
        }
        std::string name = tag.substr(begin, end - begin + 1);
        Expanded inner;
        // The name is expanded into a separate result so it stays out of the output: with kind set
        // to fish, "icons/{{kind}}.svg" reads icons/fish.svg.
        if (!expandText(root, name, params, depth + 1, inner, error)) return false;
        std::string body;
        std::string path = root + "/" + inner.text;
        if (!readFile(path, body)) {
            error = "cannot read " + inner.text;
            return false;
        }
        // Each inclusion is recorded, so a file included twice is listed twice.
        out.files.push_back(inner.text);
        return expandText(root, body, params, depth + 1, out, error);
    }
    if (!tag.empty() && tag[0] == '=') {
        double value = 0;
        Arithmetic arithmetic(tag.substr(1), params);
        if (!arithmetic.evaluate(value, error)) return false;
        char text[32];
        // %g keeps six significant digits and drops trailing zeros: 1/3 gives 0.333333 and 12/2
        // gives 6.
        std::snprintf(text, sizeof text, "%g", value);
        out.text += text;
        return true;
    }
    std::string name = tag, fallback;
    bool hasFallback = false;
    // Only the first bar splits, so fallbacks can be chained: "a|{{b|c}}" tries a, then b, then
    // uses c. The flag tells an empty fallback, which is allowed, from none.
    size_t bar = tag.find('|');
    if (bar != std::string::npos) {
        name = tag.substr(0, bar);
        fallback = tag.substr(bar + 1);
        hasFallback = true;
    }
    auto found = params.find(name);
    if (found != params.end()) {
        // The value goes in as it is; braces inside it are not expanded.
        out.text += found->second;
        return true;
    }
    if (hasFallback) return expandText(root, fallback, params, depth + 1, out, error);
    error = "missing parameter '" + name + "'";
    return false;
}

bool expandText(const std::string& root, const std::string& text, const Params& params, int depth, Expanded& out,
                std::string& error)
{
    // Include names, included bodies and fallbacks each add one level, so a file that includes
    // itself ends here.
    if (depth > 12) {
        error = "templates nest too deeply";
        return false;
    }
    size_t i = 0;
    while (i < text.size()) {
        size_t open = text.find("{{", i);
        if (open == std::string::npos) {
            out.text.append(text, i, std::string::npos);
            break;
        }
        out.text.append(text, i, open - i);
        // Find the matching close, allowing one level of nested {{...}} inside an include name.
        size_t scan = open + 2;
        int level = 1;
        while (scan < text.size() && level > 0) {
            if (text.compare(scan, 2, "{{") == 0) {
                ++level;
                scan += 2;
            } else if (text.compare(scan, 2, "}}") == 0) {
                --level;
                scan += 2;
            } else {
                ++scan;
            }
        }
        if (level != 0) {
            error = "unclosed {{";
            return false;
        }
        // scan stands just past the closing braces, so 4 takes off both pairs: "{{ab}}" has open 0
        // and scan 6, leaving 2 characters.
        std::string tag = text.substr(open + 2, scan - open - 4);
        if (!expandTag(root, tag, params, depth, out, error)) return false;
        i = scan;
    }
    return true;
}

}  // namespace

// Reads the bytes unchanged. An empty file is a success with empty text; out is left alone when
// the file can't be opened.
bool readFile(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

// Poses as an include tag, so the top file is read, recorded and expanded just like the ones it
// includes, and its name may hold parameters too.
bool expandTemplate(const std::string& root, const std::string& name, const Params& params, Expanded& out,
                    std::string& error)
{
    out = {};
    return expandTag(root, "> " + name, params, 0, out, error);
}

}  // namespace assetgen
