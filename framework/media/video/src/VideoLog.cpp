/*
 * Keeps the current log function in one atomic pointer that is never null, so videoLog can call it
 * without a check.
 */
#include "framework/media/video/src/VideoLog.h"

#include "engine/core/log.h"

#include <atomic>

namespace QVCommon {

namespace {
std::atomic<VideoLogFunction> g_logFunction{videoDefaultLog};
} // namespace

void videoDefaultLog(const std::string &line)
{
    // Passed as an argument so that a % in the line is not taken as a format.
    logMessage("%s", line.c_str());
}

VideoLogFunction setVideoLogFunction(VideoLogFunction function)
{
    return g_logFunction.exchange(function ? function : videoDefaultLog);
}

void videoLog(const std::string &line)
{
    g_logFunction.load()(line);
}

} // namespace QVCommon
