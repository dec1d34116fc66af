/*
 * Runs one multiple-choice question from pick to verdict. The constructor loads the questions of
 * all levels; StartQuiz then has to be called to choose one, pick its answers and lay out the
 * rows. Mouse positions become row numbers through AnswerAt, and the same number indexes the
 * chosen answers, so OK can compare the selection with the right answer directly. Once ShowMessage
 * has run, the dialog ignores normal input, fades the question into the message and waits to be
 * closed.
 */
#include "game/extras/AchievementQuestionDialog.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteFont.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/common/util/string_helpers.h"
#include "framework/game/dialogs/dialog_text.h"
#include "framework/game/flow/CursorImplBase.h"
#include "game/dialogs/dialog_controls.h"
#include "game/extras/CAchievementManager.h"
#include "game/play/picture_sprites.h"

namespace Game {

namespace {

// Indices into m_sprites; the constructor has to push the pictures in this order.
enum QuizSprite { kQuizBack = 0, kQuizLine = 1 };

struct LevelQuestions {
    const wchar_t *stem;
    int count;
};
// The place in this table is the level number: 0 picks the EASY texts and, in OnButtonPressed,
// achievement 6001. The counts say how many numbered texts are looked up, eight questions in all.
const LevelQuestions kLevels[] = {{L"EASY", 2}, {L"MEDIUM", 3}, {L"HARD", 3}};
constexpr int kAnswersPerQuestion = 5;
constexpr int kShownAnswers = 4;
constexpr int kPickAttempts = 100;
constexpr int kSwaps = 10;
// Widens a row's hit area to the left, over the tick box: a row starting at x 560 reacts from x
// 528, and its box is drawn at x 530.
constexpr int kTickBoxReach = 32;
const QVCommon::Rect kQuestionArea(486, 226, 390, 120);
const QVCommon::Rect kMessageArea(496, 216, 372, 287);

QVCommon::UIButton *QuizButton(int id, QVCommon::IUIButtonListener *listener, int x, const wchar_t *captionKey)
{
    QVCommon::UIButton *button = MakeButton(id, listener,
                                            ButtonLook(L"IMAGE_ACHIEVEMENTS_QUESTION_BTN", L"FONT_DEFAULT",
                                                       QVCommon::Color(255, 242, 133, 255), kHitAreaOrBounds,
                                                       L"global_menu_click", L"global_menu_toggle"),
                                            x, 517);
    button->caption = QVCommon::StringToLower(QVGame::GetLocalText(captionKey));
    button->captionScale = 0.5f;
    button->SetColor(QVCommon::Color(255, 255, 255, 255), false, QVCommon::UIButton::kHover);
    button->SetColor(QVCommon::Color(240, 200, 122, 255), false, QVCommon::UIButton::kPressed);
    button->SetColor(QVCommon::Color(136, 133, 122, 255), false, QVCommon::UIButton::kDisabled);
    return button;
}

void DrawPictureAt(QVCommon::CSpriteImage *image, QVCommon::Graphics *g, int x, int y)
{
    if (image)
        image->DrawXY(g, x, y);
}

} // namespace

void sAchievementQuestion::AddAnswer(const std::wstring &key, bool right)
{
    answers.push_back({QVGame::GetLocalText(key), right});
}

// Starts with all answers as candidates and removes random wrong ones until the wanted number is
// left, so the right answer cannot drop out. Without a right answer or without a wrong one, chosen
// stays empty and no rows are drawn.
void sAchievementQuestion::PickAnswers()
{
    chosen.clear();
    const int count = static_cast<int>(answers.size());
    int right = -1;
    for (int i = 0; i < count && right < 0; ++i)
        if (answers[i].right)
            right = i;
    if (right < 0)
        return;
    // Five answers give min(4, 3) = 3 wrong ones; a question with three answers would show both of
    // its wrong ones.
    const int wrongShown = std::min(count - 1, kShownAnswers - 1);
    if (wrongShown < 1)
        return;
    std::vector<int> candidates;
    for (int i = 0; i < count; ++i)
        candidates.push_back(i);
    // A try that hits the right answer removes nothing, so the tries are capped to keep the loop
    // finite. With five answers one removal is enough. Should the cap run out, chosen is longer
    // than the rows, which Draw allows for.
    for (int attempt = 0; attempt < kPickAttempts && static_cast<int>(candidates.size()) > wrongShown + 1; ++attempt) {
        const int place = QVCommon::Random() % static_cast<int>(candidates.size());
        if (candidates[place] != right)
            candidates.erase(candidates.begin() + place);
    }
    for (int index : candidates)
        chosen.push_back(answers[index]);
    for (int swap = 0; swap < kSwaps; ++swap) {
        const int a = QVCommon::Random() % static_cast<int>(chosen.size());
        const int b = QVCommon::Random() % static_cast<int>(chosen.size());
        if (a != b)
            std::swap(chosen[a], chosen[b]);
    }
}

int sAchievementQuestion::GetRightAnswerIndex() const
{
    // The index is into the shuffled answers, the same numbering as the rows and selected.
    for (size_t i = 0; i < chosen.size(); ++i)
        if (chosen[i].right)
            return static_cast<int>(i);
    return -1;
}

AchievementQuestionDialog::AchievementQuestionDialog(CAchievementManager *manager)
    : CGameDialogBase(CAchievementManager::kQuizName, nullptr, false), m_manager(manager),
      m_font(QVCommon::GetControlFont(L"FONT_DEFAULT")),
      m_hoverGlow(LoadedPicture(L"IMAGE_ACHIEVEMENTS_QUESTION_HOVER_ADD")),
      m_selectGlow(LoadedPicture(L"IMAGE_ACHIEVEMENTS_QUESTION_SELECT_ADD")),
      m_tick(LoadedPicture(L"IMAGE_ACHIEVEMENTS_QUESTION_TICK")),
      m_ticked(LoadedPicture(L"IMAGE_ACHIEVEMENTS_QUESTION_TICK_SELECT"))
{
    // Opened from the achievement page, which the pause menu may have opened.
    runWhilePaused = true;
    // Update looks up the OK button as m_buttons[kOk], so the buttons are pushed in the order of
    // their ids.
    m_buttons.push_back(QuizButton(kOk, this, 490, L"STR_OK"));
    m_buttons.push_back(QuizButton(kCancel, this, 691, L"STR_CANCEL"));
    auto *back = new QVCommon::CFxSprite(L"IMAGE_ACHIEVEMENTS_QUESTION_BACK", false);
    back->SetPosition(380, 114);
    m_sprites.push_back(back);
    auto *line = new QVCommon::CFxSprite(L"IMAGE_ACHIEVEMENTS_QUESTION_LINE", false);
    line->SetPosition(517, 352);
    m_sprites.push_back(line);
    BuildQuestions();
}

void AchievementQuestionDialog::BuildQuestions()
{
    for (int level = 0; level < static_cast<int>(std::size(kLevels)); ++level)
        for (int number = 1; number <= kLevels[level].count; ++number) {
            // Level 0, number 1 gives STR_ACHIEVEMENT_QUESTION_EASY_1, and its answers add _1 to
            // _5. The text ending in _1 is the right one; PickAnswers later hides that order.
            const std::wstring key =
                std::wstring(L"STR_ACHIEVEMENT_QUESTION_") + kLevels[level].stem + L"_" + std::to_wstring(number);
            auto question = std::make_unique<sAchievementQuestion>();
            question->level = level;
            question->text = QVGame::GetLocalText(key);
            for (int answer = 1; answer <= kAnswersPerQuestion; ++answer)
                question->AddAnswer(key + L"_" + std::to_wstring(answer), answer == 1);
            m_questions.push_back(std::move(question));
        }
}

void AchievementQuestionDialog::StartQuiz(int level)
{
    std::vector<sAchievementQuestion *> ofLevel;
    for (const auto &question : m_questions)
        if (question->level == level)
            ofLevel.push_back(question.get());
    // A level without questions leaves the current question and layout as they were.
    if (ofLevel.empty())
        return;
    m_current = ofLevel[QVCommon::Random() % static_cast<int>(ofLevel.size())];
    m_current->PickAnswers();
    // Starts from the full area again, since an earlier call may have shrunk the rectangle.
    m_questionRect = kQuestionArea;
    if (m_font) {
        // Lays the text out on a scratch Graphics to learn its height. A height of 60 shrinks the
        // area to 68; from 112 on it keeps its full 120.
        QVCommon::Graphics scratch(nullptr);
        const int height = m_font->DrawTextInRect(&scratch, m_questionRect, m_current->text, -1, 0,
                                                  QVCommon::CSpriteFont::AlignTop, 0.5f, false, false);
        if (height + 8 < kQuestionArea.height)
            m_questionRect.height = height + 8;
    }
    QVCommon::CFxSprite *line = m_sprites[kQuizLine];
    float lineX = 0.0f, lineY = 0.0f;
    line->GetPosition(&lineX, &lineY);
    // Line and answers follow the question's height. With an area 68 high the line goes to 226 +
    // 68 + 17 = 311 and the rows start at 338, 373, 408 and 443, each 28 high with a gap between
    // them.
    line->SetPosition(QVCommon::TruncateToInt(lineX), m_questionRect.y + m_questionRect.height + 17);
    line->GetPosition(&lineX, &lineY);
    const int top = QVCommon::TruncateToInt(lineY) + 27;
    m_rows.clear();
    for (int i = 0; i < kShownAnswers; ++i)
        m_rows.emplace_back(560, top + 35 * i, 350, 28);
}

void AchievementQuestionDialog::OnAddedToManager()
{
    CGameDialogBase::OnAddedToManager();
    if (QVGame::CursorImplBase *cursor = QVGame::GetGameCursor())
        cursor->SetCursorKind(QVGame::CursorImplBase::kPointer);
}

// Returns the row under the point with its edges included, or -1 in the gaps and outside, which
// callers store as nothing hovered or selected.
int AchievementQuestionDialog::AnswerAt(int x, int y) const
{
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const QVCommon::Rect &row = m_rows[i];
        if (x >= row.x - kTickBoxReach && x <= row.x + row.width && y >= row.y && y <= row.y + row.height)
            return static_cast<int>(i);
    }
    return -1;
}

void AchievementQuestionDialog::ShowMessage(const std::wstring &key)
{
    messageShown = true;
    messageText = QVGame::GetLocalText(key);
    messageTime = 0;
}

void AchievementQuestionDialog::Update(int ms)
{
    CGameDialogBase::Update(ms);
    if (messageShown) {
        messageTime += ms;
        // The return keeps a dialog that has just been closed from touching its buttons.
        if (messageTime > kMessageTimeout) {
            Close(false);
            return;
        }
    }
    // OK can be pressed only with an answer ticked. It goes back to normal just from the disabled
    // state; resetting it on each update would wipe out its hover and pressed looks.
    QVCommon::UIButton *ok = m_buttons[kOk];
    if (selected < 0)
        ok->SetState(QVCommon::UIButton::kDisabled);
    else if (ok->state == QVCommon::UIButton::kDisabled)
        ok->SetState(QVCommon::UIButton::kNormal);
}

void AchievementQuestionDialog::MouseMove(int x, int y)
{
    if (messageShown) {
        if (!m_sprites[kQuizBack]->HitTest(x, y, 0))
            Close(false);
        return;
    }
    CGameDialogBase::MouseMove(x, y);
    hovered = AnswerAt(x, y);
    if (QVGame::CursorImplBase *cursor = QVGame::GetGameCursor())
        cursor->SetCursorKind(QVGame::CursorImplBase::kPointer);
}

void AchievementQuestionDialog::MouseDown(int x, int y, int button, int clicks)
{
    if (!messageShown)
        CGameDialogBase::MouseDown(x, y, button, clicks);
}

void AchievementQuestionDialog::MouseUp(int x, int y, int button, int clicks)
{
    if (messageShown) {
        Close(false);
        return;
    }
    // The base class goes first, so an OK press handled there is still judged by the old
    // selection. If that brought up the message, the selection is kept; otherwise a click outside
    // the rows clears it.
    CGameDialogBase::MouseUp(x, y, button, clicks);
    if (!messageShown)
        selected = AnswerAt(x, y);
}

void AchievementQuestionDialog::OnButtonPressed(int id)
{
    if (id == kCancel) {
        Close(false);
        return;
    }
    if (id != kOk || !m_current)
        return;
    if (m_current->GetRightAnswerIndex() == selected) {
        ShowMessage(L"STR_ACHIEVEMENT_QUESTION_MESSAGE_RIGHT");
        // Levels 0, 1 and 2 become ids 6001, 6002 and 6003, the reverse of the subtraction in
        // ClickTile. Both places have to change together.
        m_manager->AwardById(6001 + m_current->level);
    } else {
        ShowMessage(L"STR_ACHIEVEMENT_QUESTION_MESSAGE_WRONG");
    }
}

// Whether the glow spans the row depends on the factor. In a row 350 wide with factor 0.75, a text
// of 480 counts as 360 and gets all 350, while one of 300 counts as 225 and gets 270. The hover
// picture's own width is the lower bound, for the selection glow too.
int AchievementQuestionDialog::GlowWidth(const QVCommon::Rect &row, const std::wstring &text, float wideFactor) const
{
    const float textWidth = m_font ? static_cast<float>(m_font->GetStringWidth(text)) : 0.0f;
    if (textWidth * wideFactor >= static_cast<float>(row.width))
        return row.width;
    const int width = static_cast<int>(textWidth * 0.9f);
    return m_hoverGlow ? std::max(width, m_hoverGlow->GetWidth()) : width;
}

void AchievementQuestionDialog::Draw(QVCommon::Graphics *g)
{
    CGameDialogBase::Draw(g);
    const float v = GetVisibility();
    float f = 1.0f;
    // Share of the question still visible: 300 ms into the message it is 1 - 300 / 750 = 0.6, and
    // the message is drawn with the remaining 0.4. The background leaves this factor out and
    // stays.
    if (messageShown)
        f = messageTime >= kMessageFade ? 0.0f : 1.0f - static_cast<float>(messageTime) / kMessageFade;
    m_sprites[kQuizBack]->DrawWithAlpha(g, true, v);
    m_sprites[kQuizLine]->DrawWithAlpha(g, true, v * f);
    g->SetColorizeImages(true);
    g->SetColor(QVCommon::Color(255, 255, 255, static_cast<int>(v * f * 255.0f)));
    if (m_current && m_font)
        m_font->DrawTextInRect(g, m_questionRect, m_current->text, -1, 0, QVCommon::CSpriteFont::AlignTop, 0.5f,
                               false, true);
    // Takes the shorter of answers and rows, and 0 without a question. The glow code below tests
    // its indices against this count before it reads either list.
    const int shown = m_current ? static_cast<int>(std::min(m_current->chosen.size(), m_rows.size())) : 0;
    for (int i = 0; i < shown; ++i) {
        const QVCommon::Rect &row = m_rows[i];
        DrawPictureAt(m_tick, g, row.x - 30, row.y + row.height / 2 - 7);
        if (m_font)
            m_font->DrawTextInRect(g, row, m_current->chosen[i].text, -1, -1, QVCommon::CSpriteFont::AlignCentre,
                                   0.9f, false, true);
    }
    g->SetDrawMode(1);
    const int glowHeight = m_hoverGlow ? m_hoverGlow->GetHeight() : 0;
    // A ticked row gets the selection glow alone, even with the mouse over it.
    if (hovered >= 0 && hovered < shown && hovered != selected && m_hoverGlow) {
        const QVCommon::Rect &row = m_rows[hovered];
        m_hoverGlow->DrawStretched(g, row.x - 40, row.y + 3, GlowWidth(row, m_current->chosen[hovered].text, 0.75f),
                                   glowHeight);
    }
    if (selected >= 0 && selected < shown) {
        const QVCommon::Rect &row = m_rows[selected];
        DrawPictureAt(m_ticked, g, row.x - 30, row.y + row.height / 2 - 7);
        if (m_selectGlow)
            m_selectGlow->DrawStretched(g, row.x - 40, row.y + 4,
                                        GlowWidth(row, m_current->chosen[selected].text, 0.9f), glowHeight);
    }
    // Draw mode and colorizing have to be put back before the buttons are drawn.
    g->SetDrawMode(0);
    g->SetColorizeImages(false);
    for (QVCommon::UIButton *button : m_buttons)
        button->Draw(g, v * f);
    if (messageShown && m_font) {
        g->SetColor(QVCommon::Color(255, 255, 255, static_cast<int>((1.0f - f) * v * 255.0f)));
        m_font->DrawTextInRect(g, kMessageArea, messageText, -1, 0, QVCommon::CSpriteFont::AlignCentre, 0.6f, false,
                               true);
    }
}

} // namespace Game
