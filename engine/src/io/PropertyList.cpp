// XML property lists with tinyxml2. Reading is strict about structure (a key needs a value, numbers
// must be numbers, unknown elements are errors) so that a damaged file is reported, not half-read.
#include "io/PropertyList.h"

#include <tinyxml2.h>

#include <charconv>
#include <climits>
#include <cstring>
#include <string>

namespace engine {

namespace {

using tinyxml2::XMLElement;

// Deeper documents are rejected instead of risking the stack on a hostile file.
constexpr int kMaxDepth = 256;

// Gives a view into the caller's characters, so it is valid only as long as they are. Null (an
// element with no text) and text of blanks alone both give an empty view, which the number readers
// refuse.
std::string_view trimmed(const char* text)
{
    std::string_view view = text ? text : "";
    const char* blanks = " \t\r\n";
    std::size_t first = view.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    // For "  42\n" the first kept character is at 2 and the last at 3, so the length is 3 - 2 + 1
    // = 2.
    return view.substr(first, view.find_last_not_of(blanks) - first + 1);
}

// from_chars takes neither a leading '+' nor blanks; plist writers emit both now and then.
std::string_view withoutPlus(std::string_view text)
{
    // "+5" becomes "5". A lone "+" and "+-5" keep their sign so that from_chars still refuses
    // them; stripped, "+-5" would pass as -5.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

// Turns elements into Values by recursive descent. `out` is assigned only once an element has
// proved valid, so a failure leaves the caller's value as it was, and the message set where it
// happened travels up unchanged. The error string is held by reference and must outlive the
// reader.
class Reader {
public:
    explicit Reader(std::string& error) : error_(error) {}

    // Callers pass 1 for the root and each container passes depth + 1 to its children, so 257 is
    // the first depth refused. Names are matched with their case: <Dict> is an unknown element.
    bool read(const XMLElement* element, Value& out, int depth)
    {
        if (depth > kMaxDepth) return fail(element, "nested too deeply");
        const char* name = element->Name();
        if (std::strcmp(name, "dict") == 0) return readDict(element, out, depth);
        if (std::strcmp(name, "array") == 0) return readArray(element, out, depth);
        // Dates and data stay the text they are in the file, neither decoded nor trimmed. GetText
        // is null for <string/>, and a std::string must not be built from null.
        if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 || std::strcmp(name, "data") == 0) {
            const char* text = element->GetText();
            out = Value(std::string(text ? text : ""));
            return true;
        }
        if (std::strcmp(name, "integer") == 0) return readInteger(element, out);
        if (std::strcmp(name, "real") == 0) return readReal(element, out);
        if (std::strcmp(name, "true") == 0) {
            out = Value(true);
            return true;
        }
        if (std::strcmp(name, "false") == 0) {
            out = Value(false);
            return true;
        }
        return fail(element, std::string("unknown element <") + name + ">");
    }

    // The result is false in every case, so a caller can report and give up in one statement. The
    // element passed decides which line the message names.
    bool fail(const XMLElement* element, const std::string& why)
    {
        error_ = why + " at line " + std::to_string(element->GetLineNum());
        return false;
    }

private:
    bool readDict(const XMLElement* element, Value& out, int depth)
    {
        ValueMap map;
        // Each pass uses up two siblings: `key = value` at the end steps onto the value, and the
        // loop's own step then reaches the next key.
        for (const XMLElement* key = element->FirstChildElement(); key; key = key->NextSiblingElement()) {
            if (std::strcmp(key->Name(), "key") != 0) return fail(key, "expected <key> in <dict>");
            const XMLElement* value = key->NextSiblingElement();
            if (!value) return fail(key, "key without a value");
            const char* keyText = key->GetText();
            Value item;
            // One bad value at any depth fails the whole dict. A key followed directly by another
            // key fails here too, because the second <key> is read as the value and is an unknown
            // element.
            if (!read(value, item, depth + 1)) return false;
            // A repeated key keeps its last value, and a key without text is stored under the
            // empty string.
            map.insert_or_assign(keyText ? keyText : "", std::move(item));
            key = value;
        }
        out = Value(std::move(map));
        return true;
    }

    bool readArray(const XMLElement* element, Value& out, int depth)
    {
        ValueVector vector;
        for (const XMLElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
            Value item;
            if (!read(child, item, depth + 1)) return false;
            vector.push_back(std::move(item));
        }
        out = Value(std::move(vector));
        return true;
    }

    bool readInteger(const XMLElement* element, Value& out)
    {
        std::string_view text = withoutPlus(trimmed(element->GetText()));
        long long number = 0;
        auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), number);
        // from_chars stops quietly at the first character it cannot use: "12x" gives 12 with no
        // error, and only the comparison with the end of the text refuses it.
        if (status == std::errc() && end == text.data() + text.size() && !text.empty()) {
            if (number >= INT_MIN && number <= INT_MAX) {
                out = Value(static_cast<int>(number));
            } else {
                // 3000000000 does not fit an int and becomes the double 3e9. Above 2^53
                // neighbouring integers can round to the same double.
                out = Value(static_cast<double>(number));
            }
            return true;
        }
        // Too long for 64 bits but still a well-formed integer: keep its magnitude.
        if (status == std::errc::result_out_of_range) return readReal(element, out);
        return fail(element, "bad integer \"" + std::string(text) + "\"");
    }

    // Also serves integers too long for readInteger. It parses the element's text afresh, so stray
    // characters after the digits are still refused. A value outside double's range, such as
    // 1e400, is an error.
    bool readReal(const XMLElement* element, Value& out)
    {
        std::string_view text = withoutPlus(trimmed(element->GetText()));
        double number = 0;
        auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (status != std::errc() || end != text.data() + text.size() || text.empty()) {
            return fail(element, "bad number \"" + std::string(text) + "\"");
        }
        out = Value(number);
        return true;
    }

    std::string& error_;
};

// A reader normalises a carriage return to a line feed, and drops text that is only blanks: such
// characters are written as character references, so every string comes back as it was written.
class PlistPrinter : public tinyxml2::XMLPrinter {
public:
    // Write sends characters out raw, without the escaping PushText does, so whatever a parser
    // would misread has to be replaced here first.
    void pushExactText(const std::string& text)
    {
        PushText("");  // seals the open element and keeps the closing tag on the same line
        // The blanks as the reader sees them: isspace's, vertical tab and form feed included.
        const bool onlyBlanks = text.find_first_not_of(" \t\n\r\v\f") == std::string::npos;
        std::string out;
        out.reserve(text.size());
        for (char c : text) {
            switch (c) {
                // Without this the text "&lt;" would come back as "<"; written as "&amp;lt;" it
                // comes back as the same four characters.
                case '&':
                    out += "&amp;";
                    break;
                case '<':
                    out += "&lt;";
                    break;
                case '>':
                    out += "&gt;";
                    break;
                case '\r':
                    out += "&#13;";
                    break;
                case ' ':
                case '\t':
                case '\n':
                case '\v':
                case '\f':
                    // Blanks next to other characters survive parsing, so "a b" is written
                    // unchanged, while " \n" becomes "&#32;&#10;".
                    if (onlyBlanks) {
                        out += "&#" + std::to_string(static_cast<int>(c)) + ";";
                    } else {
                        out += c;
                    }
                    break;
                default:
                    out += c;
            }
        }
        Write(out.data(), out.size());
    }
};

void writeNumber(tinyxml2::XMLPrinter& printer, const char* element, auto number)
{
    // to_chars adds no terminator and PushText needs one, so the last byte is kept out of its
    // range.
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back to the same number of
    // that type. A float must therefore arrive as a float: 0.1f gives "0.1", but widened to double
    // it would give "0.10000000149011612".
    auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, number);
    *result.ptr = '\0';
    printer.OpenElement(element);
    printer.PushText(buffer);
    printer.CloseElement();
}

// Recurses through arrays and dicts, leaving each OpenElement matched by a CloseElement. A new
// Value type needs a case here: without one nothing is written, and in a dict its key would be
// left without a value.
void writeValue(PlistPrinter& printer, const Value& value)
{
    switch (value.getType()) {
        // There is no element for "no value", so it is written as an empty string and reads back
        // as a string.
        case Value::Type::NONE:
            printer.OpenElement("string");
            printer.CloseElement();
            break;
        case Value::Type::BOOLEAN:
            printer.OpenElement(value.asBool() ? "true" : "false");
            printer.CloseElement();
            break;
        case Value::Type::INTEGER:
            writeNumber(printer, "integer", value.asInt());
            break;
        // Float and double share <real>, so a float reads back as a double.
        case Value::Type::FLOAT:
            writeNumber(printer, "real", value.asFloat());
            break;
        case Value::Type::DOUBLE:
            writeNumber(printer, "real", value.asDouble());
            break;
        case Value::Type::STRING:
            printer.OpenElement("string");
            printer.pushExactText(value.asString());
            printer.CloseElement();
            break;
        case Value::Type::VECTOR:
            printer.OpenElement("array");
            for (const Value& item : value.asValueVector()) writeValue(printer, item);
            printer.CloseElement();
            break;
        case Value::Type::MAP:
            printer.OpenElement("dict");
            for (const auto& [key, item] : value.asValueMap()) {
                printer.OpenElement("key");
                printer.pushExactText(key);
                printer.CloseElement();
                writeValue(printer, item);
            }
            printer.CloseElement();
            break;
    }
}

// The element that holds the document's value: a bare <dict>/<array> is accepted as well as the
// usual <plist> wrapper. Null (and why in `error`) when there is none.
const XMLElement* rootValue(tinyxml2::XMLDocument& document, std::string_view text, Reader& reader, std::string& error)
{
    // The length is passed because a string_view need not end in a null. The elements found belong
    // to `document`, which the caller must keep alive while it uses the result.
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        error = std::string(document.ErrorName()) + " at line " + std::to_string(document.ErrorLineNum());
        return nullptr;
    }
    const XMLElement* top = document.RootElement();
    if (!top) {
        error = "no root element";
        return nullptr;
    }
    if (std::strcmp(top->Name(), "plist") != 0) return top;
    const XMLElement* content = top->FirstChildElement();
    if (!content) {
        reader.fail(top, "empty <plist>");
        return nullptr;
    }
    if (content->NextSiblingElement()) {
        reader.fail(content->NextSiblingElement(), "second root value");
        return nullptr;
    }
    return content;
}

}  // namespace

// On failure `root` keeps its former value.
bool parsePropertyList(std::string_view text, Value& root, std::string& error)
{
    tinyxml2::XMLDocument document;
    Reader reader(error);
    const XMLElement* content = rootValue(document, text, reader, error);
    return content && reader.read(content, root, 1);
}

// `entries` and `skipped` are added to, not cleared, and an entry read here replaces one already
// stored under its key. True may come with a filled `error`, which then tells of the last entry
// left out.
bool parsePropertyListEntries(std::string_view text, ValueMap& entries, std::vector<std::string>& skipped,
                              std::string& error)
{
    tinyxml2::XMLDocument document;
    Reader reader(error);
    const XMLElement* content = rootValue(document, text, reader, error);
    if (!content) return false;
    if (std::strcmp(content->Name(), "dict") != 0) return reader.fail(content, "the root is not a dict");
    for (const XMLElement* key = content->FirstChildElement(); key; key = key->NextSiblingElement()) {
        if (std::strcmp(key->Name(), "key") != 0) {
            reader.fail(key, "expected <key> in <dict>");
            skipped.push_back(std::string("<") + key->Name() + ">");
            // Moves on by a single element, so reading picks up again at the next <key>.
            continue;
        }
        const char* keyText = key->GetText();
        const XMLElement* value = key->NextSiblingElement();
        // For <key>a</key><key>b</key><integer>1</integer> only "a" is skipped: `key` is not moved
        // past the second <key>, so the next pass reads b = 1.
        if (!value || std::strcmp(value->Name(), "key") == 0) {
            reader.fail(key, "key without a value");
            skipped.push_back(keyText ? keyText : "");
            continue;
        }
        Value item;
        std::string why;
        Reader itemReader(why);
        // The root dict counts as depth 1, so its values start at 2, the same limit
        // parsePropertyList applies. A fault deep inside a value drops that whole entry.
        if (itemReader.read(value, item, 2)) {
            entries.insert_or_assign(keyText ? keyText : "", std::move(item));
        } else {
            error = why;
            skipped.push_back(keyText ? keyText : "");
        }
        key = value;
    }
    return true;
}

std::string formatPropertyList(const Value& root)
{
    PlistPrinter printer;
    printer.PushDeclaration("xml version=\"1.0\" encoding=\"UTF-8\"");
    printer.OpenElement("plist");
    // Attributes can be added only while the start tag is open, so this has to come before
    // writeValue.
    printer.PushAttribute("version", "1.0");
    writeValue(printer, root);
    printer.CloseElement();
    // CStrSize counts the terminating null, which must not end up in the string.
    return std::string(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
}

}  // namespace engine
