/*
 * Installs a static callback as the video log function and puts the previous one back on
 * destruction. The callback has no object to write to, so the lines go into one static store
 * shared by all instances and guarded by a static mutex, since workers may log while a test reads.
 * Construction empties that store, so a nested capture also discards the outer one's lines.
 */
#pragma once
// Collects the video layer's log lines for the lifetime of the object.
#include "framework/media/video/src/VideoLog.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

class VideoLogCapture {
public:
    VideoLogCapture()
    {
        std::lock_guard<std::mutex> guard(mutex());
        store().clear();
        m_previous = QVCommon::setVideoLogFunction(&capture);
    }
    ~VideoLogCapture() { QVCommon::setVideoLogFunction(m_previous); }

    std::vector<std::string> lines() const
    {
        std::lock_guard<std::mutex> guard(mutex());
        return store();
    }
    int count(const std::string &line) const
    {
        const auto all = lines();
        return static_cast<int>(std::count(all.begin(), all.end(), line));
    }
    bool contains(const std::string &line) const { return count(line) > 0; }
    bool mentions(const std::string &part) const
    {
        // Walks a copy, so the mutex is not held during the search and logging threads are not
        // blocked.
        for (const auto &line : lines())
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

private:
    static void capture(const std::string &line)
    {
        std::lock_guard<std::mutex> guard(mutex());
        store().push_back(line);
    }
    static std::mutex &mutex()
    {
        static std::mutex m;
        return m;
    }
    static std::vector<std::string> &store()
    {
        static std::vector<std::string> lines;
        return lines;
    }

    QVCommon::VideoLogFunction m_previous;
};
