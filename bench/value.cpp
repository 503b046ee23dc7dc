// Reading numbers out of configuration values, side by side with strtol on the same text (the
// limit): the conversion is on every configuration look-up. Left out: finding the value in its
// dictionary (a map look-up the limit would pay too).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "BenchTable.h"

#include "engine/base/Value.h"

namespace {

void BM_ValueAsInt(benchmark::State& state)
{
    engine::Value v("123456");
    for (auto _ : state) benchmark::DoNotOptimize(v.asInt());
}
BENCHMARK(BM_ValueAsInt);

void BM_Strtol(benchmark::State& state)
{
    std::string text = "123456";
    for (auto _ : state) benchmark::DoNotOptimize(std::strtol(text.c_str(), nullptr, 10));
}
BENCHMARK(BM_Strtol);

}  // namespace

int main(int argc, char** argv)
{
    bench::compare("value (a number read from text)", "BM_ValueAsInt", "BM_Strtol", 0.0);
    return bench::runWithTable(argc, argv);
}
