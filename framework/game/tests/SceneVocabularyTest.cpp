// The words of scene files and the attribute rules of object states.
#include "engine/tests/LogCapture.h"
#include "framework/common/resources/ResourceManager.h"
#include "framework/common/xml/XMLDocument.h"
#include "framework/game/scene/scene_vocabulary.h"

#include <gtest/gtest.h>

#include <string>

using namespace QVGame;

namespace {

// The attributes of the first element of a one-element document.
CObjectStateAttributes StateFrom(const std::wstring &element,
                                 const QVCommon::ResourceManager *resources = nullptr)
{
    // The tree is reached through a plain pointer from this local document, so the attributes are
    // read out before the function returns.
    QVCommon::XMLDocument document;
    const QVCommon::XmlDocumentTree *tree = document.LoadText(element, "state");
    // A text that does not parse gives no tree. The reader then receives a null element instead of
    // this line following a null pointer.
    return ReadObjectStateAttributes(tree ? tree->first_node() : nullptr, resources);
}

} // namespace

// Names match by exact case, and each parser has its own fallback for a word it does not know: 5
// for events, 0 for operations, condition operators and draw modes. A misspelt word therefore
// gives a valid kind and not an error.
TEST(SceneVocabulary, KindNamesAreExactAndFallBack)
{
    EXPECT_EQ(ParseEventKind(L"SceneEnter"), 0);
    EXPECT_EQ(ParseEventKind(L"VideoSkipped"), 19);
    // The lower-case word is not recognised. It gets the same 5 as the empty text, which is the
    // fallback.
    EXPECT_EQ(ParseEventKind(L"leftmouse"), 5);
    EXPECT_EQ(ParseEventKind(L""), 5);
    EXPECT_EQ(ParseOperationKind(L"Pause"), 1);
    EXPECT_EQ(ParseOperationKind(L"AdjustSceneSize"), 40);
    EXPECT_EQ(ParseOperationKind(L"Unknown"), 0);
    EXPECT_EQ(ParseOperationKind(L""), 0);
    EXPECT_EQ(ParseConditionOperator(L"rcontains"), 11);
    EXPECT_EQ(ParseConditionOperator(L"not"), 14);
    EXPECT_EQ(ParseConditionOperator(L"EQ"), 0);
    EXPECT_EQ(ParseDrawMode(L"Multiply"), 4);
    EXPECT_EQ(ParseDrawMode(L"Subtractive"), 0);
    EXPECT_EQ(GetGameModeName(0), L"Easy");
    EXPECT_EQ(GetGameModeName(2), L"Normal");
    EXPECT_EQ(GetGameModeName(4), L"Custom");
    // 4 is the last mode with a name of its own, and a number past it takes the name of mode 0.
    EXPECT_EQ(GetGameModeName(5), L"Easy");
}

TEST(SceneVocabulary, HitTestRules)
{
    struct Case {
        std::wstring text;
        int mode;
        QVCommon::Rect rect;
    };
    // Four comma-separated numbers give a rectangle. Anything incomplete falls back to the alpha
    // test: a missing fourth number, a width of 0, or a word in the wrong case such as "rect".
    const Case cases[] = {
        {L"", kHitAlpha, {}},
        {L"Alpha", kHitAlpha, {}},
        {L"Rect", kHitRect, {}},
        {L"Visible", kHitVisible, {}},
        {L"10,20,30,40", kHitGivenRect, {10, 20, 30, 40}},
        {L"10,20,0,40", kHitAlpha, {}},
        {L"10,20,30", kHitAlpha, {}},
        {L"rect", kHitAlpha, {}},
    };
    for (const Case &c : cases) {
        const HitTestRule rule = ParseHitTest(c.text);
        EXPECT_EQ(rule.mode, c.mode) << c.text;
        // The rectangle is compared on the fallback rows too. "10,20,0,40" must leave it empty and
        // not half filled with 10 and 20.
        EXPECT_EQ(rule.rect, c.rect) << c.text;
    }
}

TEST(SceneVocabulary, StateAttributesTakeTheirDefaultsAndRanges)
{
    const CObjectStateAttributes plain = StateFrom(L"<s/>");
    EXPECT_FALSE(plain.enabled);
    EXPECT_TRUE(plain.visible);
    // An absent hint position reads as unset, so it stays distinct from a hint at 0.
    EXPECT_EQ(plain.hintX, kUnsetValue);
    EXPECT_EQ(plain.textLength, -1);
    EXPECT_EQ(plain.textAlignV, -1);
    EXPECT_EQ(plain.transform.scaleX, 1.0f);
    EXPECT_EQ(plain.transform.a, 255);

    // A number out of range takes the attribute's default and is not clamped to the nearest limit.
    // Flags count as set only when they read "1".
    const CObjectStateAttributes odd =
        StateFrom(L"<s Visible=\"true\" Enabled=\"1\" Angle=\"9500\" ScaleX=\"0\" ScaleY=\"0.5\" CR=\"256\" "
                  L"CG=\"-1\" CB=\"7\" X=\"12\" Y=\"-9001\" Width=\"-5\" TextAlign=\"1\"/>");
    // "true" is not "1", so it switches off a flag whose default is on.
    EXPECT_FALSE(odd.visible);
    EXPECT_TRUE(odd.enabled);
    EXPECT_EQ(odd.transform.angle, 0.0f);
    EXPECT_EQ(odd.transform.scaleX, 1.0f);
    EXPECT_EQ(odd.transform.scaleY, 0.5f);
    EXPECT_EQ(odd.transform.r, 255);
    // Clamping -1 would give 0. The 255 shows that the default was taken.
    EXPECT_EQ(odd.transform.g, 255);
    EXPECT_EQ(odd.transform.b, 7);
    EXPECT_EQ(odd.transform.x, 12.0f);
    EXPECT_EQ(odd.transform.y, 0.0f);
    EXPECT_EQ(odd.textAlignH, 1);
    // A single number sets the horizontal alignment alone, and the vertical one keeps its default
    // of -1.
    EXPECT_EQ(odd.textAlignV, -1);

    EXPECT_EQ(StateFrom(L"<s TextAlign=\"2,0\"/>").textAlignH, 0);
    // With two numbers the vertical alignment is set as well and no longer reads -1.
    EXPECT_EQ(StateFrom(L"<s TextAlign=\"2,0\"/>").textAlignV, 0);
    // A movie without a manifest entry, played and not looped, is modal unless told otherwise.
    EXPECT_TRUE(StateFrom(L"<s Movie=\"VIDEO_X\"/>").movieModal);
    EXPECT_FALSE(StateFrom(L"<s Movie=\"VIDEO_X\" MovieLooped=\"1\"/>").movieModal);
    EXPECT_FALSE(StateFrom(L"<s Movie=\"VIDEO_X\" MoviePlay=\"0\"/>").movieModal);
    // Once MovieModal is present it replaces the derived default, and since "yes" is not "1" the
    // movie is not modal.
    EXPECT_FALSE(StateFrom(L"<s Movie=\"VIDEO_X\" MovieModal=\"yes\"/>").movieModal);
    EXPECT_FALSE(StateFrom(L"<s/>").movieModal);
}

// A picture, movie or font the manifest does not know is logged, its id cut to a
// readable length however long the file makes it; a known one is not.
TEST(SceneVocabulary, UnknownPicturesAndMoviesAreLoggedCutShort)
{
    QVCommon::ResourceManager resources;
    const std::string manifest = "<ResourceManifest><Resources id=\"scene\"><Image id=\"IMAGE_KNOWN\" "
                                 "path=\"gfx/known.png\"/></Resources></ResourceManifest>";
    // If the manifest failed to parse, IMAGE_KNOWN would be unknown as well and the checks below
    // would mislead, so the test stops here.
    ASSERT_TRUE(resources.ParseResourcesBytes(reinterpret_cast<const unsigned char *>(manifest.data()),
                                              manifest.size()));
    const std::wstring longId(2000000, L'Q');
    // Created after the manifest is parsed, so lines logged by that step are not counted.
    LogCapture log;
    StateFrom(L"<s Image=\"IMAGE_KNOWN\"/>", &resources);
    EXPECT_TRUE(log.lines().empty()) << log.text();
    // Three unknown ids in one element give one line each, in the order picture, movie, font. None
    // of them stops the others from being looked up.
    StateFrom(L"<s Image=\"" + longId + L"\" Movie=\"VIDEO_NONE\" TextFont=\"FONT_NONE\"/>", &resources);
    const std::vector<std::string> lines = log.lines();
    // Stops the test when lines are missing, because they are indexed next. The printed log is cut
    // to 1000 characters in case an id did get through at full length.
    ASSERT_EQ(lines.size(), 3u) << log.text().substr(0, 1000);
    // The first 80 characters are kept and the real length follows in brackets. The short ids
    // below appear whole and without a length.
    EXPECT_EQ(lines[0], "[SceneLoader] !!! Unknown picture \"" + std::string(80, 'Q') +
                            "... (2000000 characters)\"; the state shows none.");
    EXPECT_EQ(lines[1], "[SceneLoader] !!! Unknown movie \"VIDEO_NONE\"; the state plays none.");
    EXPECT_EQ(lines[2], "[SceneLoader] !!! Unknown font \"FONT_NONE\" for the state's text.");
}

TEST(SceneVocabulary, ConditionalAttributesMustAllMatch)
{
    struct Case {
        std::wstring element;
        int edition;
        bool included;
    };
    // The context is always ChapterSE in Hard mode, and the number is the edition that Version is
    // compared with. Edition 104 accepts SE and refuses CE, 102 does the reverse, and the unknown
    // word XX excludes nothing. In the last row the chapter fits and the mode does not, and one
    // mismatch is enough to leave the element out.
    const Case cases[] = {
        {L"<a/>", 0, true},
        {L"<a Chapter=\"ChapterSE\"/>", 0, true},
        {L"<a Chapter=\"ChapterCE\"/>", 0, false},
        {L"<a Version=\"SE\"/>", 104, true},
        {L"<a Version=\"CE\"/>", 104, false},
        {L"<a Version=\"CE\"/>", 102, true},
        {L"<a Version=\"SE\"/>", 102, false},
        {L"<a Version=\"XX\"/>", 99, true},
        {L"<a GameMode=\"Hard\"/>", 0, true},
        {L"<a GameMode=\"Easy\"/>", 0, false},
        {L"<a Chapter=\"ChapterSE\" GameMode=\"Easy\"/>", 0, false},
    };
    for (const Case &c : cases) {
        QVCommon::XMLDocument document;
        const QVCommon::XmlDocumentTree *tree = document.LoadText(c.element, "element");
        // The tree is dereferenced below, so a row that fails to parse has to end the test here.
        ASSERT_NE(tree, nullptr);
        InclusionContext context{L"ChapterSE", L"Hard", c.edition};
        EXPECT_EQ(IsElementIncluded(tree->first_node(), context), c.included) << c.element;
    }
}
