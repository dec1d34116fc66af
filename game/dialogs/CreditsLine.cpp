/*
 * Builds the credits as a tree of lines, measures it and draws it. BuildCreditLines follows
 * numbered string keys and makes a CreditsLine for each text found, which filters the text by
 * edition and becomes either a picture or text styled by its depth. Measure settles heights and
 * top margins, and TotalHeight adds up what is stored. Draw renews the heights as it paints, so a
 * caller moves on by TotalHeight after drawing a line, not before.
 */
#include "game/dialogs/CreditsLine.h"

#include "engine/core/log.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteFont.h"
#include "framework/common/sprites/SpriteManager.h"

#include <algorithm>

namespace Game {

namespace {

struct LevelStyle {
    int top, bottom, justification;
    float scale;
    QVCommon::Color colour;
};

// Titles centred, roles on the left, names on the right: a name's -30 top
// margin takes back its role's bottom margin of 30, so the first name starts
// where the role's text ends.
const LevelStyle kLevelStyles[] = {
    {30, 30, 0, 0.7f, {255, 242, 250, 255}},
    {30, 30, -1, 0.6f, {244, 185, 85, 255}},
    {-30, 10, 1, 0.6f, {255, 242, 250, 255}},
};

void BuildLevel(const std::wstring &key, CreditLines &list, int level, const CreditsLine::TextLookup &text,
                bool largerEdition, bool withAssets, bool &depthNoted)
{
    if (level >= CreditsLine::kMaxDepth) {
        if (!depthNoted)
            logMessage("[Credits] The credit keys nest deeper than %d levels; the deeper lines are left out.",
                       CreditsLine::kMaxDepth);
        // The flag is shared by the whole recursion, so one build logs the depth limit once at
        // most.
        depthNoted = true;
        return;
    }
    // Numbers start at 1 and end at the first gap: under STR_CREDITS come STR_CREDITS_1, its
    // children STR_CREDITS_1_1 and so on, then STR_CREDITS_2. If _3 is missing, _4 is not looked
    // for.
    for (int n = 1;; ++n) {
        const std::wstring id = key + L"_" + std::to_wstring(n);
        const std::wstring raw = text(id);
        // A lookup that gives back the key itself counts as no such text; this is what ends the
        // loop.
        if (raw == id)
            return;
        list.push_back(std::make_unique<CreditsLine>(level, raw, largerEdition, withAssets));
        BuildLevel(id, list.back()->children, level + 1, text, largerEdition, withAssets, depthNoted);
    }
}

} // namespace

void BuildCreditLines(const std::wstring &key, CreditLines &list, int level, const CreditsLine::TextLookup &text,
                      bool largerEdition, bool withAssets)
{
    bool depthNoted = false;
    BuildLevel(key, list, level, text, largerEdition, withAssets, depthNoted);
}

// Drops the tags written between two & signs and cuts the text at a tag of the other edition.
// "Tools&CE& and art" reads "Tools and art" in the larger edition and "Tools" in the smaller one.
// Tags add up: after a passed "CE" a further "X" makes "CEX", which matches neither. An & without
// a partner hides the rest, so "A&B" shows "A".
std::wstring CreditsLine::VisibleText(const std::wstring &rawText, bool largerEdition)
{
    std::wstring visible, tags;
    for (size_t i = 0; i < rawText.size();) {
        if (rawText[i] != L'&') {
            visible += rawText[i++];
            continue;
        }
        const size_t close = rawText.find(L'&', i + 1);
        const size_t end = close == std::wstring::npos ? rawText.size() : close;
        tags += rawText.substr(i + 1, end - i - 1);
        if ((tags == L"CE" && !largerEdition) || (tags == L"SE" && largerEdition))
            break;
        i = end + 1;
    }
    return visible;
}

CreditsLine::CreditsLine(int lineLevel, const std::wstring &rawText, bool largerEdition, bool withAssets)
    : level(lineLevel), text(VisibleText(rawText, largerEdition))
{
    if (rawText.empty())
        return;
    // The rest of the raw text, not filtered by edition, is the picture's id. Returning before
    // SetStyle leaves such a line without a font or level margins. Without assets it is still
    // marked as a picture line and measures 0.
    if (rawText[0] == L'%') {
        m_imageLine = true;
        if (withAssets)
            m_image = std::make_unique<QVCommon::CFxSprite>(rawText.substr(1), false);
        return;
    }
    SetStyle();
    if (m_hasFont && withAssets)
        if (QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager())
            font = sprites->GetFontSprite(L"FONT_OUTLINE");
}

CreditsLine::~CreditsLine() = default;

void CreditsLine::SetStyle()
{
    // Levels 0 to 2 have a style. A deeper line gets no font, so its own text is neither measured
    // nor drawn, though its children are still visited.
    if (level < 0 || level >= static_cast<int>(std::size(kLevelStyles)))
        return;
    const LevelStyle &style = kLevelStyles[level];
    m_hasFont = true;
    topMargin = m_placedTop = style.top;
    bottomMargin = style.bottom;
    justification = style.justification;
    scale = style.scale;
    colour = style.colour;
}

int CreditsLine::Measure(const TextMeasure &measure)
{
    // Starts at 0 for every top-level line, so a negative top margin there cannot reach into the
    // line above.
    int previousBottom = 0;
    return MeasureAfter(measure, previousBottom);
}

int CreditsLine::MeasureAfter(const TextMeasure &measure, int &previousBottom)
{
    // Without a measure the stored heights stay, and only the margins are placed anew.
    if (measure) {
        if (m_imageLine)
            ownHeight = m_image ? m_image->GetHeight() : 0;
        else if (m_hasFont)
            ownHeight = measure(*this);
    }
    // A negative top margin takes back the space below the line before, never
    // that line's text: the second name under a role starts where the first
    // ends, not inside it.
    m_placedTop = std::max(topMargin, -previousBottom);
    // Changed only after the line above has used the old value, and before the children, which
    // come next. With texts 20 high a role takes 30 + 20 + 30 = 80, its first name -30 + 20 + 10 =
    // 0 and its second -10 + 20 + 10 = 20, together 100.
    previousBottom = bottomMargin;
    int total = m_placedTop + ownHeight + bottomMargin;
    for (const std::unique_ptr<CreditsLine> &child : children)
        total += child->MeasureAfter(measure, previousBottom);
    return total;
}

// The same sum as in MeasureAfter, but from stored values, so it follows each height that Draw
// renews.
int CreditsLine::TotalHeight() const
{
    int total = m_placedTop + ownHeight + bottomMargin;
    for (const std::unique_ptr<CreditsLine> &child : children)
        total += child->TotalHeight();
    return total;
}

void CreditsLine::Draw(QVCommon::Graphics *g, int x, int y, float scaleX, float scaleY)
{
    // Copied by value, since the colour is changed below and has to be put back at the end.
    const QVCommon::Color kept = *g->GetColor();
    g->SetColorizeImages(true);
    g->SetColor(colour);
    if (m_image) {
        // White replaces the line's colour, so that the picture is not tinted.
        g->SetColor({255, 255, 255, 255});
        m_image->SetPosition(x, y);
        m_image->Draw(g);
        ownHeight = QVCommon::TruncateToInt(static_cast<float>(m_image->GetHeight()) * scaleY);
    } else if (font) {
        const QVCommon::Rect box(x, y + m_placedTop, QVCommon::TruncateToInt(kBoxWidth * scaleX),
                                 QVCommon::TruncateToInt(kBoxHeight * scaleY));
        // The height the font reports while painting replaces the measured one, so the children
        // start below the text as it was really laid out.
        ownHeight = font->DrawTextInRect(g, box, text, -1, justification, -1, scale, false, true);
    }
    int childY = y + m_placedTop + ownHeight + bottomMargin;
    for (const std::unique_ptr<CreditsLine> &child : children) {
        child->Draw(g, x, childY, scaleX, scaleY);
        // Comes after the child's Draw for the sake of its renewed height. The child has also
        // switched colorizing off, which the next one switches on again for itself.
        childY += child->TotalHeight();
    }
    g->SetColor(kept);
    g->SetColorizeImages(false);
}

} // namespace Game
