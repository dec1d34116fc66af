/*
 * Captures the engine log in a temporary file and returns its message bodies, without the time
 * stamps and the capture's own start line.
 */
#include "LogCapture.h"

#include <algorithm>
#include <sstream>

LogCapture::LogCapture()
{
    openLogFile((m_dir / "log.txt").c_str(), "test", "capture");
}

LogCapture::~LogCapture()
{
    closeLogFile();
}

std::vector<std::string> LogCapture::lines() const
{
    std::vector<std::string> bodies;
    std::istringstream in(testsupport::readFile(m_dir / "log.txt"));
    // The length is tested first because compare and substr throw when position 10 lies past the
    // end.
    for (std::string line; std::getline(in, line);)
        if (line.size() >= 10 && line.compare(10, std::string::npos, "Start log: test capture") != 0)
            bodies.push_back(line.substr(10));
    return bodies;
}

bool LogCapture::contains(const std::string &line) const
{
    auto all = lines();
    return std::find(all.begin(), all.end(), line) != all.end();
}
