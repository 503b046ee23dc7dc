// The bench programs' common ending: the console report, then a table in Markdown that sets each
// engine run beside its limit (wall and main-thread CPU time per iteration, and their ratios), and
// lines that follow one counter across the sizes of a run. Medians are taken when the runs were
// repeated (--benchmark_repetitions=N; add --benchmark_enable_random_interleaving=true on a busy
// machine so both sides of a pair meet the same load). tools/bench.sh gathers the tables.
#pragma once

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

// An engine run beside the run that does the same job by hand; `goal` is the ratio to stay within.
struct Comparison {
    std::string label;
    std::string engine;
    std::string limit;
    double goal = 0.0;
};

// One counter of a run family (its runs differ by their argument), shown per argument.
struct Series {
    std::string label;
    std::string family;
    std::string counter;
};

inline std::vector<Comparison>& comparisons()
{
    static std::vector<Comparison> all;
    return all;
}

inline std::vector<Series>& series()
{
    static std::vector<Series> all;
    return all;
}

inline void compare(const std::string& label, const std::string& engine, const std::string& limit, double goal)
{
    comparisons().push_back({label, engine, limit, goal});
}

inline void follow(const std::string& label, const std::string& family, const std::string& counter)
{
    series().push_back({label, family, counter});
}

class TableReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal: in a file, the escape code ending the last console line would
    // start the first table's paragraph and hide it from tools/bench.sh.
    TableReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    struct Result {
        double wallMicroseconds = 0.0;
        double cpuMicroseconds = 0.0;
        std::map<std::string, double> counters;
    };

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            // Single runs, or the medians of repeated ones.
            if (run.run_type == Run::RT_Iteration && run.repetitions > 1) continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            const double perSecond = benchmark::GetTimeUnitMultiplier(run.time_unit);
            Result& result = results_[run.run_name.str()];
            result.wallMicroseconds = run.GetAdjustedRealTime() / perSecond * 1e6;
            result.cpuMicroseconds = run.GetAdjustedCPUTime() / perSecond * 1e6;
            for (const auto& [name, counter] : run.counters) result.counters[name] = counter.value;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        bool header = false;
        for (const Comparison& c : comparisons()) {
            auto engine = results_.find(c.engine), limit = results_.find(c.limit);
            if (engine == results_.end() || limit == results_.end()) continue;
            if (!header) {
                std::printf(
                    "\n| bench | engine wall | limit wall | wall ratio | engine CPU | limit CPU | CPU ratio | goal "
                    "|\n");
                std::printf("|---|---|---|---|---|---|---|---|\n");
                header = true;
            }
            const Result& e = engine->second;
            const Result& l = limit->second;
            char goal[16] = "-";
            if (c.goal > 0.0) std::snprintf(goal, sizeof goal, "%.2fx", c.goal);
            std::printf("| %s | %s | %s | %.2fx | %s | %s | %.2fx | %s |\n", c.label.c_str(),
                        duration(e.wallMicroseconds).c_str(), duration(l.wallMicroseconds).c_str(),
                        ratio(e.wallMicroseconds, l.wallMicroseconds), duration(e.cpuMicroseconds).c_str(),
                        duration(l.cpuMicroseconds).c_str(), ratio(e.cpuMicroseconds, l.cpuMicroseconds), goal);
        }
        for (const Series& s : series()) printSeries(s);
        std::fflush(stdout);
    }

private:
    static double ratio(double a, double b) { return b > 0.0 ? a / b : 0.0; }
    static std::string duration(double microseconds)
    {
        char text[32];
        if (microseconds >= 10000.0) {
            std::snprintf(text, sizeof text, "%.2f ms", microseconds / 1000.0);
        } else if (microseconds >= 1.0) {
            std::snprintf(text, sizeof text, "%.1f us", microseconds);
        } else {
            std::snprintf(text, sizeof text, "%.1f ns", microseconds * 1000.0);
        }
        return text;
    }

    void printSeries(const Series& s)
    {
        std::string sizes, values;
        double first = 0.0, last = 0.0;
        for (const auto& [name, result] : results_) {
            if (name.rfind(s.family + "/", 0) != 0) continue;
            auto counter = result.counters.find(s.counter);
            if (counter == result.counters.end()) continue;
            points_[std::stoi(name.substr(s.family.size() + 1))] = counter->second;
        }
        if (points_.empty()) return;
        for (const auto& [size, value] : points_) {
            sizes += " " + std::to_string(size) + " |";
            char text[32];
            std::snprintf(text, sizeof text, " %.0f |", value);
            values += text;
        }
        first = points_.begin()->second;
        last = points_.rbegin()->second;
        std::printf("\n| %s |%s last / first |\n|---|", s.label.c_str(), sizes.c_str());
        for (std::size_t i = 0; i <= points_.size(); ++i) std::printf("---|");
        std::printf("\n| %s |%s %.2fx |\n", s.counter.c_str(), values.c_str(), ratio(last, first));
        points_.clear();
    }

    std::map<std::string, Result> results_;
    std::map<int, double> points_;
};

// Runs the registered benchmarks with the table at the end.
inline int runWithTable(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
