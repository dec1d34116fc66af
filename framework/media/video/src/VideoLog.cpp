#include "framework/media/video/src/VideoLog.h"

#include <atomic>
#include <cstdio>

namespace QVCommon {

namespace {
std::atomic<VideoLogFunction> g_logFunction{videoDefaultLog};
} // namespace

void videoDefaultLog(const std::string &line)
{
    std::printf("%s\n", line.c_str());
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
