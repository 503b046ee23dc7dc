// Reading the shipped armature file (loading/NewAnimation.ExportJson of the built asset pack) into a
// Value tree: the engine's JSON reader beside RapidJSON's SAX reader building the same tree (the
// limit). Times the parse and the tree alone: the file is read into memory once, before the runs.
#include <benchmark/benchmark.h>

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchTable.h"

#include "engine/base/Value.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Json.h"

namespace {

const std::string& armatureText()
{
    static const std::string text = [] {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        return files->getStringFromFile(files->fullPathForFilename("loading/NewAnimation.ExportJson"));
    }();
    return text;
}

// Builds the engine's Value tree from RapidJSON's events, with the reader's rules for numbers.
class ValueBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, ValueBuilder> {
public:
    bool Null() { return add(engine::Value()); }
    bool Bool(bool b) { return add(engine::Value(b)); }
    bool Int(int i) { return add(engine::Value(i)); }
    bool Uint(unsigned u)
    {
        return u <= INT_MAX ? add(engine::Value(static_cast<int>(u))) : add(engine::Value(double(u)));
    }
    bool Int64(int64_t i) { return add(engine::Value(static_cast<double>(i))); }
    bool Uint64(uint64_t u) { return add(engine::Value(static_cast<double>(u))); }
    bool Double(double d) { return add(engine::Value(d)); }
    bool String(const char* s, rapidjson::SizeType length, bool) { return add(engine::Value(std::string(s, length))); }
    bool Key(const char* s, rapidjson::SizeType length, bool)
    {
        open_.back().key.assign(s, length);
        return true;
    }
    bool StartObject() { return start(true); }
    bool EndObject(rapidjson::SizeType) { return end(); }
    bool StartArray() { return start(false); }
    bool EndArray(rapidjson::SizeType) { return end(); }

    engine::Value take() { return std::move(root_); }

private:
    struct Open {
        bool isMap = false;
        engine::ValueMap map;
        engine::ValueVector vector;
        std::string key;
    };

    bool add(engine::Value value)
    {
        if (open_.empty()) {
            root_ = std::move(value);
        } else if (open_.back().isMap) {
            open_.back().map.insert_or_assign(std::move(open_.back().key), std::move(value));
        } else {
            open_.back().vector.push_back(std::move(value));
        }
        return true;
    }
    bool start(bool isMap)
    {
        open_.emplace_back();
        open_.back().isMap = isMap;
        return true;
    }
    bool end()
    {
        Open done = std::move(open_.back());
        open_.pop_back();
        return done.isMap ? add(engine::Value(std::move(done.map))) : add(engine::Value(std::move(done.vector)));
    }

    std::vector<Open> open_;
    engine::Value root_;
};

engine::Value parseWithRapidJson(const std::string& text)
{
    rapidjson::Reader reader;
    rapidjson::StringStream stream(text.c_str());
    ValueBuilder builder;
    if (!reader.Parse(stream, builder)) return engine::Value();
    return builder.take();
}

void BM_EngineJson(benchmark::State& state)
{
    const std::string& text = armatureText();
    for (auto _ : state) benchmark::DoNotOptimize(engine::parseJson(text, "NewAnimation.ExportJson"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_EngineJson);

void BM_RapidJsonIntoValue(benchmark::State& state)
{
    const std::string& text = armatureText();
    for (auto _ : state) benchmark::DoNotOptimize(parseWithRapidJson(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_RapidJsonIntoValue);

}  // namespace

int main(int argc, char** argv)
{
    const std::string& text = armatureText();
    if (text.empty() || engine::parseJson(text, "NewAnimation.ExportJson") != parseWithRapidJson(text)) {
        std::fprintf(stderr, "json bench: the armature file is missing or the two trees differ\n");
        return 1;
    }
    bench::compare("json (the shipped armature file into a Value tree)", "BM_EngineJson", "BM_RapidJsonIntoValue", 0.0);
    return bench::runWithTable(argc, argv);
}
