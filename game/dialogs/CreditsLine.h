#pragma once
// The credits as a tree of lines read from the string table: "STR_CREDITS_1",
// its children "STR_CREDITS_1_1", "STR_CREDITS_1_1_1", ..., then
// "STR_CREDITS_2", each level numbered from 1 without gaps (the first
// missing key ends its level). A line's text may hold edition tags: after
// "&CE&" the rest shows only in the larger edition, after "&SE&" only in the
// standard one. A text "%<image id>" is a picture line. Text lines are styled
// by their level; from the fourth level on a line has no font and takes no
// room, though its children still do.
#include "framework/common/graphics/geometry.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace QVCommon {
class CFxSprite;
class CSpriteFont;
class Graphics;
} // namespace QVCommon

namespace Game {

class CreditsLine {
public:
    static constexpr int kBoxWidth = 450;
    static constexpr int kBoxHeight = 600;
    // Deeper levels are not read: they would have no font, and a hostile
    // table could nest its keys deep enough to exhaust the stack.
    static constexpr int kMaxDepth = 32;

    // The localised text of a key, the key itself when the table lacks it.
    using TextLookup = std::function<std::wstring(const std::wstring &key)>;
    // The height of a text line's visible text in its box.
    using TextMeasure = std::function<int(const CreditsLine &line)>;

    // withAssets false builds no font or picture (the tree's shape only).
    CreditsLine(int level, const std::wstring &rawText, bool largerEdition, bool withAssets = true);
    ~CreditsLine();
    CreditsLine(const CreditsLine &) = delete;
    CreditsLine &operator=(const CreditsLine &) = delete;

    // The text as this edition shows it.
    static std::wstring VisibleText(const std::wstring &rawText, bool largerEdition);

    // Measures the own height afresh (a null measure keeps the stored
    // heights) and places the line after the ones before it; the line's whole
    // height with its children and margins.
    int Measure(const TextMeasure &measure);
    // The stored heights and places only.
    int TotalHeight() const;
    void Draw(QVCommon::Graphics *g, int x, int y, float scaleX, float scaleY);

    bool IsImageLine() const { return m_image != nullptr || m_imageLine; }
    bool HasFont() const { return m_hasFont; }

    int level;
    std::wstring text;
    std::vector<std::unique_ptr<CreditsLine>> children;
    int topMargin = 0;
    int bottomMargin = 0;
    int justification = 0;
    float scale = 1.0f;
    QVCommon::Color colour{255, 255, 255, 255};
    int ownHeight = 0;
    QVCommon::CSpriteFont *font = nullptr;

    // The top margin as placed: a negative one only takes back the bottom
    // margin of the line laid out before.
    int PlacedTopMargin() const { return m_placedTop; }

private:
    void SetStyle();
    // As Measure, after a line whose bottom margin was previousBottom; leaves
    // there the bottom margin of the last line laid out.
    int MeasureAfter(const TextMeasure &measure, int &previousBottom);

    std::unique_ptr<QVCommon::CFxSprite> m_image;
    bool m_imageLine = false;
    bool m_hasFont = false;
    int m_placedTop = 0;
};

using CreditLines = std::vector<std::unique_ptr<CreditsLine>>;

// Reads the lines under key (its "_1", "_2", ... keys) into list, depth
// first. Levels beyond CreditsLine::kMaxDepth are left out with one log line.
void BuildCreditLines(const std::wstring &key, CreditLines &list, int level, const CreditsLine::TextLookup &text,
                      bool largerEdition, bool withAssets = true);

} // namespace Game
