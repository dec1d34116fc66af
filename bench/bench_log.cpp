// Cost of one engine log line written to an open file.
#include "engine/core/log.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

static void BM_LogLineToFile(benchmark::State &state)
{
    std::string path = std::string(P_tmpdir) + "/bench_log.txt";
    KLog log;
    log.open(path.c_str(), "bench", "1.0");
    for (auto _ : state)
        log.write("[Bench] line %d with a number", 42);
    log.close();
    std::remove(path.c_str());
}
BENCHMARK(BM_LogLineToFile);
