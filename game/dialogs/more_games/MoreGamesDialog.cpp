/*
 * Runs a ring of game cards that the player turns by buttons, clicks or dragging, and that turns
 * by itself when left idle. Each card holds its own angle and is linked to its neighbours; the
 * shared CarouselPath gives the placement to which the front card is compared. No field names the
 * front card: GetFrontItem() works it out on every call from the placements. Update() moves the
 * cards and then copies the caption and address of a resting front card into m_frontCaption and
 * m_frontAddress, which Draw() and the play button rely on.
 */
#include "game/dialogs/more_games/MoreGamesDialog.h"

#include "engine/core/log.h"
#include "engine/core/system.h"
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteFont.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/common/util/string_helpers.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/dialogs/dialog_text.h"
#include "game/dialogs/dialog_controls.h"
#include "platform/launcher.h"

#include <cmath>

namespace Game {

namespace {

// Text keys for a game's caption and web address, and the id of its picture; the constructor looks
// the texts up once for each row.
struct GameRow {
    const wchar_t *caption;
    const wchar_t *address;
    const wchar_t *image;
};

constexpr GameRow kGameRows[MoreGamesDialog::kRowCount] = {
    {L"STR_MOREGAMES_JUNO_FLINT", L"STR_MOREGAMES_JUNO_FLINT_URL", L"IMAGE_MOREGAMES_JUNO_FLINT"},
    {L"STR_MOREGAMES_VARN_1", L"STR_MOREGAMES_VARN_1_URL", L"IMAGE_MOREGAMES_VARN_1"},
    {L"STR_MOREGAMES_VARN_2", L"STR_MOREGAMES_VARN_2_URL", L"IMAGE_MOREGAMES_VARN_2"},
    {L"STR_MOREGAMES_EWK_1", L"STR_MOREGAMES_EWK_1_URL", L"IMAGE_MOREGAMES_EWK_1"},
    {L"STR_MOREGAMES_VARN_3", L"STR_MOREGAMES_VARN_3_URL", L"IMAGE_MOREGAMES_VARN_3"},
};

const QVCommon::Color kCarouselText{193, 255, 246, 255};
const QVCommon::Color kPlayCaption{124, 33, 2, 255};
// The width of 0 is not used: Draw() puts the dialog's current width in its place.
const QVCommon::Rect kHeaderBox{0, 36, 0, 60};
const QVCommon::Rect kCaptionBox{335, 665, 693, 90};

} // namespace

MoreGamesDialog::MoreGamesDialog(const std::wstring &name, QVGame::IGameDialogListener *listener)
    : CGameDialogBase(name, listener, false)
{
    if (QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase())
        application->GetScreenMargins(&m_leftMargin, &m_topMargin, &m_rightMargin, &m_bottomMargin);
    m_font = QVCommon::GetControlFont(L"FONT_DEFAULT");
    m_sprites.push_back(new QVCommon::CFxSprite(L"IMAGE_MOREGAMES_BACK", false));
    // The margins must be read before this, since the close button's place depends on the right
    // one.
    MakeButtons();
    m_header = QVGame::GetLocalText(L"STR_MOREGAMES_HEADER");
    for (int row = 0; row < kRowCount; ++row) {
        m_captions[row] = QVGame::GetLocalText(kGameRows[row].caption);
        m_addresses[row] = QVGame::GetLocalText(kGameRows[row].address);
    }
    // Comes last because the cards are made from the captions and addresses loaded above.
    MakeCards();
}

MoreGamesDialog::~MoreGamesDialog()
{
    QVCommon::UnloadControlSprite(m_font);
    // The cards were given a pointer to m_path, so they go before its curves are cleared.
    m_cards.clear();
    m_path.Clear();
}

// The push order must match the button ids, because Update() finds the play button as
// m_buttons[kPlayNow].
void MoreGamesDialog::MakeButtons()
{
    const auto look = [](const wchar_t *images, int hitTest) {
        return ButtonLook{images, L"", kDialogGold, hitTest};
    };
    m_buttons.push_back(MakeButton(kLeft, this, look(L"IMAGE_MOREGAMES_BTN_LEFT", kHitOpaquePixels), 236, 681));
    m_buttons.push_back(MakeButton(kRight, this, look(L"IMAGE_MOREGAMES_BTN_RIGHT", kHitOpaquePixels), 1048, 681));
    QVCommon::UIButton *play = MakeButton(
        kPlayNow, this, {L"IMAGE_MOREGAMES_BTN_PLAY_NOW", L"FONT_DEFAULT", kPlayCaption, kHitAreaOrBounds}, 551, 575,
        L"STR_MOREGAMES_PLAY_NOW");
    // Update() shows it once a card rests at the front.
    play->SetState(QVCommon::UIButton::kHidden);
    m_buttons.push_back(play);
    QVCommon::UIButton *close = MakeButton(kClose, this, look(L"IMAGE_MOREGAMES_BTN_CLOSE", kHitAreaOrBounds), 0, 7);
    // Placed again once its width is known, so that its right edge keeps the margin: 60 wide with
    // a margin of 20 gives x = 1286.
    close->SetPosition(1366 - close->GetWidth() - m_rightMargin, 7);
    m_buttons.push_back(close);
}

void MoreGamesDialog::MakeCards()
{
    for (int k = 0; k < kCardCount; ++k) {
        // The row wraps round, so cards past the last row show the games again from the first.
        const int row = k % kRowCount;
        const std::wstring image = kGameRows[row].image;
        m_cards.push_back(std::make_unique<MoreGamesDialogItem>(&m_path, row, image, image + L"_A", m_captions[row],
                                                                m_addresses[row]));
    }
    for (int k = 0; k < kCardCount; ++k) {
        // Adding kCardCount before the remainder keeps the index from going negative: card 0 gets
        // the last card as its previous one. The ring is closed, so neither link is ever null.
        m_cards[k]->previous = m_cards[(k + kCardCount - 1) % kCardCount].get();
        m_cards[k]->next = m_cards[(k + 1) % kCardCount].get();
    }
    // Card 0 at the front, its previous card (drawn on its left) one step on.
    float angle = 0.0f;
    MoreGamesDialogItem *card = m_cards.front().get();
    // The test stands at the end because the walk starts on the very card that ends it.
    do {
        card->SetAngle(angle);
        angle += kStepAngle;
        card = card->previous;
    } while (card != m_cards.front().get());
}

// Picks the visible card closest to the front placement, by squared distance; on a tie the earlier
// card stays. Gives null when no card is opaque enough.
MoreGamesDialogItem *MoreGamesDialog::GetFrontItem() const
{
    const CarouselPlacement &front = m_path.GetFront();
    MoreGamesDialogItem *best = nullptr;
    long long bestDistance = 0;
    for (const std::unique_ptr<MoreGamesDialogItem> &card : m_cards) {
        // Without this test a card at the back could win: at 180 degrees the path has the same x
        // and y as at the front, but alpha 0.
        if (card->placement.alpha < 0.9f)
            continue;
        const long long dx = card->placement.x - front.x, dy = card->placement.y - front.y;
        const long long distance = dx * dx + dy * dy;
        if (!best || distance < bestDistance) {
            best = card.get();
            bestDistance = distance;
        }
    }
    return best;
}

MoreGamesDialogItem *MoreGamesDialog::GetItemAt(int x, int y) const
{
    MoreGamesDialogItem *front = y >= kCardTop && y <= kCardBottom ? GetFrontItem() : nullptr;
    if (!front)
        return nullptr;
    // Tested from the front outwards, so where cards overlap the nearer one takes the point. Only
    // these five can be hit, the same five that Draw() shows.
    for (MoreGamesDialogItem *card :
         {front, front->previous, front->next, front->previous->previous, front->next->next}) {
        const CarouselPlacement &at = card->placement;
        if (x >= at.x && x <= at.x + card->GetImageWidth() && y >= at.y && y <= at.y + card->GetImageHeight())
            return card;
    }
    return nullptr;
}

bool MoreGamesDialog::IsOverButton(int x, int y)
{
    return HitTestButtons(x, y);
}

// Gives every card the same turn and duration, so their spacing on the ring is kept while they
// move.
void MoreGamesDialog::TurnToFront(MoreGamesDialogItem *card, bool fast)
{
    if (!card)
        return;
    const float turn = card->GetFrontTurn();
    double size = std::fabs(turn);
    // The duration follows the shorter way round: a turn of 324 degrees is timed as 36.
    if (size > 180.0)
        size = 360.0 - size;
    const int duration = static_cast<int>(size / (fast ? kFastTurn : kSlowTurn));
    for (const std::unique_ptr<MoreGamesDialogItem> &each : m_cards)
        each->StartTurn(turn, duration);
}

void MoreGamesDialog::StopTurning()
{
    for (const std::unique_ptr<MoreGamesDialogItem> &card : m_cards)
        card->Stop();
}

void MoreGamesDialog::RotateBy(float degrees)
{
    for (const std::unique_ptr<MoreGamesDialogItem> &card : m_cards)
        card->SetAngle(card->angle + degrees);
}

void MoreGamesDialog::Update(int ms)
{
    CGameDialogBase::Update(ms);
    m_pressTimer += ms;
    for (const std::unique_ptr<MoreGamesDialogItem> &card : m_cards)
        card->Update(ms);
    m_idleTimer += ms;
    // During a drag the timer keeps counting but starts no turn; MouseUp() sets it back to 0, so
    // the full idle time runs again after a release.
    if (m_idleTimer > kIdleTurnMs && !m_dragging) {
        m_idleTimer = 0;
        if (MoreGamesDialogItem *front = GetFrontItem())
            TurnToFront(front->previous, true);
    }
    QVCommon::UIButton *play = m_buttons[kPlayNow];
    MoreGamesDialogItem *front = GetFrontItem();
    // A press on a card sets m_dragging too. The time limit keeps the address through a short
    // press, so that the click ending it can still open the game; a longer drag hides the button.
    if (front && (!m_dragging || m_pressTimer < kDragShowsPlayMs) &&
        std::fabs(front->GetFrontTurn()) < kRestTolerance) {
        // Only a hidden button is reset; setting kNormal on every update would wipe its hover and
        // pressed states.
        if (play->state == QVCommon::UIButton::kHidden)
            play->SetState(QVCommon::UIButton::kNormal);
        m_frontCaption = front->caption;
        m_frontAddress = front->address;
    } else {
        play->SetState(QVCommon::UIButton::kHidden);
        m_frontCaption.clear();
        m_frontAddress.clear();
    }
}

void MoreGamesDialog::Draw(QVCommon::Graphics *g)
{
    if (!g)
        return;
    const float visibility = GetVisibility();
    m_sprites.front()->DrawWithAlpha(g, true, visibility);
    QVCommon::Color text = kCarouselText;
    // The texts fade with the dialog: the constant's own alpha is replaced.
    text.a = m_alpha;
    if (m_font) {
        g->SetColor(text);
        m_font->DrawTextInRect(g, {kHeaderBox.x, kHeaderBox.y, width, kHeaderBox.height}, m_header, -1, 0, -1, 1.0f,
                               false, true);
    }
    // Drawn from the outer cards inwards, so that the front card covers its neighbours.
    if (MoreGamesDialogItem *front = GetFrontItem())
        for (MoreGamesDialogItem *card :
             {front->previous->previous, front->next->next, front->previous, front->next, front})
            card->Draw(g, visibility);
    if (!m_frontCaption.empty() && m_font) {
        g->SetColor(text);
        m_font->DrawTextInRect(g, kCaptionBox, m_frontCaption, -1, 0, 0, 1.0f, false, true);
    }
    DrawButtons(g);
}

void MoreGamesDialog::MouseMove(int x, int y)
{
    CGameDialogBase::MouseMove(x, y);
    MoreGamesDialogItem *hit = GetItemAt(x, y);
    // With no card under the pointer the hit is null, which matches no card, so every highlight
    // goes out.
    for (const std::unique_ptr<MoreGamesDialogItem> &card : m_cards)
        card->hovered = card.get() == hit;
}

void MoreGamesDialog::MouseDown(int x, int y, int button, int clicks)
{
    CGameDialogBase::MouseDown(x, y, button, clicks);
    // A press on a button must not start a drag, or the ring would turn under it.
    if (!IsOverButton(x, y))
        m_dragging = true;
    m_lastX = x;
    m_lastY = y;
    m_pressTimer = 0;
}

void MoreGamesDialog::MouseDrag(int x, int y)
{
    if (!m_dragging)
        return;
    // Any turn in progress is stopped first, since it would go on changing the angles that the
    // drag sets.
    StopTurning();
    // Moving left makes the difference positive, and a growing angle takes the front card left,
    // from x 507 at 0 degrees to 322 at 28. Each move counts from the last position, not from
    // where the press began.
    RotateBy(static_cast<float>(m_lastX - x) * kDragDegreesPerPixel);
    m_lastX = x;
    m_lastY = y;
}

void MoreGamesDialog::MouseUp(int x, int y, int button, int clicks)
{
    CGameDialogBase::MouseUp(x, y, button, clicks);
    // The time since the press alone tells a click from a drag; the distance moved does not count.
    if (m_pressTimer <= kClickMs) {
        // A click over a button is the button's alone: the play button's top
        // row is also the front card's bottom row.
        if (MoreGamesDialogItem *clicked = IsOverButton(x, y) ? nullptr : GetItemAt(x, y)) {
            MoreGamesDialogItem *front = GetFrontItem();
            // A card was hit, so a front card exists too: GetItemAt() finds nothing without one.
            StopTurning();
            if (clicked == front)
                OnButtonPressed(kPlayNow);
            else
                TurnToFront(clicked, true);
        }
    } else {
        StopTurning();
        // After a long press the ring settles slowly on whichever card is now closest to the
        // front.
        TurnToFront(GetFrontItem(), false);
    }
    m_dragging = false;
    m_idleTimer = 0;
}

void MoreGamesDialog::OpenFrontAddress()
{
    // A missing key would hand the key itself to the opener: only a web
    // address is opened.
    if (!platform::isWebAddress(QVCommon::WStringToString(m_frontAddress))) {
        logMessage("[MoreGames] \"%ls\" is not a web address; nothing is opened.", m_frontAddress.c_str());
        return;
    }
    openUrl(m_frontAddress);
}

// Also called by MouseUp() for a click on the front card, which then acts as the play button.
void MoreGamesDialog::OnButtonPressed(int id)
{
    MoreGamesDialogItem *front = GetFrontItem();
    switch (id) {
    case kLeft:
        // Left brings the next card forward and right the previous one, which is drawn on the
        // left; the idle turn goes the same way as the right button.
        if (front)
            TurnToFront(front->next, true);
        break;
    case kRight:
        if (front)
            TurnToFront(front->previous, true);
        break;
    case kPlayNow:
        // The address is empty while the ring turns or is dragged for long, so nothing opens then.
        if (!m_frontAddress.empty())
            OpenFrontAddress();
        break;
    case kClose:
        Close(false);
        break;
    default:
        break;
    }
}

// Writes only an empty marker; Load() checks that it is there and restores no angle or front card.
void MoreGamesDialog::Save(QVCommon::CDataContainer *node)
{
    if (node)
        node->AddContainer(L"MoreGames", true);
}

void MoreGamesDialog::Load(QVCommon::CDataContainer *node)
{
    if (node && node->GetContainer(L"MoreGames"))
        SetLoaded(true);
}

} // namespace Game
