/*
 * Dims the screen, shows a centred picture of one destination and turns a mouse release on that
 * picture into a scene change. ShowForScene prepares everything that Draw and the mouse methods
 * use, so it has to run before the dialog is pushed. All the mouse methods refresh m_hovered
 * through HoverTest, and that flag decides both which cursor is seen and whether a release travels
 * or merely closes.
 */
#include "game/play/hints/HintTeleportDialog.h"

#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/common/ui/UILabel.h"
#include "framework/game/dialogs/dialog_text.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/scene/CScene.h"
#include "game/play/picture_sprites.h"

#include <iterator>

namespace Game {

namespace {

// One row per destination. The scene id is the lookup key and also what ChangeScene receives;
// picture goes to LoadedPicture and nameKey to GetLocalText.
struct TeleportPlace {
    const wchar_t *scene;
    const wchar_t *picture;
    const wchar_t *nameKey;
};

// The barn shows the street's name and the ritual room the rite room's.
const TeleportPlace kTeleportPlaces[] = {
    {L"S_1_BARN", L"IMAGE_MAP_DM_1", L"STR_LOCATION_NAME_2"},
    {L"S_2_STREET", L"IMAGE_MAP_DM_2", L"STR_LOCATION_NAME_2"},
    {L"S_3_SHOP", L"IMAGE_MAP_DM_3", L"STR_LOCATION_NAME_3"},
    {L"S_4_GATE", L"IMAGE_MAP_DM_4", L"STR_LOCATION_NAME_4"},
    {L"S_5_TOWER", L"IMAGE_MAP_DM_5", L"STR_LOCATION_NAME_5"},
    {L"S_6_SEWER", L"IMAGE_MAP_DM_6", L"STR_LOCATION_NAME_6"},
    {L"S_7_HIDING", L"IMAGE_MAP_DM_7", L"STR_LOCATION_NAME_7"},
    {L"S_8_BOAT", L"IMAGE_MAP_SE_1_8", L"STR_LOCATION_NAME_8"},
    {L"S_9_PIER", L"IMAGE_MAP_SE_1_9", L"STR_LOCATION_NAME_9"},
    {L"S_10_CAMP", L"IMAGE_MAP_SE_1_10", L"STR_LOCATION_NAME_10"},
    {L"S_11_TREE", L"IMAGE_MAP_SE_1_11", L"STR_LOCATION_NAME_11"},
    {L"S_12_TENT", L"IMAGE_MAP_SE_1_12", L"STR_LOCATION_NAME_12"},
    {L"S_13_AIRBALL", L"IMAGE_MAP_SE_1_13", L"STR_LOCATION_NAME_13"},
    {L"S_14_GATE", L"IMAGE_MAP_SE_1_14", L"STR_LOCATION_NAME_14"},
    {L"S_14_X", L"IMAGE_MAP_SE_1_14_X", L"STR_LOCATION_NAME_14_X"},
    {L"S_15_STREET", L"IMAGE_MAP_SE_2_15", L"STR_LOCATION_NAME_15"},
    {L"S_16_BOULEVAR", L"IMAGE_MAP_SE_2_16", L"STR_LOCATION_NAME_16"},
    {L"S_17_CELLAR", L"IMAGE_MAP_SE_2_17", L"STR_LOCATION_NAME_17"},
    {L"S_18_SQUARE", L"IMAGE_MAP_SE_2_18", L"STR_LOCATION_NAME_18"},
    {L"S_19_HEALER_HOUSE", L"IMAGE_MAP_SE_2_19", L"STR_LOCATION_NAME_19"},
    {L"S_20_ATTIC", L"IMAGE_MAP_SE_2_20", L"STR_LOCATION_NAME_20"},
    {L"S_21_AREA", L"IMAGE_MAP_SE_2_21", L"STR_LOCATION_NAME_21"},
    {L"S_22_TEMPLE", L"IMAGE_MAP_SE_2_22", L"STR_LOCATION_NAME_22"},
    {L"S_23_GOLD_HOUSE", L"IMAGE_MAP_SE_2_23", L"STR_LOCATION_NAME_23"},
    {L"S_24_LIBRARY", L"IMAGE_MAP_SE_2_24", L"STR_LOCATION_NAME_24"},
    {L"S_25_RITE_ROOM", L"IMAGE_MAP_SE_2_25", L"STR_LOCATION_NAME_25"},
    {L"S_26_RITUAL_ROOM", L"IMAGE_MAP_SE_2_26", L"STR_LOCATION_NAME_25"},
    {L"CE_1_HALL", L"IMAGE_MAP_CE_1", L"STR_LOCATION_NAME_CE_1"},
    {L"CE_2_CORRIDOR", L"IMAGE_MAP_CE_2", L"STR_LOCATION_NAME_CE_2"},
    {L"CE_3_LIFT", L"IMAGE_MAP_CE_3", L"STR_LOCATION_NAME_CE_3"},
    {L"CE_4_PRISON", L"IMAGE_MAP_CE_4", L"STR_LOCATION_NAME_CE_4"},
    {L"CE_5_TRAINING_ROOM", L"IMAGE_MAP_CE_5", L"STR_LOCATION_NAME_CE_5"},
    {L"CE_6_AIR_BALLOON", L"IMAGE_MAP_CE_6", L"STR_LOCATION_NAME_CE_6"},
    {L"CE_7_SECRETARIAT", L"IMAGE_MAP_CE_7", L"STR_LOCATION_NAME_CE_7"},
    {L"CE_8_PENTHOUSE", L"IMAGE_MAP_CE_8", L"STR_LOCATION_NAME_CE_8"},
};

// Scans the table in order and compares whole ids, case included: "CE_1_HALL" is found,
// "ce_1_hall" is not. The result points into the static table, so it stays valid and must not be
// deleted; an id without a row gives null.
const TeleportPlace *FindPlace(const std::wstring &sceneId)
{
    for (const TeleportPlace &place : kTeleportPlaces) {
        if (sceneId == place.scene)
            return &place;
    }
    return nullptr;
}

const QVCommon::Color kTeleportTextColor(78, 29, 12, 255);
constexpr int kTeleportShadeAlpha = 192;
const QVCommon::Color kPrivateCursorColor(100, 100, 100, 255);

QVCommon::UILabel *TeleportLabel(const wchar_t *cacheName, int width, int height)
{
    auto *label = new QVCommon::UILabel(cacheName, L"FONT_DEFAULT", width, height, false);
    label->SetColor(kTeleportTextColor);
    label->SetScale(1.0f);
    label->SetHorizontalAlign(0);
    label->SetVerticalAlign(0);
    return label;
}

} // namespace

HintTeleportDialog::HintTeleportDialog(const std::wstring &name, QVGame::IGameDialogListener *listener)
    : CGameDialogBase(name, listener, false)
{
    m_fadeTime = kFadeMs;
    // The order of these two pushes matters: GetHeaderLabel reads index 0 and GetDescriptionLabel
    // index 1. Both must exist before the header's text is set below.
    m_labels.push_back(TeleportLabel(L"txt_hint_teleport_header", 156, 47));
    m_labels.push_back(TeleportLabel(L"txt_hint_teleport_desc", 263, 41));
    // The header reads the same for every place, so it is set once here; the description changes
    // with the scene and is set in ShowForScene.
    GetHeaderLabel()->SetText(QVGame::GetLocalText(L"STR_HINT_TELEPORT"));
    // A second cursor owned by the dialog, separate from the game's. It may be null, hence the
    // checks wherever it is used.
    m_cursor.reset(QVGame::CurrentStaffCreator().CreateCursor(0));
    if (m_cursor) {
        m_cursor->SetCursorKind(QVGame::CursorImplBase::kGoAway);
        m_cursor->SetAngle(0);
    }
}

HintTeleportDialog::~HintTeleportDialog()
{
    QVCommon::UnloadControlSprite(m_picture);
}

bool HintTeleportDialog::HasScene(const std::wstring &sceneId)
{
    return FindPlace(sceneId) != nullptr;
}

// Both fields are written on a miss too, so nothing from the previous offer's scene lingers in
// them.
bool HintTeleportDialog::LookupScene()
{
    const TeleportPlace *place = FindPlace(m_sceneId);
    m_pictureId = place ? place->picture : L"Unknown";
    m_nameKey = place ? place->nameKey : L"Unknown";
    return place != nullptr;
}

// The same dialog serves offer after offer, so the hover flag and the picture of the last one are
// dropped before the new picture is loaded.
void HintTeleportDialog::ShowForScene(const std::wstring &sceneId)
{
    m_sceneId = sceneId;
    m_hovered = false;
    LookupScene();
    QVCommon::UnloadControlSprite(m_picture);
    m_picture = LoadedPicture(m_pictureId);
    // Without a picture there is nothing to place the rest against, and HoverTest then refuses
    // every point, so a release can only close the dialog.
    if (!m_picture)
        return;
    int width = 0, height = 0;
    QVGame::GetLogicalScreenSize(width, height);
    // Centres the picture: on a screen 1366 wide, a picture 500 wide starts at (1366 - 500) / 2 =
    // 433.
    m_pictureX = (width - m_picture->GetWidth()) / 2;
    m_pictureY = (height - m_picture->GetHeight()) / 2;
    // The cursor and both labels are placed by offsets from the picture's corner, so they keep
    // their spot on it whatever the screen size.
    if (m_cursor) {
        m_cursor->mouseX = m_pictureX + 240;
        m_cursor->mouseY = m_pictureY + 303;
    }
    GetHeaderLabel()->x = m_pictureX + 156;
    GetHeaderLabel()->y = m_pictureY + 32;
    GetDescriptionLabel()->SetText(QVGame::GetLocalText(m_nameKey));
    GetDescriptionLabel()->x = m_pictureX + 109;
    GetDescriptionLabel()->y = m_pictureY + 390;
}

void HintTeleportDialog::Update(int ms)
{
    CGameDialogBase::Update(ms);
    if (m_cursor)
        m_cursor->Update(ms);
}

void HintTeleportDialog::Draw(QVCommon::Graphics *g)
{
    int width = 0, height = 0;
    QVGame::GetLogicalScreenSize(width, height);
    // The shade follows the dialog's fade: a visibility of 0.5 gives an alpha of 96, full
    // visibility 192.
    g->SetColor(QVCommon::Color(0, 0, 0, static_cast<int>(GetVisibility() * kTeleportShadeAlpha)));
    g->FillRect(0, 0, width, height);
    g->SetColorizeImages(true);
    g->SetColor(QVCommon::Color(255, 255, 255, m_alpha));
    if (m_picture)
        m_picture->DrawXY(g, m_pictureX, m_pictureY);
    g->SetColorizeImages(false);
    DrawButtons(g);
    DrawSprites(g);
    DrawLabels(g);
    // The dialog's own greyed cursor marks the picture as clickable while the pointer is
    // elsewhere. Over the picture it disappears, because MouseMove has given the game's cursor the
    // same kGoAway shape.
    if (!m_hovered && m_cursor) {
        g->SetColorizeImages(true);
        QVCommon::Color colour = kPrivateCursorColor;
        colour.a = m_alpha;
        g->SetColor(colour);
        m_cursor->Draw(g, GetVisibility());
        g->SetColorizeImages(false);
    }
}

bool HintTeleportDialog::HoverTest(int px, int py)
{
    // Subtracting the corner turns screen coordinates into the picture's own, which HitTest
    // expects. The null check has to come first.
    return m_picture && IsShown() && m_picture->HitTest(px - m_pictureX, py - m_pictureY, 0);
}

void HintTeleportDialog::MouseMove(int px, int py)
{
    m_hovered = HoverTest(px, py);
    if (QVGame::CursorImplBase *cursor = QVGame::GetGameCursor())
        cursor->SetCursorKind(m_hovered ? QVGame::CursorImplBase::kGoAway : QVGame::CursorImplBase::kPointer);
    CGameDialogBase::MouseMove(px, py);
}

// Tested again at the press point, so the flag does not depend on a move event having arrived
// there first.
void HintTeleportDialog::MouseDown(int px, int py, int button, int clicks)
{
    CGameDialogBase::MouseDown(px, py, button, clicks);
    m_hovered = HoverTest(px, py);
}

// The release decides, not the press: a button pressed outside and let go over the picture still
// travels.
void HintTeleportDialog::MouseUp(int px, int py, int button, int clicks)
{
    CGameDialogBase::MouseUp(px, py, button, clicks);
    m_hovered = HoverTest(px, py);
    if (m_hovered && !m_sceneId.empty() && m_container) {
        // The scene change comes before the report because the listener at once asks for a hint in
        // the top scene.
        m_container->ChangeScene(m_sceneId, nullptr, nullptr, nullptr);
        if (m_listener)
            m_listener->OnDialogResult(kStageName, kTravelResult, m_sceneId);
    }
    // Reached on both paths, so a release off the picture declines the offer.
    Close(false);
}

} // namespace Game
