#pragma once
// The offer to travel to a far hint ("HintTeleport"): a picture of the place
// where the hint lies with its name; a click on the picture travels there
// (and the hint answers at once in the new scene), a click anywhere else
// closes the offer. The hint system keeps it and prepares it for each offer.
#include "framework/game/dialogs/CGameDialogBase.h"

#include <memory>
#include <string>

namespace QVCommon {
class CSpriteImage;
}

namespace QVGame {
class CGameContainer;
class CursorImplBase;
} // namespace QVGame

namespace Game {

class HintTeleportDialog : public QVGame::CGameDialogBase {
public:
    static constexpr const wchar_t *kStageName = L"HintTeleport";
    static constexpr int kFadeMs = 350;
    static constexpr int kTravelResult = 1;

    HintTeleportDialog(const std::wstring &name, QVGame::IGameDialogListener *listener);
    ~HintTeleportDialog() override;

    void SetGameContainer(QVGame::CGameContainer *container) { m_container = container; }
    // Whether the place table has a row of exactly that scene id.
    static bool HasScene(const std::wstring &sceneId);
    // Picture, name and places for the scene.
    void ShowForScene(const std::wstring &sceneId);
    // The picture and name key of the current scene; both "Unknown" and
    // false without a row.
    bool LookupScene();

    using CGameDialogBase::Update;
    void Update(int ms) override;
    void Draw(QVCommon::Graphics *g) override;
    void MouseMove(int px, int py) override;
    void MouseDown(int px, int py, int button, int clicks) override;
    void MouseUp(int px, int py, int button, int clicks) override;

    const std::wstring &GetSceneId() const { return m_sceneId; }
    const std::wstring &GetPictureId() const { return m_pictureId; }
    const std::wstring &GetNameKey() const { return m_nameKey; }
    QVCommon::CSpriteImage *GetPicture() const { return m_picture; }
    int GetPictureX() const { return m_pictureX; }
    int GetPictureY() const { return m_pictureY; }
    bool IsHovered() const { return m_hovered; }
    QVGame::CursorImplBase *GetPrivateCursor() const { return m_cursor.get(); }
    QVCommon::UILabel *GetHeaderLabel() const { return m_labels[0]; }
    QVCommon::UILabel *GetDescriptionLabel() const { return m_labels[1]; }

private:
    // The picture is held, the dialog fully shown and the pointer on one of
    // the picture's opaque pixels.
    bool HoverTest(int px, int py);

    QVGame::CGameContainer *m_container = nullptr;
    std::wstring m_sceneId;
    std::wstring m_pictureId;
    std::wstring m_nameKey;
    QVCommon::CSpriteImage *m_picture = nullptr; // registered with the sprite manager
    int m_pictureX = 0;
    int m_pictureY = 0;
    std::unique_ptr<QVGame::CursorImplBase> m_cursor;
    bool m_hovered = false;
};

} // namespace Game
