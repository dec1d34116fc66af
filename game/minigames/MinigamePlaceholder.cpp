/*
 * Draws a plain panel with the minigame's id and a localized text, and lets the player pass it by
 * skipping. The constructor looks up the hand-over by id and builds the two labels; Skip then
 * plays the hand-over and closes the window. DrawGame works in the window's own coordinates, with
 * 0, 0 at the panel's corner.
 */
#include "game/minigames/MinigamePlaceholder.h"

#include "framework/common/graphics/Graphics.h"
#include "framework/common/ui/UILabel.h"
#include "framework/game/dialogs/dialog_text.h"
#include "framework/game/minigame/minigame_screen.h"
#include "framework/game/play/CGameContainer.h"
#include "game/minigames/minigame_handovers.h"

namespace Game {

namespace {

const QVCommon::Color kPanelColour(58, 52, 70, 255);
const QVCommon::Color kTitleColour(255, 220, 120, 255);
constexpr int kTextMargin = 30;
constexpr int kTitleHeight = 60;
constexpr int kCentred = 0;

std::unique_ptr<QVCommon::UILabel> MakeLabel(const wchar_t *font, int height, const std::wstring &text)
{
    auto label = std::make_unique<QVCommon::UILabel>(L"minigame_placeholder", font,
                                                     MinigamePlaceholder::kWidth - 2 * kTextMargin, height, false);
    label->SetHorizontalAlign(kCentred);
    label->SetVerticalAlign(kCentred);
    label->SetMultiline(true);
    label->SetText(text);
    return label;
}

} // namespace

MinigamePlaceholder::MinigamePlaceholder(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile,
                                         const std::wstring &id)
    : MinigameBaseEwk3(manager, dataFile, id), m_handOver(FindMinigameHandOver(id))
{
    const QVGame::MinigameScreen screen = QVGame::CurrentMinigameScreen();
    // Also makes the base's Update switch the bottom light off.
    Windowed = true;
    LocalCoordinates = true;
    WindowWidth = kWidth;
    WindowHeight = kHeight;
    // On a 1024 by 768 screen the window's corner lands at 212, 234.
    WindowX = (screen.width - kWidth) / 2;
    WindowY = (screen.height - kHeight) / 2;
    SkipTimer = SkipTimerFull = 0;
    m_title = MakeLabel(L"FONT_BTNS", kTitleHeight, id);
    m_title->SetColor(kTitleColour);
    // 300 - 60 - 2 * 30 leaves 180, so the text runs from 90 to 270 and keeps the bottom margin of
    // 30.
    m_text = MakeLabel(L"FONT_DEFAULT", kHeight - kTitleHeight - 2 * kTextMargin,
                       QVGame::GetLocalText(L"STR_SG_MG_PLACEHOLDER"));
}

MinigamePlaceholder::~MinigamePlaceholder() = default;

void MinigamePlaceholder::Skip()
{
    MinigameBaseEwk3::Skip();
    HandOver();
    Close();
}

void MinigamePlaceholder::HandOver()
{
    QVGame::CGameContainer *container = GetContainer();
    // Without a hand-over for this id, or without a container, no actions are played, yet Skip
    // still closes the window.
    if (m_handOver && container)
        PlayHandOver(*m_handOver, *container, [this](const std::wstring &path) { return ExecuteAction(path); });
}

void MinigamePlaceholder::DrawGame(QVCommon::Graphics *g, int alpha)
{
    const float opacity = static_cast<float>(alpha) / 255.0f;
    // The given alpha replaces the colour's own 255, so the panel fades together with the labels.
    g->SetColor(QVCommon::Color(kPanelColour.r, kPanelColour.g, kPanelColour.b, alpha));
    g->FillRect(0, 0, kWidth, kHeight);
    m_title->Draw(g, kTextMargin, kTextMargin, opacity, true);
    m_text->Draw(g, kTextMargin, kTextMargin + kTitleHeight, opacity, true);
}

} // namespace Game
