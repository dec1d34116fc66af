#pragma once
// Runs the scenerun program in a folder of its own: its user data folder is
// "home" inside it, so copies started at the same instant by parallel tests
// never meet at the single-instance lock or in each other's profiles.
#include "testsupport/TempDir.h"

#include <string>
#include <vector>

namespace scenerun_test {

// The program with the arguments, its standard output into out.txt; the exit
// status, 124 when it did not end within a minute.
int runProgram(const testsupport::TempDir &folder, std::vector<std::string> arguments);

} // namespace scenerun_test
