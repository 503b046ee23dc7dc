// Reading the shipped armature file (loading/NewAnimation.ExportJson of the built asset pack): the
// engine's reader (RapidJSON's SAX reader building a Value tree, numbers through from_chars) against
// RapidJSON's own Document parse of the same bytes, the limit: what our tree and checks cost.
// Times the parse and the tree alone: the file is read into memory once, before the runs.
#include <benchmark/benchmark.h>

#include <rapidjson/document.h>

#include <cstdio>
#include <string>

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

bool parseDocument(const std::string& text)
{
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    benchmark::DoNotOptimize(document);
    return !document.HasParseError();
}

void BM_EngineJson(benchmark::State& state)
{
    const std::string& text = armatureText();
    for (auto _ : state) benchmark::DoNotOptimize(engine::parseJson(text, "NewAnimation.ExportJson"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_EngineJson);

void BM_RapidJsonDocument(benchmark::State& state)
{
    const std::string& text = armatureText();
    for (auto _ : state) benchmark::DoNotOptimize(parseDocument(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_RapidJsonDocument);

}  // namespace

int main(int argc, char** argv)
{
    const std::string& text = armatureText();
    if (text.empty() || engine::parseJson(text, "NewAnimation.ExportJson").isNull() || !parseDocument(text)) {
        std::fprintf(stderr, "json bench: the armature file is missing or does not parse\n");
        return 1;
    }
    bench::compare("json (the shipped armature file: our Value tree against RapidJSON's Document)", "BM_EngineJson",
                   "BM_RapidJsonDocument", 0.0);
    return bench::runWithTable(argc, argv);
}
