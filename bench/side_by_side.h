// Times an operation of ours against its baseline in the same run: the wall
// time and the calling thread's CPU time of each side, their ratios (ours
// divided by the baseline's), and a label that states the goal and whether
// this run met it. The thread's CPU time leaves out the work of driver
// threads (the software renderer's), which makes wall time noisy.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

namespace bench {

// CPU time of the calling thread in milliseconds.
inline double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The measure a goal is set on.
enum class GoalOn { WallTime, ThreadCpu };

class SideBySide {
public:
    template <typename Run> void ours(Run &&run) { m_ours.time(run); }
    template <typename Run> void baseline(Run &&run) { m_baseline.time(run); }

    // Per-iteration milliseconds of both sides and both ratios as counters;
    // the label states the goal (a ratio of at most `goal` on `on`; none when
    // `goal` is 0), followed by the note.
    void report(benchmark::State &state, GoalOn on, double goal, const std::string &note = {}) const
    {
        const double n = state.iterations() > 0 ? static_cast<double>(state.iterations()) : 1.0;
        state.counters["ours_ms"] = m_ours.wallMs / n;
        state.counters["base_ms"] = m_baseline.wallMs / n;
        state.counters["ours_cpu_ms"] = m_ours.cpuMs / n;
        state.counters["base_cpu_ms"] = m_baseline.cpuMs / n;
        const double ratio = m_baseline.wallMs > 0 ? m_ours.wallMs / m_baseline.wallMs : 0.0;
        const double cpuRatio = m_baseline.cpuMs > 0 ? m_ours.cpuMs / m_baseline.cpuMs : 0.0;
        state.counters["ratio"] = ratio;
        state.counters["cpu_ratio"] = cpuRatio;
        const bool onCpu = on == GoalOn::ThreadCpu;
        const double measured = onCpu ? cpuRatio : ratio;
        char label[128];
        if (goal > 0)
            std::snprintf(label, sizeof label, "%s %.2f, goal %.2f: %s", onCpu ? "cpu_ratio" : "ratio", measured,
                          goal, measured <= goal ? "met" : "NOT met");
        else
            std::snprintf(label, sizeof label, "%s %.2f, no goal", onCpu ? "cpu_ratio" : "ratio", measured);
        state.SetLabel(note.empty() ? std::string(label) : std::string(label) + "; " + note);
    }

private:
    struct Side {
        double wallMs = 0.0;
        double cpuMs = 0.0;

        template <typename Run> void time(Run &run)
        {
            const auto wallStart = std::chrono::steady_clock::now();
            const double cpuStart = threadCpuMs();
            run();
            cpuMs += threadCpuMs() - cpuStart;
            wallMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
        }
    };

    Side m_ours;
    Side m_baseline;
};

} // namespace bench
