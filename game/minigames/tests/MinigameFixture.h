#pragma once
// The game's minigames on the game folder's pictures, without a play screen:
// the application is started (its sprite manager, resources and a sound
// controller that records what plays), a game minigame is made by the game's
// own manager and stepped by hand. Scene actions and events appear in the
// service trace.
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/geometry.h"
#include "framework/common/media/CSoundControllerBase.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/util/string_helpers.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/minigame/CMinigameGlintSystem.h"
#include "framework/media/video/video_factory.h"
#include "game/minigames/MinigameManager.h"
#include "game/minigames/common/MinigameWithStates.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/tests/GameAppFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace minigametest {

class SoundLog : public QVCommon::CSoundControllerBase {
public:
    bool IsAudioAvailable() override { return true; }
    void PlaySound(const std::wstring &eventName, int screenX) override
    {
        played.push_back(eventName + L" " + std::to_wstring(screenX));
    }
    static int Count(const std::wstring &eventName)
    {
        return static_cast<int>(std::count_if(played.begin(), played.end(), [&](const std::wstring &line) {
            return line.starts_with(eventName + L" ");
        }));
    }
    // "<event> <x>", every sound since the last clear.
    static inline std::vector<std::wstring> played;
};

// Where the sprite stands, in whole pixels.
inline QVCommon::Point PositionOf(const QVCommon::CFxSprite &sprite)
{
    float x = 0.0f, y = 0.0f;
    sprite.GetPosition(&x, &y);
    return {QVCommon::TruncateToInt(x), QVCommon::TruncateToInt(y)};
}

// Each game's protected steps opened for the tests.
template <class Kind> class Open : public Kind {
public:
    using Kind::Kind;
    using Kind::AfterLoad;
    using Kind::CheckGame;
    using Kind::PlaceStartItem;
    using Kind::SolveAtOnce;
};

class MinigameFixture : public gametest::GameAppFixture {
protected:
    void SetUp() override
    {
        QVCommon::MediaFactory media{nullptr, []() -> QVCommon::CSoundControllerBase * { return new SoundLog; }};
        if (PlaysClips())
            QVCommon::AddVideoToMediaFactory(media);
        QVCommon::SetMediaFactory(media);
        app = Start();
        SoundLog::played.clear();
        QVGame::GetServiceTrace().Clear();
    }
    void TearDown() override { manager.reset(); }
    // With the video layer the minigames' clips are made.
    virtual bool PlaysClips() const { return false; }

    // A new minigame of the class, reset as the manager resets a new one.
    template <class Kind> Open<Kind> &Make(const wchar_t *id)
    {
        manager = std::make_unique<Game::MinigameManager>();
        auto *minigame = new Open<Kind>(manager.get(), std::wstring(), id);
        manager->Minigames[id].reset(minigame);
        minigame->Reset();
        return *minigame;
    }
    static void Step(Game::MinigameWithStates &minigame, int ms)
    {
        for (int elapsed = 0; elapsed < ms; elapsed += 10)
            minigame.UpdateGame(10);
    }
    static bool Started(const std::wstring &path)
    {
        return QVGame::GetServiceTrace().Contains(L"Minigame.ExecuteAction(" + path + L")");
    }
    static bool HasGlint(const Game::MinigameWithStates &minigame, int id)
    {
        return minigame.GlintSystem->glints.count(id) != 0;
    }
    // Saved and loaded into a new minigame of the same class.
    template <class Kind> Open<Kind> &Reload(Open<Kind> &minigame, const wchar_t *id)
    {
        QVCommon::CDataContainer node(id);
        minigame.Save(&node);
        return LoadInto<Kind>(node, id);
    }
    template <class Kind> Open<Kind> &LoadInto(QVCommon::CDataContainer &node, const wchar_t *id)
    {
        auto *loaded = new Open<Kind>(manager.get(), std::wstring(), id);
        manager->Minigames[std::wstring(id) + L"#loaded"].reset(loaded);
        loaded->Load(&node);
        return *loaded;
    }

    // Each sprite's picture, and the back picture, is there to draw.
    static void ExpectPicturesReady(const std::vector<QVCommon::CFxSprite *> &sprites, const std::wstring &back)
    {
        for (QVCommon::CFxSprite *sprite : sprites) {
            auto *picture = dynamic_cast<QVCommon::CSpriteImage *>(sprite->GetImage());
            ASSERT_NE(picture, nullptr);
            EXPECT_TRUE(picture->IsReady()) << QVCommon::WStringToString(picture->GetName());
        }
        QVCommon::CSpriteImage *backPicture = Game::MinigamePicture(back);
        ASSERT_NE(backPicture, nullptr);
        EXPECT_TRUE(backPicture->IsReady()) << QVCommon::WStringToString(back);
    }

    std::unique_ptr<gametest::TestGameApp> app;
    std::unique_ptr<Game::MinigameManager> manager;
};

} // namespace minigametest
