#pragma once
// The extras screen: wallpapers (browsed, and one written with the logo and
// set as the desktop wallpaper), concept art, six music tracks (played with
// the game music muted, or copied into the documents folder), the
// achievement and collection screens, and the bonus chapter once the main
// story is done. The play screen keeps it for the whole game.
#include "framework/common/ui/StageActor.h"
#include "framework/game/dialogs/CGameDialogBase.h"
#include "framework/game/dialogs/IGameDialogListener.h"
#include "game/extras/ConceptArtBrowser.h"

#include <memory>
#include <string>
#include <vector>

namespace QVCommon {
class CFxSprite;
class CMusicInstanceBase;
class CSpriteFont;
class CSpriteImage;
} // namespace QVCommon

namespace Game {

class ExtrasDialog : public QVGame::CGameDialogBase,
                     public QVGame::IGameDialogListener,
                     public QVCommon::StageListener {
public:
    enum Page { kMainPage = 0, kWallpaperPage = 1, kConceptArtPage = 2, kMusicPage = 3 };
    enum ButtonId { kClose = 0, kWallpapers = 1, kConceptArt = 2, kMusic = 3, kBonusChapter = 4,
                    kAchievements = 5, kCollections = 6, kPlay = 7, kStop = 8, kNextTrack = 9,
                    kPreviousTrack = 10, kSaveTrack = 11, kNextWallpaper = 12, kPreviousWallpaper = 13,
                    kSetWallpaper = 14, kNextArt = 15, kPreviousArt = 16, kButtonCount = 17 };
    enum Sprite { kMask = 0, kChain1 = 1, kChain2 = 2 };
    static constexpr int kDefaultWallpaperCount = 13;
    static constexpr int kWallpapersAfterMessage = 15;
    static constexpr int kConceptArtCount = 14;
    static constexpr int kTrackCount = 6;
    static constexpr int kRowHeight = 50;
    static constexpr int kButtonChecked = 3;

    ExtrasDialog(const std::wstring &name, QVGame::IGameDialogListener *listener);
    ~ExtrasDialog() override;

    void Draw(QVCommon::Graphics *g) override;
    void KeyDown(int key) override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseUp(int x, int y, int button, int clicks) override;
    void Update(int ms) override;
    void OnAddedToManager() override;
    void Close(bool immediately) override;
    void OnButtonPressed(int id) override;
    void OnCancelKey() override { PressButtonFromKey(kClose); }
    void Load(QVCommon::CDataContainer *node) override;
    void Save(QVCommon::CDataContainer *node) override;
    void SendMessage(int sender, int message, int subtype, int value, const std::wstring *text,
                     QVCommon::ISendMessageResult *reply) override;
    void OnDialogResult(const std::wstring &name, int result, const std::wstring &resultText) override;

    void SetPage(int newPage);
    void StopTracks();
    void LoadWallpaper();
    void SaveWallpaper();
    void ShowWallpaperError();
    // Says that the selected track could not be copied.
    void ShowTrackSaveError();

    int GetPage() const { return m_page; }
    int GetWallpaperCount() const { return m_wallpaperCount; }
    int GetConceptArtCount() const { return m_conceptArtCount; }
    int GetWallpaperIndex() const { return m_wallpaperIndex; }
    int GetSelectedTrack() const { return m_selectedTrack; }
    bool IsLocked() const { return m_locked; }
    bool ChainsRattling() const { return m_chainsRattling; }
    const std::wstring &GetSavedWallpaper() const { return m_savedWallpaper; }
    ConceptArtBrowser &GetBrowser() { return *m_browser; }
    const std::vector<std::wstring> &GetTrackTitles() const { return m_trackTitles; }
    const std::vector<QVCommon::CMusicInstanceBase *> &GetTracks() const { return m_tracks; }
    QVCommon::CSpriteImage *GetWallpaper() const { return m_wallpaper; }
    bool IsLoaded() const { return m_loaded; }

    // Whether the screen takes input on the button with that id now.
    bool TakesButton(int id) const;

private:
    void DrawPicture(QVCommon::Graphics *g, QVCommon::CSpriteImage *picture);
    void DrawTrackList(QVCommon::Graphics *g);
    void DrawTabHighlight(QVCommon::Graphics *g);
    void RattleChains();
    void ShowLockedMessage();
    void PlaySelectedTrack();
    void StartBonusChapter();
    void RefreshLock();
    QVCommon::UIButton *ButtonOf(int id) const { return m_buttons[id]; }
    int TrackRowAt(int x, int y) const;
    bool AudioOn() const;

    int m_wallpaperCount = kDefaultWallpaperCount;
    int m_conceptArtCount = kConceptArtCount;
    int m_page = kMainPage;
    int m_savedMusicVolume = 0;
    std::wstring m_savedAmbient;
    QVCommon::CSpriteImage *m_back, *m_frame, *m_logo, *m_listSelection, *m_musicBack;
    QVCommon::CSpriteFont *m_font;
    int m_wallpaperIndex = 0;
    QVCommon::CSpriteImage *m_wallpaper = nullptr;
    std::wstring m_wallpaperName;
    std::unique_ptr<ConceptArtBrowser> m_browser;
    std::vector<std::wstring> m_trackTitles;
    int m_selectedTrack = -1;
    std::vector<QVCommon::CMusicInstanceBase *> m_tracks; // owned by the sound manager
    std::unique_ptr<QVCommon::CFxSprite> m_tabHighlight;
    bool m_locked = true;
    std::wstring m_savedWallpaper;
    bool m_wallpaperError = false;
    bool m_chainsRattling = false;
    bool m_loaded = false;
    // Where the pointer was last: a button press on the concept-art page is
    // also a click there.
    int m_pointerX = 0, m_pointerY = 0;
};

} // namespace Game
