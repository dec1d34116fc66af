#pragma once
// Sends the engine log to a file in a temporary folder, so that a test can read
// back the lines the code under test wrote (without their time stamps).
#include "engine/core/log.h"

#include "testsupport/TempDir.h"

#include <string>
#include <vector>

class LogCapture {
public:
    LogCapture();
    ~LogCapture();

    // Message bodies logged since the capture started, in order.
    std::vector<std::string> lines() const;
    bool contains(const std::string &line) const;

private:
    testsupport::TempDir m_dir;
};
