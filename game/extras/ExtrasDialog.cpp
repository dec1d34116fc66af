/*
 * Runs the extras screen: a main view and three pages, for wallpapers, concept art and music, that
 * share one set of buttons. Button ids, rows of the button table and page numbers are tied
 * together, so SetPage can decide from one number what is shown. Input goes to the buttons that
 * take part on the current page, then to the track list or the concept-art browser, and presses
 * end in OnButtonPressed. The screen takes over ambient sound and music volume when it is added
 * and gives them back in Close. Load and Save keep the picture counts.
 */
#include "game/extras/ExtrasDialog.h"

#include "engine/core/log.h"
#include "engine/window/KEvent.h"
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/graphics/QvTransform.h"
#include "framework/common/media/CMusicInstanceDidor.h"
#include "framework/common/media/CSoundManagerBase.h"
#include "framework/common/media/wallpaper.h"
#include "framework/common/sprites/CSpriteFont.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/dialogs/YesNoDialogBase.h"
#include "framework/game/dialogs/dialog_text.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/flow/ProfilesManager.h"
#include "framework/media/sound/CSoundController.h"
#include "game/dialogs/dialog_controls.h"
#include "game/dialogs/screen_audio.h"
#include "game/extras/extras_files.h"
#include "game/play/picture_sprites.h"

namespace Game {

namespace {

constexpr int kMusicGroup = 4;
constexpr int kTrackVolume = 75;
constexpr int kChainStep = 200;
const QVCommon::Rect kPictureFrame(490, 110, 687, 436);
const QVCommon::Color kTrackColour(149, 221, 255, 255);
constexpr int kListX = 490, kListY = 190, kListWidth = 450;

struct ButtonRow {
    const wchar_t *images;
    int x, y;
    int state;
};
// The row index is the button id that OnButtonPressed receives, so the rows must follow the order
// of the ids. Play and stop share one place because they replace each other; DrawTrackList moves
// both beside the selected track.
const ButtonRow kExtrasButtons[ExtrasDialog::kButtonCount] = {
    {L"IMAGE_EXTRAS_CLOSE_BTN", 1053, -3, QVCommon::UIButton::kNormal},
    {L"IMAGE_EXTRAS_BTN_WALLPAPER", 123, 145, QVCommon::UIButton::kNormal},
    {L"IMAGE_EXTRAS_BTN_CONCEPT_ART", 166, 51, QVCommon::UIButton::kNormal},
    {L"IMAGE_EXTRAS_BTN_MUSIC", 92, 463, QVCommon::UIButton::kNormal},
    {L"IMAGE_EXTRAS_BTN_EXTRA_GAME_PLAY", 960, 501, QVCommon::UIButton::kDisabled},
    {L"IMAGE_EXTRAS_BTN_ACHIVMENTS", 142, 255, QVCommon::UIButton::kNormal},
    {L"IMAGE_EXTRAS_BTN_COLLECTIONS", 147, 356, QVCommon::UIButton::kNormal},
    {L"IMAGE_EXTRAS_BTN_PLAY", 607, 577, QVCommon::UIButton::kHidden},
    {L"IMAGE_EXTRAS_BTN_STOP", 607, 577, QVCommon::UIButton::kHidden},
    {L"IMAGE_EXTRAS_BTN_RIGHT", 845, 529, QVCommon::UIButton::kNormal},
    {L"IMAGE_EXTRAS_BTN_LEFT", 683, 528, QVCommon::UIButton::kNormal},
    {L"IMAGE_EXTRAS_BTN_SAVE", 744, 541, QVCommon::UIButton::kHidden},
    {L"IMAGE_EXTRAS_BTN_RIGHT", 845, 529, QVCommon::UIButton::kNormal},
    {L"IMAGE_EXTRAS_BTN_LEFT", 683, 528, QVCommon::UIButton::kNormal},
    {L"IMAGE_EXTRAS_BTN_SET", 758, 536, QVCommon::UIButton::kNormal},
    {L"IMAGE_EXTRAS_BTN_RIGHT", 845, 529, QVCommon::UIButton::kNormal},
    {L"IMAGE_EXTRAS_BTN_LEFT", 683, 528, QVCommon::UIButton::kNormal},
};
// The first button that takes part on the pages only.
constexpr int kFirstPageButton = ExtrasDialog::kPlay;

struct TabPlace {
    int x, y;
    float degrees;
};
// Indexed by page number. The first row only fills the main view's place, since DrawTabHighlight
// returns before it would use it.
const TabPlace kTabPlaces[] = {{0, 0, 0.0f}, {289, 198, -1.57f}, {339, 91, -3.8f}, {258, 516, 2.92f}};

QVCommon::CSoundController *SoundController()
{
    // Gives null when there is no controller or it is of another type, so callers test the result
    // or ask AudioOn first.
    return dynamic_cast<QVCommon::CSoundController *>(QVCommon::g_soundController);
}

QVGame::ProfilesManager *Profiles()
{
    QVGame::CController *controller = QVGame::GetController();
    return controller ? controller->GetProfiles() : nullptr;
}

bool ProfileHasExtras()
{
    const QVGame::ProfilesManager *profiles = Profiles();
    return profiles && profiles->GetExtras();
}

QVCommon::CFxSprite *PlacedFx(const wchar_t *image, int x, int y, float alpha)
{
    auto *sprite = new QVCommon::CFxSprite(image, false);
    sprite->SetPosition(x, y);
    sprite->SetAlpha(alpha);
    return sprite;
}

// Instant fades between waits: the chain flickers for 800 ms.
QVCommon::IFxSpriteActionBase *Flicker(float first)
{
    // The alpha alternates over four steps of 200 ms: from 0 it runs 0, 1, 0, 1, and from 1 it
    // runs 1, 0, 1, 0. A chain started at 0 thus ends visible, and one started at 1 ends hidden.
    auto *flicker = new QVCommon::FxSpriteActionSequence;
    float alpha = first;
    for (int i = 0; i < 4; ++i) {
        flicker->AddAction(new QVCommon::FxSpriteActionFadeTo(alpha, 0));
        flicker->AddAction(new QVCommon::FxSpriteActionWait(kChainStep));
        alpha = 1.0f - alpha;
    }
    return flicker;
}

void DrawTinted(QVCommon::Graphics *g, QVCommon::CSpriteImage *image, int x, int y, int alpha)
{
    if (image)
        DrawImageWithAlpha(g, image, x, y, alpha);
}

} // namespace

ExtrasDialog::ExtrasDialog(const std::wstring &name, QVGame::IGameDialogListener *listener)
    : CGameDialogBase(name, listener, false), m_back(LoadedPicture(L"IMAGE_EXTRAS_BACK")),
      m_frame(LoadedPicture(L"IMAGE_EXTRAS_FRAME")), m_logo(LoadedPicture(L"IMAGE_EXTRAS_WP_LOGO")),
      m_listSelection(LoadedPicture(L"IMAGE_EXTRAS_MUSIC_SELECTION")),
      m_musicBack(LoadedPicture(L"IMAGE_EXTRAS_MUSIC_BACK")), m_font(QVCommon::GetControlFont(L"FONT_DEFAULT"))
{
    runWhilePaused = true;
    for (int id = 0; id < kButtonCount; ++id) {
        const ButtonRow &row = kExtrasButtons[id];
        QVCommon::UIButton *button = MakeButton(
            id, this,
            ButtonLook(row.images, std::wstring(), kDialogGold, id < kFirstPageButton ? kHitAreaOrBounds : kHitOpaquePixels,
                       L"global_menu_click", L"global_menu_toggle"),
            row.x, row.y);
        button->SetState(row.state);
        m_buttons.push_back(button);
    }
    m_sprites.push_back(PlacedFx(L"IMAGE_EXTRAS_MASK", 500, 128, 1.0f));
    m_sprites.push_back(PlacedFx(L"IMAGE_EXTRAS_CHAIN_1", 984, 547, 1.0f));
    m_sprites.push_back(PlacedFx(L"IMAGE_EXTRAS_CHAIN_2", 986, 548, 0.0f));
    m_tabHighlight = std::make_unique<QVCommon::CFxSprite>(L"IMAGE_EXTRAS_SELECTION", true);
    // With the centre in the middle of the picture, one sprite can be turned to suit each of the
    // three tabs.
    m_tabHighlight->SetCenter(m_tabHighlight->GetWidth() / 2, m_tabHighlight->GetHeight() / 2);
    m_locked = !ProfileHasExtras();
    for (int n = 1; n <= kTrackCount; ++n)
        m_trackTitles.push_back(QVGame::GetLocalText(L"STR_EXTRAS_MUSIC_" + std::to_wstring(n)));
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    QVCommon::CSoundManagerBase *sounds = application ? application->GetSoundManager() : nullptr;
    // Without audio m_tracks stays empty while the titles are still filled, so a valid row is no
    // proof of a track; code that uses one checks the size and the pointer too.
    if (AudioOn() && sounds)
        for (int n = 1; n <= kTrackCount; ++n)
            m_tracks.push_back(sounds->GetMusic(kMusicGroup, L"extras/music/track_" + std::to_wstring(n) + L".ogg",
                                                kTrackVolume, false));
    LoadWallpaper();
    m_browser = std::make_unique<ConceptArtBrowser>();
}

ExtrasDialog::~ExtrasDialog() = default;

bool ExtrasDialog::AudioOn() const
{
    QVCommon::CSoundController *sound = SoundController();
    return sound && sound->IsAudioAvailable();
}

// Buttons below kFirstPageButton take part everywhere, the others only off the main view.
bool ExtrasDialog::TakesButton(int id) const
{
    return id < kFirstPageButton || m_page != kMainPage;
}

// Resets all buttons first and then shows those of the new page, which also unchecks the tab of
// the page being left. Asking for the current page changes nothing, so its button states survive.
void ExtrasDialog::SetPage(int newPage)
{
    if (newPage == m_page)
        return;
    m_page = newPage;
    for (int id = 0; id < kButtonCount; ++id)
        ButtonOf(id)->SetState(id < kFirstPageButton ? QVCommon::UIButton::kNormal : QVCommon::UIButton::kHidden);
    // The reset above has just made this button normal, so the lock must be put back here.
    if (!ProfileHasExtras())
        ButtonOf(kBonusChapter)->SetState(QVCommon::UIButton::kDisabled);
    const auto show = [this](std::initializer_list<int> ids) {
        for (int id : ids)
            ButtonOf(id)->SetState(QVCommon::UIButton::kNormal);
    };
    if (newPage == kWallpaperPage) {
        show({kNextWallpaper, kPreviousWallpaper, kSetWallpaper});
    } else if (newPage == kConceptArtPage) {
        show({kNextArt, kPreviousArt});
    } else if (newPage == kMusicPage) {
        // Leaving the music page does not stop a track, so one may still be playing on return;
        // then the stop button is needed. Otherwise play and stop both stay hidden until a row is
        // clicked.
        const bool playing = m_selectedTrack >= 0 && m_selectedTrack < static_cast<int>(m_tracks.size()) &&
                             m_tracks[m_selectedTrack] && m_tracks[m_selectedTrack]->IsPlaying();
        if (playing)
            show({kStop});
        show({kNextTrack, kPreviousTrack, kSaveTrack});
    }
    // A page number is also the id of its tab button. This comes last because the reset would undo
    // the check.
    if (newPage >= kWallpaperPage && newPage <= kMusicPage)
        ButtonOf(newPage)->SetState(kButtonChecked);
}

// Reads the lock afresh from the profile. While it is locked the chains and the button are left
// alone; once unlocked both chains turn transparent and the bonus button becomes usable.
void ExtrasDialog::RefreshLock()
{
    m_locked = !ProfileHasExtras();
    if (m_locked)
        return;
    m_sprites[kChain1]->SetAlpha(0.0f);
    m_sprites[kChain2]->SetAlpha(0.0f);
    ButtonOf(kBonusChapter)->SetState(QVCommon::UIButton::kNormal);
}

void ExtrasDialog::OnAddedToManager()
{
    CGameDialogBase::OnAddedToManager();
    if (QVGame::CursorImplBase *cursor = QVGame::GetGameCursor())
        cursor->SetCursorKind(QVGame::CursorImplBase::kPointer);
    QVCommon::CSoundController *sound = SoundController();
    // Ambient sound and volume are noted before they are replaced below, since Close puts these
    // values back. Using sound without a test is fine under AudioOn, which is true only when the
    // controller exists.
    m_savedAmbient = sound ? sound->GetCurrentAmbient() : std::wstring();
    m_savedMusicVolume = AudioOn() ? PlayerMusicVolume() : 0;
    if (AudioOn()) {
        sound->SetMusicVolume(0);
        sound->PlayAmbient(L"extras");
    }
    RefreshLock();
}

// Stops all tracks, not just the selected one, because the selection can move while another track
// plays. Then play takes the place of stop, but only on the music page.
void ExtrasDialog::StopTracks()
{
    if (AudioOn())
        for (QVCommon::CMusicInstanceBase *track : m_tracks)
            if (track)
                track->Stop(0.0f);
    ButtonOf(kPlay)->SetState(m_page == kMusicPage ? QVCommon::UIButton::kNormal : QVCommon::UIButton::kHidden);
    ButtonOf(kStop)->SetState(QVCommon::UIButton::kHidden);
}

// The tracks are stopped before the ambient sound and volume return, so the two do not play over
// each other. Immediate closing hides the screen at once; otherwise it goes through the
// disappearing state.
void ExtrasDialog::Close(bool immediately)
{
    StopTracks();
    if (QVCommon::CSoundController *sound = SoundController(); sound && AudioOn()) {
        sound->PlayAmbient(m_savedAmbient);
        sound->SetMusicVolume(m_savedMusicVolume);
    }
    SetState(immediately ? kHidden : kDisappearing);
}

void ExtrasDialog::Update(int ms)
{
    CGameDialogBase::Update(ms);
    m_tabHighlight->Update(ms);
    m_browser->Update(ms);
    ShowWallpaperError();
    if (!m_chainsRattling)
        return;
    const auto busy = [](QVCommon::CFxSprite *chain) { return chain->GetAction() && !chain->GetAction()->IsDone(); };
    // The locked message waits until both chains have finished flickering, and clearing the flag
    // first lets it appear once for each rattle.
    if (!busy(m_sprites[kChain1]) && !busy(m_sprites[kChain2])) {
        m_chainsRattling = false;
        ShowLockedMessage();
    }
}

void ExtrasDialog::ShowLockedMessage()
{
    if (QVGame::CController *controller = QVGame::GetController())
        controller->ShowMessageBox(L"STR_EXTRAS_LOCKED_HEADER", L"STR_EXTRAS_LOCKED", QVGame::YesNoDialogBase::kOk,
                                   std::wstring(), controller);
}

void ExtrasDialog::ShowWallpaperError()
{
    if (!m_wallpaperError)
        return;
    // SaveWallpaper only raises the flag, and the next Update brings the message from here,
    // outside the handling of the yes/no answer. The flag is cleared before anything else, so one
    // failure gives one message.
    m_wallpaperError = false;
    if (m_savedWallpaper.empty())
        return;
    if (QVGame::CController *controller = QVGame::GetController())
        controller->ShowMessageBoxText(QVGame::GetLocalText(L"STR_ERROR_SET_WALLPAPER_HEADER"),
                                       QVGame::GetLocalText(L"STR_ERROR_SET_WALLPAPER"));
}

void ExtrasDialog::ShowTrackSaveError()
{
    if (QVGame::CController *controller = QVGame::GetController())
        controller->ShowMessageBoxText(QVGame::GetLocalText(L"STR_ERROR_SAVE_TRACK_HEADER"),
                                       QVGame::GetLocalText(L"STR_ERROR_SAVE_TRACK"));
}

// The old picture is found by its name, so it must be unloaded before the name is cleared. A
// negative index leaves no picture, which DrawPicture accepts. Files are numbered from 1: index 0
// loads extras/wp/1.jpg.
void ExtrasDialog::LoadWallpaper()
{
    if (QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager(); sprites && !m_wallpaperName.empty())
        if (QVCommon::ISprite *previous = sprites->FindSprite(m_wallpaperName))
            previous->Unload();
    m_wallpaper = nullptr;
    m_wallpaperName.clear();
    if (m_wallpaperIndex < 0)
        return;
    m_wallpaperName = L"extras/wp/" + std::to_wstring(m_wallpaperIndex + 1) + L".jpg";
    m_wallpaper = LoadedPictureFile(m_wallpaperName);
}

void ExtrasDialog::DrawPicture(QVCommon::Graphics *g, QVCommon::CSpriteImage *picture)
{
    if (!picture || picture->GetWidth() <= 0 || picture->GetHeight() <= 0)
        return;
    // The larger ratio makes the picture fill the frame, and the clip cuts off what sticks out. A
    // picture of 1374 by 1090 gives 0.5 and 0.4; 0.5 is used, so it becomes 687 by 545 and loses
    // 109 pixels of height. The test above keeps a zero size out of the division.
    const float scale = std::max(static_cast<float>(kPictureFrame.width) / static_cast<float>(picture->GetWidth()),
                                 static_cast<float>(kPictureFrame.height) / static_cast<float>(picture->GetHeight()));
    QVCommon::QvTransform transform;
    transform.Scale(scale, scale);
    g->SetClipRectR(kPictureFrame);
    g->SetColorizeImages(true);
    g->SetColor(QVCommon::Color(255, 255, 255, GetAlpha()));
    // This point is the middle of the frame: 490 + 687 / 2 and 110 + 436 / 2.
    picture->DrawTransform(g, &transform, 833.5f, 328.0f);
    g->ClearClipRect();
    // Drawn after the clip is cleared, so the frame does not cut the logo, but at the picture's
    // scale.
    if (m_page == kWallpaperPage && m_logo)
        m_logo->DrawTransform(g, &transform, 810.0f, 460.0f);
    g->SetColorizeImages(false);
}

void ExtrasDialog::DrawTrackList(QVCommon::Graphics *g)
{
    DrawTinted(g, m_musicBack, 500, 129, GetAlpha());
    g->SetColorizeImages(true);
    QVCommon::Color colour = kTrackColour;
    colour.a = GetAlpha();
    g->SetColor(colour);
    for (int i = 0; i < static_cast<int>(m_trackTitles.size()); ++i) {
        if (m_font)
            m_font->DrawTextInRect(g, QVCommon::Rect(535, kListY + kRowHeight * i, 555, kRowHeight), m_trackTitles[i],
                                   -1, 0, QVCommon::CSpriteFont::AlignCentre, 0.65f, false, true);
        if (i == m_selectedTrack) {
            // Play and stop are placed while the list is drawn, so Draw must call this before it
            // draws the buttons.
            ButtonOf(kPlay)->SetPosition(1055, kListY + kRowHeight * i);
            ButtonOf(kStop)->SetPosition(1055, kListY + kRowHeight * i);
        }
    }
    if (m_selectedTrack >= 0 && m_listSelection) {
        g->SetDrawMode(1);
        // The marker's middle lies 0.45 of a row below the row's top; for row 2 that is kListY
        // plus 2.45 row heights.
        m_listSelection->DrawXY(g, 525,
                                static_cast<int>(kRowHeight * (static_cast<float>(m_selectedTrack) + 0.45f)) + kListY -
                                    m_listSelection->GetHeight() / 2);
        g->SetDrawMode(0);
    }
    g->SetColorizeImages(false);
}

void ExtrasDialog::DrawTabHighlight(QVCommon::Graphics *g)
{
    if (m_page < kWallpaperPage || m_page > kMusicPage)
        return;
    const TabPlace &place = kTabPlaces[m_page];
    m_tabHighlight->SetPosition(place.x, place.y);
    // Negative angles are brought into the range from 0 to 360: -1.57 becomes 358.43.
    m_tabHighlight->SetAngle(place.degrees < 0.0f ? place.degrees + 360.0f : place.degrees);
    m_tabHighlight->DrawWithAlpha(g, true, GetVisibility());
}

// The order sets what covers what: page contents lie under the buttons, the tab highlight and
// chains over them, and the browser's overlay comes last so that a zoomed picture and its shade
// cover the whole screen.
void ExtrasDialog::Draw(QVCommon::Graphics *g)
{
    const float visibility = GetVisibility();
    DrawTinted(g, m_back, 0, 0, GetAlpha());
    if (m_page == kMainPage)
        m_sprites[kMask]->DrawWithAlpha(g, true, visibility);
    if (m_page == kWallpaperPage) {
        DrawPicture(g, m_wallpaper);
        DrawTinted(g, m_frame, 490, 110, GetAlpha());
    }
    if (m_page == kMusicPage)
        DrawTrackList(g);
    if (m_page == kConceptArtPage) {
        m_browser->DrawBack(g, visibility);
        // Pages count from 0 but the digits shown from 1, so page 0 uses digit 1.
        const size_t digit = static_cast<size_t>(m_browser->page + 1);
        if (digit < m_browser->GetDigits().size())
            m_browser->GetDigits()[digit]->DrawWithAlpha(g, true, visibility);
    }
    for (int id = 0; id < kButtonCount; ++id) {
        if (!TakesButton(id))
            continue;
        QVCommon::UIButton *button = ButtonOf(id);
        const bool glow = (id == kSaveTrack || id == kSetWallpaper) && button->state == QVCommon::UIButton::kHover;
        if (glow)
            g->SetDrawMode(1);
        button->Draw(g, visibility);
        if (glow)
            g->SetDrawMode(0);
    }
    DrawTabHighlight(g);
    m_sprites[kChain1]->DrawWithAlpha(g, true, visibility);
    m_sprites[kChain2]->DrawWithAlpha(g, true, visibility);
    if (m_page == kConceptArtPage)
        m_browser->DrawOverlay(g, visibility);
}

// Returns -1 outside the list. Both edges of a row count as inside, so a point on the line between
// two rows belongs to the upper one, which is tested first.
int ExtrasDialog::TrackRowAt(int x, int y) const
{
    if (x < kListX || x > kListX + kListWidth)
        return -1;
    for (int row = 0; row < kTrackCount; ++row)
        if (y >= kListY + kRowHeight * row && y <= kListY + kRowHeight * (row + 1))
            return row;
    return -1;
}

void ExtrasDialog::MouseDown(int x, int y, int, int clicks)
{
    // A press on the locked bonus button must not select or press anything; MouseUp answers it
    // with the chains.
    if (m_locked && ButtonOf(kBonusChapter)->HitTest(x, y))
        return;
    for (int id = 0; id < kButtonCount; ++id) {
        QVCommon::UIButton *button = ButtonOf(id);
        const int state = button->state;
        if (TakesButton(id) && state != kButtonChecked && state != QVCommon::UIButton::kDisabled &&
            state != QVCommon::UIButton::kHidden && button->HitTest(x, y))
            button->SetState(QVCommon::UIButton::kPressed);
    }
    if (m_page != kMusicPage)
        return;
    const int row = TrackRowAt(x, y);
    if (row < 0)
        return;
    m_selectedTrack = row;
    // A single click shows play only when neither button is visible, as after entering the page.
    // If stop is showing it stays, because a track may be playing. A double click plays the row at
    // once.
    const bool neither = ButtonOf(kPlay)->state == QVCommon::UIButton::kHidden &&
                         ButtonOf(kStop)->state == QVCommon::UIButton::kHidden;
    if (clicks == 2)
        OnButtonPressed(kPlay);
    else if (clicks == 1 && neither)
        ButtonOf(kPlay)->SetState(QVCommon::UIButton::kNormal);
}

void ExtrasDialog::RattleChains()
{
    // Opposite starting values make the two chain pictures take turns, and they end as they began,
    // the first visible and the second hidden.
    m_sprites[kChain1]->RunAction(Flicker(0.0f));
    m_sprites[kChain2]->RunAction(Flicker(1.0f));
    m_chainsRattling = true;
}

void ExtrasDialog::MouseUp(int x, int y, int, int)
{
    // OnButtonPressed gets no position and reads this one, so it has to be stored before the
    // buttons see the release.
    m_pointerX = x;
    m_pointerY = y;
    if (m_locked && ButtonOf(kBonusChapter)->HitTest(x, y)) {
        RattleChains();
        return;
    }
    for (int id = 0; id < kButtonCount; ++id)
        if (TakesButton(id))
            ButtonOf(id)->MouseUp(x, y);
    if (m_page == kConceptArtPage)
        m_browser->OnClick(x, y);
}

void ExtrasDialog::MouseMove(int x, int y)
{
    m_pointerX = x;
    m_pointerY = y;
    for (int id = 0; id < kButtonCount; ++id)
        if (TakesButton(id))
            ButtonOf(id)->MouseMove(x, y);
    if (m_page == kConceptArtPage)
        m_browser->UpdateHover(x, y);
}

void ExtrasDialog::KeyDown(int key)
{
    CGameDialogBase::KeyDown(key);
    if (key != K_VK_INSERT)
        return;
    // Both bits must be set; comparing with the whole mask rejects a controller that has just one
    // of them.
    const int developer = QVGame::CController::kDeveloperMode | QVGame::CController::kDeveloperCommands;
    QVGame::CController *controller = QVGame::GetController();
    if (controller && (controller->GetDebugFlags() & developer) == developer)
        if (QVGame::ProfilesManager *profiles = Profiles())
            profiles->SetExtras(true);
    RefreshLock();
}

// Stopping everything first means that two tracks are not heard together. It also shows the play
// button, so the two button states are set again at the end.
void ExtrasDialog::PlaySelectedTrack()
{
    StopTracks();
    QVCommon::CSoundController *sound = SoundController();
    if (m_selectedTrack >= 0 && AudioOn() && m_selectedTrack < static_cast<int>(m_tracks.size()) &&
        m_tracks[m_selectedTrack]) {
        sound->SetMusicVolume(0);
        m_tracks[m_selectedTrack]->Play(0.0f);
    }
    ButtonOf(kPlay)->SetState(QVCommon::UIButton::kHidden);
    ButtonOf(kStop)->SetState(QVCommon::UIButton::kNormal);
}

// Closes at once, so sound settings are restored before the chapter flow starts. A completed
// chapter asks for confirmation of a restart; otherwise a true EnsureProfile leads to the game
// mode menu, and a false one starts the chapter directly.
void ExtrasDialog::StartBonusChapter()
{
    StopTracks();
    Close(true);
    QVGame::CController *controller = QVGame::GetController();
    if (!controller)
        return;
    if (controller->IsChapterCompleted(L"ChapterCE")) {
        controller->ShowRestartChapterConfirmation(L"ChapterCE");
    } else if (controller->EnsureProfile()) {
        controller->ShowGameModeMenu(controller, L"ChapterCE", -1);
    } else {
        controller->StartChapter(L"ChapterCE", false, -1);
        controller->ShowGame(true, true);
    }
}

void ExtrasDialog::OnButtonPressed(int id)
{
    // The browser sees the press first, and if that leaves it in a zoom the button is ignored.
    // With a picture zoomed, a press on close starts the zoom out and the dialog stays open. The
    // test relies on the three zoom states having the highest values, 2 to 4.
    if (m_page == kConceptArtPage) {
        m_browser->OnClick(m_pointerX, m_pointerY);
        if (m_browser->state >= kArtZoomingIn)
            return;
    }
    QVGame::CController *controller = QVGame::GetController();
    switch (id) {
    case kClose:
        StopTracks();
        Close(false);
        break;
    case kWallpapers:
    case kConceptArt:
    case kMusic:
        SetPage(id);
        break;
    case kBonusChapter:
        StartBonusChapter();
        break;
    case kAchievements:
        if (controller)
            controller->ShowAchievements();
        break;
    case kCollections:
        if (controller)
            controller->ShowCollections(L"Figures");
        break;
    case kPlay:
        PlaySelectedTrack();
        break;
    case kStop:
        StopTracks();
        if (QVCommon::CSoundController *sound = SoundController(); sound && AudioOn())
            sound->SetMusicVolume(m_savedMusicVolume);
        ButtonOf(kPlay)->SetState(QVCommon::UIButton::kNormal);
        ButtonOf(kStop)->SetState(QVCommon::UIButton::kHidden);
        break;
    case kNextTrack:
        // Wraps at both ends: after kTrackCount - 1 comes 0, and the step back from 0 gives -1,
        // which becomes the last track.
        m_selectedTrack = m_selectedTrack + 1 > kTrackCount - 1 ? 0 : m_selectedTrack + 1;
        PlaySelectedTrack();
        break;
    case kPreviousTrack:
        m_selectedTrack = m_selectedTrack - 1 < 0 ? kTrackCount - 1 : m_selectedTrack - 1;
        PlaySelectedTrack();
        break;
    case kSaveTrack:
        // A failed copy is reported only when a track is selected. Files count from 1, hence the
        // added 1.
        if (!CopyTrackToDocuments(m_selectedTrack + 1) && m_selectedTrack >= 0)
            ShowTrackSaveError();
        break;
    case kNextWallpaper:
        // Keeps the index between 0 and m_wallpaperCount - 1, which needs a count of at least 1;
        // Load refuses smaller ones.
        m_wallpaperIndex = m_wallpaperIndex + 1 >= m_wallpaperCount ? 0 : m_wallpaperIndex + 1;
        LoadWallpaper();
        break;
    case kPreviousWallpaper:
        m_wallpaperIndex = m_wallpaperIndex - 1 < 0 ? m_wallpaperCount - 1 : m_wallpaperIndex - 1;
        LoadWallpaper();
        break;
    case kSetWallpaper:
        if (controller)
            controller->ShowMessageBox(L"STR_SET_WALLPAPER_HEADER", L"STR_SET_WALLPAPER",
                                       QVGame::YesNoDialogBase::kYesNo, L"wp", this);
        break;
    case kNextArt:
        // A page change during a slide would count its target from a position halfway along.
        if (m_browser->state != kArtMoving)
            m_browser->NextPage();
        break;
    case kPreviousArt:
        if (m_browser->state != kArtMoving)
            m_browser->PreviousPage();
        break;
    default:
        break;
    }
}

void ExtrasDialog::OnDialogResult(const std::wstring &, int result, const std::wstring &resultText)
{
    if (result == 1 && resultText == L"wp")
        SaveWallpaper();
}

void ExtrasDialog::SaveWallpaper()
{
    // The path is cleared first because ShowWallpaperError stays silent without one. The message
    // is therefore about a picture that was saved but could not be set; a failed save returns
    // before the flag is raised.
    m_savedWallpaper.clear();
    const std::wstring path = SaveWallpaperToDocuments(m_wallpaperIndex + 1);
    if (path.empty())
        return;
    m_savedWallpaper = path;
    if (!QVCommon::Extras::SetWallpaper(path))
        m_wallpaperError = true;
}

void ExtrasDialog::SendMessage(int, int, int subtype, int, const std::wstring *text, QVCommon::ISendMessageResult *)
{
    if (subtype != 0 || !text)
        return;
    if (*text == L"WP") {
        m_wallpaperCount = kWallpapersAfterMessage;
        SetPage(kWallpaperPage);
        // Indexes count from 0, so this is the first picture beyond the default ones.
        // LoadWallpaper is called explicitly because SetPage loads no picture and does nothing if
        // the page is already open.
        m_wallpaperIndex = kDefaultWallpaperCount;
        LoadWallpaper();
    } else if (*text == L"CA") {
        m_conceptArtCount = kConceptArtCount;
        SetPage(kConceptArtPage);
    }
}

void ExtrasDialog::Load(QVCommon::CDataContainer *node)
{
    const QVCommon::CDataContainer *extras = node ? node->GetContainer(L"Extras") : nullptr;
    if (!extras)
        return;
    // Save leaves the key out for the default count, so a missing key means the default and not
    // zero.
    const int wallpapers = extras->GetInt(L"WP", kDefaultWallpaperCount);
    // A count outside the pictures there are would make the browsing wrap
    // over nothing (mod 0) or below the first picture.
    if (wallpapers < 1 || wallpapers > kWallpapersAfterMessage) {
        logMessage("[Extras::Load] The wallpaper count %d is not one of 1 to %d; %d is used.", wallpapers,
                   kWallpapersAfterMessage, kDefaultWallpaperCount);
        m_wallpaperCount = kDefaultWallpaperCount;
    } else {
        m_wallpaperCount = wallpapers;
    }
    // A smaller count can leave the index past the end, so browsing starts again at the first
    // picture.
    if (m_wallpaperIndex >= m_wallpaperCount) {
        m_wallpaperIndex = 0;
        LoadWallpaper();
    }
    m_conceptArtCount = extras->GetInt(L"CA", kConceptArtCount);
    m_loaded = true;
}

// Only counts that differ from the defaults are written. Otherwise the key is removed, since the
// container may still hold a value from an earlier save, which Load would read back.
void ExtrasDialog::Save(QVCommon::CDataContainer *node)
{
    if (!node)
        return;
    QVCommon::CDataContainer *extras = node->AddContainer(L"Extras");
    if (m_wallpaperCount != kDefaultWallpaperCount)
        extras->SetInt(L"WP", m_wallpaperCount);
    else
        extras->RemoveInt(L"WP");
    if (m_conceptArtCount != kConceptArtCount)
        extras->SetInt(L"CA", m_conceptArtCount);
    else
        extras->RemoveInt(L"CA");
}

} // namespace Game
