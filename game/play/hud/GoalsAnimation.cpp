/*
 * Runs the announcement as a chain of timed phases. Update counts phaseTime down and at zero calls
 * Advance, which lets Enter set the next phase's duration and start the tail's movements. While
 * typing or erasing, Update turns the elapsed share into revealed, UpdateShownText cuts shownText
 * from it, and DrawBox sizes the box to that text and stores textBox for IsInTextBox. Nothing is
 * drawn unless started is set, and reaching idle clears it.
 */
#include "game/play/hud/GoalsAnimation.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteFont.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/ControlSprites.h"
#include "game/play/hud/Hud.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

// Where the tail rises to, from the goals button.
constexpr int kRiseX = 20;
// Screen y grows downwards, so negative offsets rise: from a home y of 700 the tail goes to 610
// with the panel out, or to 680.
constexpr int kRiseHighY = -90;
constexpr int kRiseLowY = -20;

// The piece belongs to the tail once added, so the returned pointer must not be deleted.
QVCommon::CFxSprite *AddTailPiece(QVCommon::CFxSprite &tail, const wchar_t *image, int x, int y)
{
    auto *piece = new QVCommon::CFxSprite(image, false);
    piece->SetPosition(x, y);
    tail.AddChild(piece);
    return piece;
}

int ImageWidth(QVCommon::CSpriteImage *image)
{
    return image ? image->GetWidth() : 0;
}

} // namespace

cGoalsAnimation::cGoalsAnimation(Hud *owner, int x, int y)
    : home(x, y), high(x + kRiseX, y + kRiseHighY), low(x + kRiseX, y + kRiseLowY), hud(owner)
{
    tail = new QVCommon::CFxSprite(L"IMAGE_UI_TASK_TAIL_L", false);
    tail->SetPosition(x, y);
    AddTailPiece(*tail, L"IMAGE_UI_TASK_TAIL_M", 51, 0);
    AddTailPiece(*tail, L"IMAGE_UI_TASK_TAIL_R", 52, 0);
    m_sim = AddTailPiece(*tail, L"IMAGE_UI_TASK_TAIL_SIM", 44, 33);
    font = QVCommon::GetControlFont(L"FONT_DEFAULT");
    m_left = QVCommon::GetControlImage(L"IMAGE_UI_TASK_TAIL_L");
    m_middle = QVCommon::GetControlImage(L"IMAGE_UI_TASK_TAIL_M");
    m_right = QVCommon::GetControlImage(L"IMAGE_UI_TASK_TAIL_R");
}

cGoalsAnimation::~cGoalsAnimation()
{
    delete tail;
}

// Steps out of turn are ignored: in phase 2 a step of 3 is taken, but 4 is not, so erasing cannot
// begin before the text is fully shown.
void cGoalsAnimation::Advance(int step)
{
    const bool next = phase < kReturning && step == phase + 1;
    if (next || (phase == kReturning && step == kIdle))
        Enter(step);
}

void cGoalsAnimation::Enter(int newPhase)
{
    phase = newPhase;
    switch (phase) {
    case kRising: {
        // The low target is much nearer, so its move takes half the time, 250 ms instead of 500.
        const int ms = panelOut ? riseTime : riseTime / 2;
        phaseTime = phaseFullTime = ms;
        const QVCommon::Point target = panelOut ? high : low;
        m_sim->RunAction(new QVCommon::FxSpriteActionFadeTo(0.0f, ms));
        tail->RunAction(new QVCommon::FxSpriteActionMoveTo(static_cast<float>(target.x),
                                                           static_cast<float>(target.y), ms, false));
        break;
    }
    case kTyping:
        phaseTime = phaseFullTime = typingTime;
        break;
    case kShown:
        phaseTime = phaseFullTime = shownTime;
        break;
    case kErasing:
        phaseTime = phaseFullTime = erasingTime;
        break;
    case kReturning: {
        const int ms = panelOut ? returnTime : returnTime / 2;
        phaseTime = phaseFullTime = ms;
        m_sim->RunAction(new QVCommon::FxSpriteActionFadeTo(1.0f, ms));
        tail->RunAction(new QVCommon::FxSpriteActionMoveTo(static_cast<float>(home.x), static_cast<float>(home.y),
                                                           ms, false));
        // With nothing revealed, UpdateShownText empties shownText while the tail sinks.
        revealed = 0;
        break;
    }
    // Idle: the goals button comes back now that the tail has returned to its place.
    default:
        phaseTime = phaseFullTime = 0;
        started = false;
        if (hud)
            hud->ShowGoalsButton();
        break;
    }
}

// For example, 40 letters need 40 / 0.075, rounded up to 534 units. A text width of 400 alone
// would reveal only 30 letters, so the larger value is taken.
int cGoalsAnimation::RevealExtent()
{
    const int width = font ? font->GetStringWidth(fullText) : 0;
    const int letters = static_cast<int>(std::ceil(static_cast<float>(fullText.size()) / kLettersPerUnit));
    return std::max(width, letters);
}

void cGoalsAnimation::Update(int ms)
{
    if (ms <= 0)
        return;
    // Time beyond a phase's end is not carried over, so one call moves on by one phase at most.
    phaseTime = std::max(0, phaseTime - ms);
    if (phase == kTyping || phase == kErasing) {
        // After 250 of 1000 ms, left is 0.75: typing shows a quarter of the extent, erasing three
        // quarters. This must precede Advance, which resets phaseTime.
        const float left = phaseFullTime > 0 ? static_cast<float>(phaseTime) / static_cast<float>(phaseFullTime) : 0.0f;
        const float share = phase == kTyping ? 1.0f - left : left;
        revealed = static_cast<int>(static_cast<float>(RevealExtent()) * share);
    }
    if (phaseTime == 0 && phase != kIdle)
        Advance(phase == kReturning ? kIdle : phase + 1);
    UpdateShownText();
    // Updated last, so a move started by Advance in this call already receives ms.
    tail->Update(ms);
}

void cGoalsAnimation::UpdateShownText()
{
    if (fullText.empty())
        return;
    const int letters = std::max(0, static_cast<int>(static_cast<float>(revealed) * kLettersPerUnit));
    // The extent can stand for more letters than the text has, so the count is capped at its
    // length.
    shownText = fullText.substr(0, std::min(fullText.size(), static_cast<size_t>(letters)));
}

bool cGoalsAnimation::IsInTextBox(int x, int y) const
{
    return x >= textBox.x && x < textBox.x + textBox.width && y >= textBox.y && y < textBox.y + textBox.height;
}

void cGoalsAnimation::Draw(QVCommon::Graphics *g)
{
    if (!started || !g)
        return;
    const float alpha = hud ? hud->opacityF : 1.0f;
    if (phase == kRising || phase == kReturning)
        tail->DrawWithAlpha(g, true, alpha);
    else if (phase >= kTyping && phase <= kErasing)
        DrawBox(g, alpha);
}

void cGoalsAnimation::DrawBox(QVCommon::Graphics *g, float alpha)
{
    float fx = 0.0f, fy = 0.0f;
    tail->GetPosition(&fx, &fy);
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const int leftWidth = ImageWidth(m_left);
    const int height = m_left ? m_left->GetHeight() : 0;
    const int shownWidth = font ? font->GetStringWidth(shownText) : 0;
    // The text is drawn at 0.8 scale, so a measured width of 300 needs 240, cut to the room before
    // the owl if that is less.
    const int w = std::min(static_cast<int>(static_cast<float>(shownWidth) * kTextScale),
                           hud ? hud->GoalsToOwlDistance() : shownWidth);
    g->SetColorizeImages(true);
    g->SetColor({255, 255, 255, static_cast<int>(alpha * 255.0f)});
    if (m_left)
        g->DrawImageXY(m_left->GetImage(), x0, y0);
    if (m_middle && w > 0)
        g->DrawImageStretched(m_middle->GetImage(), x0 + leftWidth, y0, w, m_middle->GetHeight());
    if (m_right)
        g->DrawImageXY(m_right->GetImage(), x0 + leftWidth + w, y0);
    g->SetColorizeImages(false);
    if (font && w > 0 && !shownText.empty())
        font->DrawText(g, shownText, x0 + leftWidth, y0 + font->GetLineHeight() / 2, w, -1,
                       QVCommon::CSpriteFont::AlignTop, kTextScale, true);
    // Stored on each draw, so the clickable area grows and shrinks with the text.
    textBox = {x0, y0, w + 2 * leftWidth, height};
}

} // namespace Game
