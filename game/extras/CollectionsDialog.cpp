/*
 * Draws a board of figures with pulsing ornaments and keeps track of which ones the player has.
 * Numbers come in one at a time through SendMessage or as a list through Load; both end in
 * MarkCollected, which switches the matching figures to their collected look. A click on a figure
 * still missing goes from MouseUp through FigureAt to ShowOwlDialog. Save writes the raw list of
 * numbers, not the marks, because Load can rebuild the marks from it.
 */
#include "game/extras/CollectionsDialog.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/util/text_forms.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/play/CGameContainer.h"
#include "game/dialogs/dialog_controls.h"
#include "game/extras/OwlDialog.h"
#include "game/extras/extras_screen.h"

namespace Game {

namespace {

constexpr int kCollectionsCloseId = 0;
constexpr int kLoopForever = 999999;

struct FigurePlace {
    int figureX, figureY, placeholderX, placeholderY;
};
// The row index is the figure's number, the same one that SendMessage receives and the save
// stores, so reordering the rows would turn saved figures into others.
const FigurePlace kFigurePlaces[CollectionsDialog::kFigureCount] = {
    {275, 0, 340, -11},   {544, 0, 606, -9},    {813, 0, 847, -11},  {127, 261, 182, 326},
    {406, 275, 424, 302}, {868, 209, 917, 241}, {690, 274, 710, 314},
};

QVCommon::CFxSprite *Ornament(const wchar_t *image, int x, int y)
{
    auto *sprite = new QVCommon::CFxSprite(image, true);
    sprite->SetPosition(x, y);
    // One cycle takes 3000 + 2000 + 3000 + 2000 ms, which is ten seconds.
    auto *pulse = new QVCommon::FxSpriteActionLoop(kLoopForever);
    pulse->AddAction(new QVCommon::FxSpriteActionFadeTo(1.0f, 3000));
    pulse->AddAction(new QVCommon::FxSpriteActionWait(2000));
    pulse->AddAction(new QVCommon::FxSpriteActionFadeTo(0.0f, 3000));
    pulse->AddAction(new QVCommon::FxSpriteActionWait(2000));
    sprite->RunAction(pulse);
    return sprite;
}

std::unique_ptr<QVCommon::CFxSprite> FigureSprite(const std::wstring &image, int x, int y)
{
    auto sprite = std::make_unique<QVCommon::CFxSprite>(image, false);
    sprite->SetPosition(x, y);
    return sprite;
}

} // namespace

sCollectionFigure::sCollectionFigure(int number, int figureX, int figureY, int placeholderX, int placeholderY)
    : figure(FigureSprite(L"IMAGE_EXTRAS_COLLECTIONS_ITEM_" + std::to_wstring(number), figureX, figureY)),
      placeholder(FigureSprite(L"IMAGE_EXTRAS_COLLECTIONS_ITEM_" + std::to_wstring(number) + L"_SEL", placeholderX,
                               placeholderY)),
      number(number)
{
    // Starts fully transparent; MarkCollected raises the alpha to 1 when the figure is collected.
    figure->SetAlpha(0.0f);
}

sCollectionFigure::~sCollectionFigure() = default;

// The cast gives null when the listener is not a game container; ShowOwlDialog then does nothing,
// and the rest of the board does not need it.
CollectionsDialog::CollectionsDialog(const std::wstring &name, QVGame::IGameDialogListener *listener)
    : CGameDialogBase(name, listener, false), container(dynamic_cast<QVGame::CGameContainer *>(listener))
{
    auto *back = new QVCommon::CFxSprite(L"IMAGE_EXTRAS_COLLECTIONS_BACK", false);
    m_sprites.push_back(back);
    m_sprites.push_back(Ornament(L"IMAGE_EXTRAS_COLLECTIONS_CURSE_L_ADD", 5, 437));
    m_sprites.push_back(Ornament(L"IMAGE_EXTRAS_COLLECTIONS_CURSE_R_ADD", 1159, 570));
    m_buttons.push_back(MakeButton(kCollectionsCloseId, this,
                                   ButtonLook(L"IMAGE_ACHIEVEMENTS_CLOSE_BTN", std::wstring(), kDialogGold,
                                              kHitOpaquePixels),
                                   CloseButtonX(), 0));
    for (int number = 0; number < kFigureCount; ++number) {
        const FigurePlace &place = kFigurePlaces[number];
        m_figures.push_back(std::make_unique<sCollectionFigure>(number, place.figureX, place.figureY,
                                                                place.placeholderX, place.placeholderY));
    }
}

CollectionsDialog::~CollectionsDialog()
{
    ReleaseOwnedDialog(m_owlDialog);
}

void CollectionsDialog::SendMessage(int, int, int subtype, int value, const std::wstring *,
                                    QVCommon::ISendMessageResult *)
{
    if (subtype != 0)
        return;
    // Kept as reported, repeats included: the save shows what arrived.
    m_collected.push_back(value);
    MarkCollected(m_collected);
}

// Only turns marks on, so it can run again over the whole list, as SendMessage does after each
// arrival, and repeats change nothing. A number that matches no figure, such as 7, is passed over
// here but stays in m_collected.
void CollectionsDialog::MarkCollected(const std::vector<int> &numbers)
{
    for (int number : numbers)
        for (auto &figure : m_figures)
            if (figure->number == number) {
                figure->collected = true;
                figure->figure->SetAlpha(1.0f);
                break;
            }
}

void CollectionsDialog::Load(QVCommon::CDataContainer *node)
{
    // With a null node or no such container, the list, the marks and m_loaded all stay as they
    // were.
    const QVCommon::CDataContainer *collections = node ? node->GetContainer(L"Collections") : nullptr;
    if (!collections)
        return;
    m_collected = QVCommon::StringToIntList(collections->GetString(L"Figures"));
    MarkCollected(m_collected);
    m_loaded = true;
}

void CollectionsDialog::Save(QVCommon::CDataContainer *node)
{
    if (!node)
        return;
    QVCommon::CDataContainer *collections = node->AddContainer(L"Collections", true);
    // With nothing collected the container is still added, but no string is written to it.
    if (!m_collected.empty())
        collections->SetString(L"Figures", QVCommon::IntListToString(m_collected));
}

void CollectionsDialog::Update(int ms)
{
    CGameDialogBase::Update(ms);
    for (auto &figure : m_figures) {
        figure->figure->Update(ms);
        figure->placeholder->Update(ms);
    }
}

void CollectionsDialog::Draw(QVCommon::Graphics *g)
{
    const float visibility = GetVisibility();
    for (QVCommon::CFxSprite *sprite : m_sprites)
        sprite->DrawWithAlpha(g, true, visibility);
    for (auto &figure : m_figures)
        (figure->collected ? figure->figure : figure->placeholder)->DrawWithAlpha(g, true, visibility);
    for (QVCommon::UIButton *button : m_buttons)
        button->Draw(g, visibility);
}

// Tests the place of the collected picture, not of the placeholder, although the placeholder is
// what Draw shows for a missing figure. Where pictures overlap, the lower number wins.
sCollectionFigure *CollectionsDialog::FigureAt(int x, int y)
{
    for (auto &figure : m_figures)
        if (!figure->collected && figure->figure->HitTestEx(x, y, 0, true))
            return figure.get();
    return nullptr;
}

void CollectionsDialog::MouseUp(int x, int y, int button, int clicks)
{
    CGameDialogBase::MouseUp(x, y, button, clicks);
    if (FigureAt(x, y))
        ShowOwlDialog();
}

void CollectionsDialog::OnButtonPressed(int id)
{
    if (id == kCollectionsCloseId)
        Close(false);
}

// The window is made on the first call, linked to this board before it is shown, and reused by
// later calls; the destructor releases it.
void CollectionsDialog::ShowOwlDialog()
{
    if (!container)
        return;
    if (!m_owlDialog) {
        m_owlDialog = new OwlDialog(container);
        m_owlDialog->container = container;
        m_owlDialog->collections = this;
    }
    m_owlDialog->Show();
}

} // namespace Game
