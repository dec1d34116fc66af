#pragma once
// The secretariat's picture story of the bonus chapter: the picture part
// goes into the empty picture, then four texts and searches (swords, cocks,
// shields, books) and a fifth text; the closing picture, the patch and the
// scroll slide up and uncover the reward, whose click solves the story. It
// runs on the story frame with one state before the frame's (the part going
// in), so that its states are the frame's one later.
#include "game/minigames/story/MinigameStory.h"

#include <memory>

namespace Game {

class CStoryScrollTextCE7;

class MinigameCE7Story : public MinigameStory {
public:
    static constexpr const wchar_t *kPicturePartItem = L"mg_picture_part";
    static constexpr int kPartMs = 600;
    static constexpr int kRewardState = 29;
    static constexpr float kSlideUp = 500.0f;

    static const StoryGameRules &Rules();

    MinigameCE7Story(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id);
    ~MinigameCE7Story() override;

    bool IsBusy() const override { return GameState == 1 || MinigameStory::IsBusy(); }
    void ApplyRequiredItems() override { SetState(1, kPartMs); }
    bool GetHintTarget(int *x, int *y, int *width, int *height, std::wstring *itemName) override;
    void UpdateGame(int ms) override;
    void DrawGame(QVCommon::Graphics *g, int alpha) override;
    int GameMouseMove(int x, int y) override;
    int GameMouseUp(int x, int y, int button, int clicks) override;
    void Load(QVCommon::CDataContainer *node) override;

    QVCommon::CFxSprite &Patch() const { return *m_patch; }
    CStoryScrollTextCE7 &ScrollCE7() const { return *m_scroll; }

protected:
    void EnteredState(int state) override;
    void StartClosingPicture() override;
    void ShowFinalTarget() override;

private:
    void UsePicturePart(int x);

    std::unique_ptr<QVCommon::CFxSprite> m_patch;
    CStoryScrollTextCE7 *m_scroll = nullptr;
};

} // namespace Game
