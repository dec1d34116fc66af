#pragma once
// The quiz of the question achievements: one question of the level with
// four of its five answers (the right one always among them), ticked and
// confirmed with OK; a right answer awards the level's achievement. The
// message fades in over the question and any click, leaving the picture or
// ten seconds close the dialog.
#include "framework/game/dialogs/CGameDialogBase.h"

#include <memory>
#include <string>
#include <vector>

namespace QVCommon {
class CSpriteFont;
class CSpriteImage;
} // namespace QVCommon

namespace Game {

class CAchievementManager;

struct sAchievementAnswer {
    std::wstring text;
    bool right = false;
};

struct sAchievementQuestion {
    void AddAnswer(const std::wstring &key, bool right);
    // The right answer and up to three wrong ones, shuffled by ten swaps.
    void PickAnswers();
    int GetRightAnswerIndex() const;

    int level = 0;
    std::wstring text;
    std::vector<sAchievementAnswer> answers;
    std::vector<sAchievementAnswer> chosen;
};

class AchievementQuestionDialog : public QVGame::CGameDialogBase {
public:
    enum Button { kOk = 0, kCancel = 1 };
    static constexpr int kMessageFade = 750;
    static constexpr int kMessageTimeout = 10000;

    explicit AchievementQuestionDialog(CAchievementManager *manager);

    void StartQuiz(int level);
    void Draw(QVCommon::Graphics *g) override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseUp(int x, int y, int button, int clicks) override;
    void Update(int ms) override;
    void OnAddedToManager() override;
    void OnButtonPressed(int id) override;

    int AnswerAt(int x, int y) const;
    void ShowMessage(const std::wstring &key);

    const std::vector<std::unique_ptr<sAchievementQuestion>> &GetQuestions() const { return m_questions; }
    const sAchievementQuestion *GetCurrent() const { return m_current; }
    const QVCommon::Rect &GetQuestionRect() const { return m_questionRect; }
    const std::vector<QVCommon::Rect> &GetRows() const { return m_rows; }
    int hovered = -1;
    int selected = -1;
    bool messageShown = false;
    std::wstring messageText;
    int messageTime = 0;

private:
    void BuildQuestions();
    // The glow's width for an answer text (whole row when the text is wide).
    int GlowWidth(const QVCommon::Rect &row, const std::wstring &text, float wideFactor) const;

    CAchievementManager *m_manager;
    std::vector<std::unique_ptr<sAchievementQuestion>> m_questions;
    sAchievementQuestion *m_current = nullptr;
    QVCommon::Rect m_questionRect;
    std::vector<QVCommon::Rect> m_rows;
    QVCommon::CSpriteFont *m_font;
    QVCommon::CSpriteImage *m_hoverGlow, *m_selectGlow, *m_tick, *m_ticked;
};

} // namespace Game
