#pragma once
// Sends the engine log to a file in a temporary folder, so that a test can read
// back the lines the code under test wrote.
#include "engine/core/log.h"

#include "testsupport/TempDir.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

class LogCapture {
public:
    // Lines that earlier code logged while no file was open are written out
    // when the file opens; they are not this capture's.
    LogCapture()
    {
        openLogFile((m_dir / "log.txt").c_str(), "test", "capture");
        m_start = testsupport::readFile(m_dir / "log.txt").size();
    }
    ~LogCapture() { closeLogFile(); }

    // The log file since the capture started, time stamps included.
    std::string text() const { return testsupport::readFile(m_dir / "log.txt").substr(m_start); }

    // Message bodies logged since the capture started, in order.
    std::vector<std::string> lines() const
    {
        std::vector<std::string> bodies;
        std::istringstream in(text());
        for (std::string line; std::getline(in, line);)
            if (line.size() >= 10)
                bodies.push_back(line.substr(10));
        return bodies;
    }

    // Whether one message body is exactly this line.
    bool contains(const std::string &line) const
    {
        auto all = lines();
        return std::find(all.begin(), all.end(), line) != all.end();
    }

    // Whether this text stands anywhere in the log.
    bool mentions(const std::string &part) const { return text().find(part) != std::string::npos; }

    // How many message bodies hold this text.
    int count(const std::string &part) const
    {
        const auto all = lines();
        return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const std::string &line) {
            return line.find(part) != std::string::npos;
        }));
    }

private:
    testsupport::TempDir m_dir;
    size_t m_start = 0;
};
