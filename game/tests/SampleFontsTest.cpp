// The sample's TrueType fonts: font ids of one file share one font, sized by
// the id loaded last, so each file is given at one size only.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

TEST(SampleFonts, EachFileHasOneSize)
{
    std::ifstream in(std::filesystem::path(ADVENTURE_GAME_DIR) / "properties" / "invariant" / "resources.xml");
    ASSERT_TRUE(in);
    std::stringstream manifest;
    manifest << in.rdbuf();
    const std::string text = manifest.str();
    const std::regex font(R"re(<Font id="([^"]+)" path="([^"]+\.ttf)" size="(\d+)")re");
    std::map<std::string, std::pair<std::string, std::string>> firstByFile; // file: id, size
    int fonts = 0;
    for (std::sregex_iterator it(text.begin(), text.end(), font), end; it != end; ++it, ++fonts) {
        const std::string id = (*it)[1], file = (*it)[2], size = (*it)[3];
        const auto [first, added] = firstByFile.try_emplace(file, id, size);
        EXPECT_TRUE(added || first->second.second == size)
            << id << " gives " << file << " size " << size << ", " << first->second.first << " size "
            << first->second.second;
    }
    EXPECT_GE(fonts, 5);
}
