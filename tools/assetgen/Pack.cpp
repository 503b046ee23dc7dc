// Reads assets/pack.txt: records with axes of values that expand into one job per combination.
#include "Pack.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace assetgen {
namespace {

// One axis of a record. Either setRef is filled, or keys and rows are. Zipped keys advance
// together: a:b=1:x,2:y has the two rows {1, x} and {2, y}, whereas separate items a=1,2 and b=x,y
// combine into four.
struct Item {
    std::vector<std::string> keys;               // one key, or several zipped ones (a:b=1:x,2:y)
    std::vector<std::vector<std::string>> rows;  // each value row holds one value per key
    std::string setRef;                          // "@name" items
};

// The first word is the record's kind. Words still carry the \x01 quote marks, which are dropped
// later by splitOutsideQuotes or substituteBraces. The line is the one where the record begins,
// even if it continues below.
struct Record {
    std::vector<std::string> words;
    int line = 0;
};

// Returns false so that callers can report and give up in a single return statement.
bool fail(int line, const std::string& message)
{
    std::fprintf(stderr, "assetgen: pack.txt:%d: %s\n", line, message.c_str());
    return false;
}

// Splits a logical line into words; "..." keeps spaces and commas as they are.
std::vector<std::string> splitWords(const std::string& line)
{
    std::vector<std::string> words;
    std::string word;
    // Tells whether a word has begun. A quote counts as a beginning, so "" yields a word with an
    // empty value instead of vanishing.
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
            word += '\x01';  // marks a quoted stretch so lists are not split inside it
            continue;
        }
        if (!quoted && (c == ' ' || c == '\t')) {
            if (any) words.push_back(word);
            word.clear();
            any = false;
            continue;
        }
        word += c;
        any = true;
    }
    if (any) words.push_back(word);
    return words;
}

// Removes the quote marks while splitting, so name="a,b",c has the values "a,b" and "c". Empty
// parts are kept, and empty text gives one empty part, so the result always has at least one
// element.
std::vector<std::string> splitOutsideQuotes(const std::string& text, char delimiter)
{
    std::vector<std::string> parts;
    std::string part;
    bool quoted = false;
    for (char c : text) {
        if (c == '\x01') {
            quoted = !quoted;
            continue;
        }
        if (c == delimiter && !quoted) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

// Expands 1..3 to 1, 2, 3 and 3..1 to 3, 2, 1. False is no error: it means the value is not a
// range and should be read as a comma list. Nothing has been added to out in that case. Leading
// zeros are lost, so 01..03 also gives 1, 2, 3.
bool parseRange(const std::string& value, std::vector<std::string>& out)
{
    size_t dots = value.find("..");
    // A quoted value is taken literally, so "1..3" in quotes stays text.
    if (dots == std::string::npos || dots == 0 || value.find('\x01') != std::string::npos) return false;
    try {
        size_t used = 0;
        int from = std::stoi(value.substr(0, dots), &used);
        // stoi stops at the first character that is not a digit, so the count of characters used
        // is checked to turn down values like 1a..3.
        if (used != dots) return false;
        std::string rest = value.substr(dots + 2);
        int to = std::stoi(rest, &used);
        if (used != rest.size()) return false;
        int step = from <= to ? 1 : -1;
        for (int i = from;; i += step) {
            out.push_back(std::to_string(i));
            // Tested before the step, so both ends are included and i never moves past the last
            // value.
            if (i == to) break;
        }
        return true;
    } catch (...) {
        return false;
    }
}

// Only the first '=' separates key from value, so the value may contain more of them. A set name
// is kept unresolved here, because it may hold braces that depend on other items.
bool parseItem(const std::string& word, int line, Item& item)
{
    if (word[0] == '@') {
        item.setRef = word.substr(1);
        return true;
    }
    size_t eq = word.find('=');
    if (eq == std::string::npos || eq == 0) return fail(line, "expected key=value, got '" + word + "'");
    item.keys = splitOutsideQuotes(word.substr(0, eq), ':');
    std::string value = word.substr(eq + 1);
    std::vector<std::string> values;
    if (!parseRange(value, values)) values = splitOutsideQuotes(value, ',');
    for (const std::string& v : values) {
        // With a single key the value is not split, so it may contain colons. With several keys
        // each value must supply exactly one part per key.
        std::vector<std::string> row = item.keys.size() == 1 ? std::vector<std::string>{v} : splitOutsideQuotes(v, ':');
        if (row.size() != item.keys.size()) return fail(line, "value '" + v + "' does not match the keys");
        item.rows.push_back(row);
    }
    return true;
}

// Walks the items depth first and adds one job per combination, with the last item varying
// fastest: a=1,2 b=x,y gives 1x, 1y, 2x, 2y. It refers to readPack's map of sets, so it sees the
// sets defined up to that moment.
class Expander {
public:
    Expander(std::map<std::string, std::vector<Item>>& sets, std::vector<Job>& jobs) : sets_(sets), jobs_(jobs) {}

    bool expand(const Record& record, size_t first, const std::vector<Item>& items, size_t index, Params params)
    {
        // A record without items arrives here at once and yields a single job.
        if (index == items.size()) return emit(record, first, params);
        const Item& item = items[index];
        if (!item.setRef.empty()) {
            std::string name, error;
            // The set name can use parameters bound by items further left, so one record can
            // select a different set for each value.
            if (!substituteBraces(item.setRef, params, name, error)) return fail(record.line, error);
            auto set = sets_.find(name);
            if (set == sets_.end()) return fail(record.line, "no set named '" + name + "'");
            // The set's items take effect right after the reference: [a, @s, b] with s = [c, d]
            // becomes [a, @s, c, d, b], and expansion goes on at c. References inside a set are
            // resolved the same way when they are reached.
            std::vector<Item> spliced(items.begin(), items.begin() + index + 1);
            spliced.insert(spliced.end(), set->second.begin(), set->second.end());
            spliced.insert(spliced.end(), items.begin() + index + 1, items.end());
            return expand(record, first, spliced, index + 1, params);
        }
        for (const auto& row : item.rows) {
            // Each row works on its own copy, so its values do not leak into the next row. If a
            // key occurs again in a later item, the later value replaces the earlier one.
            Params next = params;
            for (size_t k = 0; k < item.keys.size(); ++k) next[item.keys[k]] = row[k];
            if (!expand(record, first, items, index + 1, next)) return false;
        }
        return true;
    }

private:
    // Turns one full combination into a job. Parameter values are resolved against the raw set
    // first, so a value may refer to a key from any item, before or after its own. The fixed words
    // then use the resolved values.
    bool emit(const Record& record, size_t first, const Params& raw)
    {
        std::string error;
        Params params;
        for (const auto& [key, value] : raw) {
            if (!substituteBraces(value, raw, params[key], error)) return fail(record.line, error);
        }
        std::vector<std::string> fixed;
        // Skips the kind. The remaining fixed words are read in order below, and fixedWordCount
        // must match the number that each kind consumes.
        for (size_t i = 1; i < first; ++i) {
            std::string word;
            if (!substituteBraces(record.words[i], params, word, error)) return fail(record.line, error);
            fixed.push_back(word);
        }
        Job job;
        job.line = record.line;
        job.params = params;
        const std::string& kind = record.words[0];
        size_t at = 0;
        if (kind == "picture") {
            job.kind = JobKind::Picture;
        } else if (kind == "frame") {
            job.kind = JobKind::Frame;
        } else if (kind == "sound") {
            job.kind = JobKind::Sound;
        } else {
            job.kind = JobKind::File;
        }
        job.output = fixed[at++];
        if (job.kind == JobKind::Frame) job.frame = fixed[at++];
        job.source = fixed[at++];
        if (job.kind == JobKind::Picture || job.kind == JobKind::Frame) {
            const std::string& size = fixed[at++];
            // Checked after substitution, so a size may be written {s}x{s}, which with s=32 gives
            // 32x32. Both sides must lie between 1 and 4096.
            if (std::sscanf(size.c_str(), "%dx%d", &job.width, &job.height) != 2 || job.width <= 0 || job.height <= 0 ||
                job.width > 4096 || job.height > 4096) {
                return fail(record.line, "bad size '" + size + "'");
            }
            // w, h and path are added after the substitutions above, so they serve templates and
            // not the words of pack.txt. They replace parameters of the same name given in the
            // record.
            job.params["w"] = std::to_string(job.width);
            job.params["h"] = std::to_string(job.height);
        }
        job.params["path"] = job.output;
        jobs_.push_back(std::move(job));
        return true;
    }

    std::map<std::string, std::vector<Item>>& sets_;
    std::vector<Job>& jobs_;
};

// Counts the kind itself, so the result is also the index of the first item. Zero means an unknown
// kind; "set" is handled by readPack before this is called.
size_t fixedWordCount(const std::string& kind)
{
    if (kind == "picture") return 4;  // kind, path, template, size
    if (kind == "frame") return 5;    // kind, sheet, frame, template, size
    if (kind == "sound" || kind == "file") return 3;
    return 0;
}

}  // namespace

bool substituteBraces(const std::string& text, const Params& params, std::string& out, std::string& error)
{
    std::string current = text;
    // Each pass replaces the braces once, and values that contain braces are handled by the next:
    // with n={k}2 and k=a, icon_{n} becomes icon_{k}2 and then icon_a2. The limit of 16 ends the
    // loop for a parameter that refers to itself.
    for (int depth = 0; depth < 16; ++depth) {
        std::string next;
        bool changed = false;
        size_t i = 0;
        while (i < current.size()) {
            size_t open = current.find('{', i);
            if (open == std::string::npos) {
                next += current.substr(i);
                break;
            }
            size_t close = current.find('}', open);
            // An opening brace without a closing one is kept as plain text.
            if (close == std::string::npos) {
                next += current.substr(i);
                break;
            }
            std::string name = current.substr(open + 1, close - open - 1);
            next += current.substr(i, open - i);
            auto found = params.find(name);
            if (found == params.end()) {
                error = "unknown parameter '" + name + "'";
                return false;
            }
            next += found->second;
            changed = true;
            i = close + 1;
        }
        current = next;
        if (!changed) break;
    }
    // Quote marks have done their work by now and must not reach paths or parameters.
    out.clear();
    for (char c : current) {
        if (c != '\x01') out += c;
    }
    return true;
}

// Works in two stages: lines are joined into records, then the records are expanded from top to
// bottom. New jobs are appended to the list, and after a failure it may hold those from earlier
// records.
bool readPack(const std::string& file, std::vector<Job>& jobs)
{
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "assetgen: cannot read %s\n", file.c_str());
        return false;
    }
    std::vector<Record> records;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // A comment starts at a '#' that begins a word (colours such as fill=#ff0000 stay).
        for (size_t hash = line.find('#'); hash != std::string::npos; hash = line.find('#', hash + 1)) {
            if (hash == 0 || line[hash - 1] == ' ' || line[hash - 1] == '\t') {
                line.erase(hash);
                break;
            }
        }
        // An indented line continues the record above it. Blank and comment lines are skipped
        // without ending a record, so they may stand between its parts.
        bool continuation = !line.empty() && (line[0] == ' ' || line[0] == '\t');
        std::vector<std::string> words = splitWords(line);
        if (words.empty()) continue;
        if (continuation && !records.empty()) {
            records.back().words.insert(records.back().words.end(), words.begin(), words.end());
        } else {
            records.push_back({words, number});
        }
    }
    std::map<std::string, std::vector<Item>> sets;
    Expander expander(sets, jobs);
    for (const Record& record : records) {
        const std::string& kind = record.words[0];
        // A set has two fixed words, the kind and its name.
        size_t first = kind == "set" ? 2 : fixedWordCount(kind);
        if (first == 0) return fail(record.line, "unknown record '" + kind + "'");
        if (record.words.size() < first) return fail(record.line, "too few fields");
        std::vector<Item> items;
        for (size_t i = first; i < record.words.size(); ++i) {
            Item item;
            if (!parseItem(record.words[i], record.line, item)) return false;
            items.push_back(item);
        }
        if (kind == "set") {
            // Stored for the records that follow, so a set must be defined above the record that
            // uses it. Defining the name again replaces the items from there on.
            sets[record.words[1]] = items;
            continue;
        }
        if (!expander.expand(record, first, items, 0, {})) return false;
    }
    return true;
}

}  // namespace assetgen
