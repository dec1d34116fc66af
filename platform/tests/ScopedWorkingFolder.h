#pragma once
// Makes a folder the program's start folder (where it looks for what lies
// beside it) for one scope and puts the old one back afterwards.
#include "platform/special_folders.h"

#include <string>

class ScopedWorkingFolder {
public:
    explicit ScopedWorkingFolder(const std::string &folder) : m_old(platform::workingFolder())
    {
        platform::setWorkingFolder(folder);
    }
    ~ScopedWorkingFolder() { platform::setWorkingFolder(m_old); }
    ScopedWorkingFolder(const ScopedWorkingFolder &) = delete;
    ScopedWorkingFolder &operator=(const ScopedWorkingFolder &) = delete;

private:
    std::string m_old;
};
