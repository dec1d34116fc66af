/*
 * Pins down how a line of an asset list becomes entries: a pattern in braces multiplies the line,
 * later fields pick up the chosen texts, and options and sizes are read from what is left. The
 * tests call the parser directly on short strings and touch no files.
 */
#include "tools/assetgen/AssetDef.h"

#include <gtest/gtest.h>

using namespace assetgen;

TEST(AssetDef, ExpandsBraceGroupsInOrder)
{
    struct Case {
        std::string pattern;
        std::vector<std::string> texts;
    } cases[] = {
        {"PLAIN", {"PLAIN"}},
        {"A_{1..3}", {"A_1", "A_2", "A_3"}},
        {"B{,_G,_ADD}", {"B", "B_G", "B_ADD"}},
        {"C{1..2}{x,y}", {"C1x", "C1y", "C2x", "C2y"}},
        {"D{a,}", {"Da", "D"}},
    };
    for (const auto &c : cases) {
        std::string error;
        auto out = expandPattern(c.pattern, &error);
        ASSERT_TRUE(error.empty()) << c.pattern;
        std::vector<std::string> texts;
        for (const auto &x : out)
            texts.push_back(x.text);
        EXPECT_EQ(texts, c.texts) << c.pattern;
    }
}

TEST(AssetDef, RejectsBadPatterns)
{
    for (const char *bad : {"X{1..", "X{3..1}", "X{a..b}"}) {
        // A fresh string for each pattern, so a message left by the previous one cannot satisfy
        // the check.
        std::string error;
        EXPECT_TRUE(expandPattern(bad, &error).empty()) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(AssetDef, SubstitutesGroupsIntoLaterFieldsAndReadsOptions)
{
    std::vector<ParseError> errors;
    auto entries = parseAssetDef("# comment\n"
                                 "image IMG_{1..2}{,_ADD} gfx/p{0}{1}.png 48x48 shape shape=ring margin=6 noalpha colour=#3c4a6b # note\n"
                                 "image BAD gfx/x{3}.png 4x4 flat\n",
                                 errors);
    // Two numbers times two endings make four entries. The third line refers to a group it does
    // not have, so it gives an error and no entry.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[3].fields[0], "IMG_2_ADD");
    EXPECT_EQ(entries[3].fields[1], "gfx/p2_ADD.png");
    EXPECT_EQ(entries[0].option("shape"), "ring");
    EXPECT_EQ(entries[0].intOption("margin", 0), 6);
    EXPECT_TRUE(entries[0].has("noalpha"));
    // A # inside a word belongs to the value; the one standing after a space starts a comment.
    EXPECT_EQ(entries[0].option("colour"), "#3c4a6b");
    EXPECT_FALSE(entries[0].has("note"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].line, 3);
}

TEST(AssetDef, ParsesSizes)
{
    int w = 0, h = 0;
    EXPECT_TRUE(parseSize("1366x800", w, h));
    EXPECT_EQ(w, 1366);
    EXPECT_EQ(h, 800);
    for (const char *bad : {"x10", "10x", "0x5", "12", "5x5x"})
        EXPECT_FALSE(parseSize(bad, w, h)) << bad;
}
