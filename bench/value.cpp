// Reading numbers out of configuration values, side by side with strtol on the same text (the
// limit): the conversion is on every configuration look-up.
#include <benchmark/benchmark.h>

#include <cstdlib>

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

BENCHMARK_MAIN();
