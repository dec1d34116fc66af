// Cost of finding data files by their Windows-style names (any case,
// backslashes) through the cached resolver, against plain stat calls on the
// real paths, on a tree of 4,000 files. BM_CachedLookupAgainstStat measures
// both in the same run and reports their ratio.
#include "platform/fs/PathResolver.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Builds one temporary tree on first use and shares it among the benchmarks, which walk two
// parallel name lists in the same order. Creating the tree also makes its root the working
// directory, so a benchmark must call tree() before it looks up a name: the names are relative and
// are passed on without a prefix.
constexpr int kFolders = 40;
constexpr int kFilesPerFolder = 100;

// The tree: "Scene_NN/Object_NNN.png" in mixed case, plus the names as data
// writes them ("SCENE_NN\object_NNN.PNG") and the real relative paths.
struct DataTree {
    std::filesystem::path root;
    std::vector<std::string> dataNames;
    std::vector<std::string> realNames;

    DataTree()
    {
        // mkdtemp replaces the six X characters in place, so the pattern must be a writable string
        // that ends in them.
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-resolver-XXXXXX").string();
        root = mkdtemp(pattern.data());
        char name[64];
        for (int folder = 0; folder < kFolders; ++folder) {
            for (int file = 0; file < kFilesPerFolder; ++file) {
                // Both spellings go in at the same index: folder 3, file 7 gives
                // "Scene_03/Object_007.png" here and "SCENE_03\object_007.PNG" below.
                std::snprintf(name, sizeof name, "Scene_%02d/Object_%03d.png", folder, file);
                realNames.push_back(name);
                std::snprintf(name, sizeof name, "SCENE_%02d\\object_%03d.PNG", folder, file);
                dataNames.push_back(name);
            }
        }
        for (const std::string &real : realNames) {
            // Repeated for each of a folder's 100 files; create_directories accepts a folder that
            // already exists.
            std::filesystem::create_directories((root / real).parent_path());
            std::fclose(std::fopen((root / real).c_str(), "wb"));
        }
        std::filesystem::current_path(root);
    }
    ~DataTree() { std::filesystem::remove_all(root); }
};

DataTree &tree()
{
    // Built on the first call and destroyed at program exit, which is when the folder is removed.
    static DataTree instance;
    return instance;
}

void BM_PlainStat(benchmark::State &state)
{
    const auto &names = tree().realNames;
    size_t i = 0;
    struct stat info {};
    for (auto _ : state) {
        benchmark::DoNotOptimize(::stat(names[i].c_str(), &info));
        // Wraps from 3999 back to 0, so a long run keeps cycling through the whole tree.
        i = (i + 1) % names.size();
    }
}
BENCHMARK(BM_PlainStat);

void BM_ResolveExactName(benchmark::State &state)
{
    const auto &names = tree().realNames;
    // Starts without a warm-up pass, so whatever the first lookups cost is part of the measured
    // time.
    platform::fs::PathResolver resolver;
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(resolver.resolve(names[i]));
        i = (i + 1) % names.size();
    }
}
BENCHMARK(BM_ResolveExactName);

void BM_ResolveWindowsStyleNameCached(benchmark::State &state)
{
    const auto &names = tree().dataNames;
    platform::fs::PathResolver resolver;
    for (const std::string &name : names) // fill the listing cache
        resolver.resolve(name);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(resolver.resolve(names[i]));
        i = (i + 1) % names.size();
    }
}
BENCHMARK(BM_ResolveWindowsStyleNameCached);

void BM_CachedLookupAgainstStat(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    const DataTree &data = tree();
    platform::fs::PathResolver resolver;
    for (const std::string &name : data.dataNames)
        resolver.resolve(name);
    double statSeconds = 0;
    double lookupSeconds = 0;
    struct stat info {};
    // One iteration is a full pass of 4,000 stats and then 4,000 lookups, so the benchmark's own
    // time covers both; the counters separate them.
    for (auto _ : state) {
        const auto start = Clock::now();
        for (const std::string &name : data.realNames)
            benchmark::DoNotOptimize(::stat(name.c_str(), &info));
        const auto middle = Clock::now();
        for (const std::string &name : data.dataNames)
            benchmark::DoNotOptimize(resolver.resolve(name));
        const auto end = Clock::now();
        statSeconds += std::chrono::duration<double>(middle - start).count();
        lookupSeconds += std::chrono::duration<double>(end - middle).count();
    }
    // Calls per side: 10 iterations make 40,000, and 0.04 s spent on them would be reported as
    // 1,000 ns.
    const double calls = static_cast<double>(state.iterations()) * static_cast<double>(data.realNames.size());
    state.counters["stat_ns"] = statSeconds / calls * 1e9;
    state.counters["lookup_ns"] = lookupSeconds / calls * 1e9;
    state.counters["lookup_per_stat"] = lookupSeconds / statSeconds;
}
BENCHMARK(BM_CachedLookupAgainstStat)->Unit(benchmark::kMillisecond);

} // namespace
