// Every test process runs in the build's own home folder, never the user's:
// tests write profiles, logs and screenshots under XDG_DATA_HOME.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

std::string Variable(const char *name) {
    const char *value = std::getenv(name);
    return value ? value : "";
}

TEST(TestEnvironment, EveryVariableOfTheTestSetupReachesTheTest) {
    EXPECT_EQ(Variable("SDL_VIDEODRIVER"), "offscreen");
    EXPECT_NE(Variable("HOME").find("test-home"), std::string::npos);
    EXPECT_NE(Variable("XDG_DATA_HOME").find("test-home"), std::string::npos);
    EXPECT_NE(Variable("LSAN_OPTIONS").find("suppressions="), std::string::npos);
}

} // namespace
