/*
 * Reveals a text over time and paints a strip that fits the part shown so far. Update turns the
 * elapsed time into a prefix of the full text; Draw measures that prefix and stretches the middle
 * image to it, with the caps set outside.
 */
#include "framework/common/ui/UICaptionBar.h"

#include "framework/common/fx/fx_math.h"
#include "framework/common/sprites/CSpriteFont.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/ControlSprites.h"

#include <algorithm>

namespace QVCommon {

UICaptionBar::UICaptionBar(const std::wstring &text, const std::wstring &base)
    : fullText(text), leftImage(GetControlImage(base + L"_LEFT")), middleImage(GetControlImage(base + L"_MID")),
      rightImage(GetControlImage(base + L"_RIGHT"))
{
}

UICaptionBar::~UICaptionBar()
{
    for (CSpriteImage *image : {leftImage, middleImage, rightImage})
        UnloadControlSprite(image);
}

void UICaptionBar::UpdateLayout()
{
    const int lineHeight = font ? font->GetLineHeight() : 0;
    if (lineHeight <= 0)
        return;
    const int middleHeight = middleImage ? middleImage->GetHeight() : 0;
    // Two pixels of the middle image stay free: a height of 34 and a line of 40 give 32 / 40 =
    // 0.8.
    const float fit = static_cast<float>(middleHeight - 2) / static_cast<float>(lineHeight);
    textScale = std::min(textScale, fit);
}

void UICaptionBar::Update(int ms)
{
    elapsed += ms;
    if (fullText.empty())
        return;
    // At 0.02 letters per millisecond, 1500 ms show 30 letters; the clamp holds the count at the
    // text's length once time runs on.
    const int revealed = static_cast<int>(static_cast<float>(elapsed) * revealRate);
    const int length = static_cast<int>(fullText.size());
    shownText = fullText.substr(0, static_cast<size_t>(std::clamp(revealed, 0, length)));
}

void UICaptionBar::Draw(Graphics *g, CSpriteFont *textFont, int x, int y)
{
    if (!g || !textFont)
        return;
    // Measured with the font passed in, while UpdateLayout fits the member font, so the fit holds
    // when both are the same.
    const int width = TruncateToInt(static_cast<float>(textFont->GetStringWidth(shownText)) * textScale);
    const int middleHeight = middleImage ? middleImage->GetHeight() : 0;
    if (leftImage)
        leftImage->DrawXY(g, x - leftImage->GetWidth(), y + 2);
    if (middleImage)
        middleImage->DrawStretched(g, x, y + 2, width, middleHeight);
    if (rightImage)
        rightImage->DrawXY(g, x + width, y + 2);
    if (alignment == 0) {
        const int descent = TruncateToInt(static_cast<float>(textFont->GetDescent()) * textScale);
        textFont->DrawText(g, shownText, x, y + 3 + middleHeight / 2 - descent, width, justification, 0, textScale,
                           true);
    } else {
        textFont->DrawText(g, shownText, x, y + 1, width, justification, alignment, textScale, true);
    }
}

} // namespace QVCommon
