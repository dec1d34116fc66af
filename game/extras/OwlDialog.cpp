/*
 * Runs the window of owl and figure slots, from reading them to starting the close-up.
 * Construction centres the background and then reads the slots, whose points get the window's
 * corner added, so the corner has to be known first. Each time the window comes up, slot states
 * are worked out from the visited scenes and the scene database. Mouse moves open and close
 * tooltips according to those states, and a click on a findable slot closes the window and opens
 * its bonus item.
 */
#include "game/extras/OwlDialog.h"

#include "engine/core/log.h"
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/Stage.h"
#include "framework/common/util/string_helpers.h"
#include "framework/common/util/text_forms.h"
#include "framework/common/xml/XMLReader.h"
#include "framework/game/dialogs/dialog_text.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameAppBase.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/logic/CVariable.h"
#include "framework/game/play/CActiveSceneList.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneDatabase.h"
#include "game/dialogs/dialog_controls.h"
#include "game/extras/CSearchBonusItemDialog.h"
#include "game/extras/extras_screen.h"
#include "game/play/element_files.h"
#include "game/play/picture_sprites.h"

namespace Game {

namespace {

constexpr int kOwlCloseId = 0;

// The points in the XML are relative to the window; adding its corner makes them screen points.
// With the corner at (100, 50), a stored (10, 20) becomes (110, 70).
OwlSlotPoint ShiftedPoint(const QVCommon::XMLElement &element, const wchar_t *name, int left, int top)
{
    const QVCommon::Point point = QVCommon::StringToPoint(element.GetAttribute(name));
    return {point.x + left, point.y + top};
}

OwlSlotDescription ReadSlot(const QVCommon::XMLElement &element, int kind, int left, int top)
{
    OwlSlotDescription slot;
    slot.kind = kind;
    slot.id = element.GetAttributeInt(L"Id", 0);
    slot.lockImage = element.GetAttribute(L"LockImage");
    slot.lock = ShiftedPoint(element, L"LockImageLocation", left, top);
    slot.hoverImage = element.GetAttribute(L"HoverImage");
    slot.hover = ShiftedPoint(element, L"HoverImageLocation", left, top);
    slot.tooltipImage = element.GetAttribute(L"ToolTipImage");
    slot.tooltip = ShiftedPoint(element, L"ToolTipImageLocation", left, top);
    slot.completeImage = element.GetAttribute(L"CompleteImage");
    slot.complete = ShiftedPoint(element, L"CompleteImageLocation", left, top);
    slot.sceneName = element.GetAttribute(L"SceneName");
    slot.zoomName = element.GetAttribute(L"ZoomName");
    slot.locationText = QVGame::GetLocalText(element.GetAttribute(L"LocationName"));
    slot.captionText = QVGame::GetLocalText(element.GetAttribute(L"ToolTipMessage"));
    return slot;
}

// -1 for elements that are no slot: only exactly Items/Owls/Owl and
// Items/Collectibles/Collectible count.
int SlotKind(const QVCommon::XMLElement &element)
{
    if (element.kind != QVCommon::XMLElement::KindStartElement)
        return -1;
    if (element.name == L"Owl" && element.path == L"Items/Owls")
        return OwlDialogItem::kOwl;
    if (element.name == L"Collectible" && element.path == L"Items/Collectibles")
        return OwlDialogItem::kCollectible;
    return -1;
}

bool VariableIsOne(QVGame::CSceneDatabase *database, const std::wstring &path)
{
    // A path with no entry, or with an entry that is no CVariable, gives a null cast and counts as
    // not set.
    auto *variable = dynamic_cast<QVGame::CVariable *>(database->FindEntryByPath(path, QVGame::kLookupVariable));
    return variable && variable->intValue == 1;
}

void MoveStageToTop(QVCommon::Stage *stage, const wchar_t *name)
{
    stage->MoveToTop(name, true);
}

} // namespace

OwlDialog::OwlDialog(QVGame::IGameDialogListener *listener)
    : CGameDialogBase(kStageName, listener, false), m_back(LoadedPicture(L"IMAGE_UI_OWL_WINDOW_BACK"))
{
    // Has to run before LoadItems, which adds m_left and m_top to the slots for good. Without a
    // background picture both stay 0.
    if (m_back) {
        const QVCommon::Point corner = CentredOnScreen(m_back->GetWidth(), m_back->GetHeight());
        m_left = corner.x;
        m_top = corner.y;
    }
    m_buttons.push_back(MakeButton(kOwlCloseId, this, ButtonLook(L"IMAGE_UI_OWL_WINDOW_BTN_CLOSE"), CloseButtonX(), 0));
    runWhilePaused = true;
    LoadItems();
}

OwlDialog::~OwlDialog() = default;

void OwlDialog::LoadItems()
{
    const std::wstring path = GamePropertyPath(L"owls.xml");
    QVCommon::XMLReader reader;
    // SlotKind depends on element.path, so path reporting is switched on before the first element
    // is read.
    reader.SetReportPaths(true);
    if (!reader.OpenFile(path)) {
        logMessage("[OwlDialog] cannot read %s; the window has no slots", QVCommon::WStringToString(path).c_str());
        return;
    }
    ReadSlots(reader, QVCommon::WStringToString(path));
}

void OwlDialog::LoadItemsFromBytes(const unsigned char *bytes, size_t count)
{
    // Cleared before the bytes are opened, so unreadable bytes leave an empty window and not the
    // slots read at construction.
    m_items.clear();
    QVCommon::XMLReader reader;
    reader.SetReportPaths(true);
    if (!reader.OpenBytes(bytes, count)) {
        logMessage("[OwlDialog] cannot read the given bytes; the window has no slots");
        return;
    }
    ReadSlots(reader, "the given bytes");
}

// Appends without clearing, so a caller that reloads has to clear m_items first. File order is
// kept and matters for overlapping slots: MouseUp stops at the first one hit.
void OwlDialog::ReadSlots(QVCommon::XMLReader &reader, const std::string &source)
{
    QVCommon::XMLElement element;
    while (reader.NextElement(element))
        if (const int kind = SlotKind(element); kind >= 0)
            m_items.push_back(std::make_unique<OwlDialogItem>(ReadSlot(element, kind, m_left, m_top)));
    if (reader.HasError())
        logMessage("[OwlDialog] %s is damaged at line %d; the slots before it are kept", source.c_str(),
                   reader.GetLine());
}

void OwlDialog::Show()
{
    QVCommon::Stage *stage = QVGame::GetStage();
    // The windows of the different openers share this stage name, so the test also keeps a second
    // window from being pushed while another one is open.
    if (stage && !stage->HasActor(kStageName))
        stage->PushActor(kStageName, this, container, false, 0);
}

void OwlDialog::OnAddedToManager()
{
    CGameDialogBase::OnAddedToManager();
    if (QVGame::CursorImplBase *cursor = QVGame::GetGameCursor())
        cursor->SetCursorKind(QVGame::CursorImplBase::kPointer);
    // Read afresh here because scenes may have been visited and items collected while the window
    // was closed.
    RefreshStates();
}

void OwlDialog::RefreshStates()
{
    // Without a container the states stay as they are. Without a database only the visited scenes
    // count, as the variable test then answers false.
    if (!container)
        return;
    QVGame::CSceneDatabase *database = container->GetDatabase();
    ApplySlotStates(container->GetVisitedScenes(),
                    [database](const std::wstring &path) { return database && VariableIsOne(database, path); });
}

void OwlDialog::ApplySlotStates(const std::map<std::wstring, int> &visited,
                                const std::function<bool(const std::wstring &)> &variableIsOne)
{
    // Several slots may name the same scene, and all of them become findable. A map value other
    // than 1 does not count as visited.
    for (const auto &[scene, value] : visited)
        if (value == 1)
            for (auto &item : m_items)
                if (item->GetSceneName() == scene)
                    item->state = OwlDialogItem::kFound;
    // Has to follow the first pass, which also turns collected slots of visited scenes back to
    // findable; this one raises them again while their variable is 1. Owl 3 is looked up as
    // S_GLOBAL.owls.owl3, figure 3 as S_GLOBAL.collectibles.figure3. A set variable is enough even
    // if the scene was not visited.
    for (auto &item : m_items) {
        const std::wstring path = (item->kind == OwlDialogItem::kOwl ? L"S_GLOBAL.owls.owl" : L"S_GLOBAL.collectibles.figure") +
                                  std::to_wstring(item->id);
        if (variableIsOne(path))
            item->state = OwlDialogItem::kCollected;
    }
}

void OwlDialog::Update(int ms)
{
    CGameDialogBase::Update(ms);
    for (auto &item : m_items)
        item->Update(ms);
}

void OwlDialog::Draw(QVCommon::Graphics *g)
{
    CGameDialogBase::Draw(g);
    float slotAlpha = 1.0f;
    // Only the closing phase fades the background and the slots: at visibility 0.5 the background
    // gets alpha 127. The buttons follow the visibility in every state.
    if (GetState() == kDisappearing) {
        slotAlpha = GetVisibility();
        const QVCommon::Color previous = *g->GetColor();
        DrawImageWithAlpha(g, m_back, m_left, m_top, static_cast<int>(slotAlpha * 255.0f));
        g->SetColor(previous);
    } else if (m_back) {
        m_back->DrawXY(g, m_left, m_top);
    }
    for (auto &item : m_items)
        item->Draw(slotAlpha, g);
    // A separate pass after all the slots, so that no slot drawn later covers a tooltip.
    for (auto &item : m_items)
        if (item->tooltip)
            item->DrawTooltip(g);
    for (QVCommon::UIButton *button : m_buttons)
        button->Draw(g, GetVisibility());
}

void OwlDialog::MouseMove(int x, int y)
{
    CGameDialogBase::MouseMove(x, y);
    // A slot with an open tooltip handles the move alone. Collected slots are skipped because
    // their HitTest is always false, and a tooltip flag left on one would use up this move.
    for (auto &item : m_items) {
        if (!item->tooltip || item->state == OwlDialogItem::kCollected)
            continue;
        if (!item->HitTest(x, y)) {
            item->glow = false;
            item->tooltip = false;
            item->HideCaption();
        }
        // An open tooltip stays until the pointer leaves its slot; the next
        // move may open another.
        return;
    }
    for (auto &item : m_items) {
        const bool hit = item->HitTest(x, y);
        item->glow = hit;
        if (item->state == OwlDialogItem::kLocked) {
            if (hit) {
                item->ShowCaption();
            } else {
                item->tooltip = false;
                item->HideCaption();
            }
        } else if (item->state == OwlDialogItem::kFound) {
            // The timer starts only when the tooltip opens; restarting it on each move would
            // shrink the picture back to nothing. Equal timer and time mean size 0, and a timer of
            // 0 means full size.
            if (hit && !item->tooltip) {
                item->tooltipTimer = item->tooltipTime = OwlDialogItem::kTooltipGrowTime;
                item->tooltip = true;
            } else if (!hit) {
                item->tooltip = false;
            }
        }
    }
}

std::wstring OwlDialog::MainSceneName() const
{
    const QVGame::CScene *main = container ? container->GetActiveScenes().GetMain() : nullptr;
    return main ? main->GetName() : std::wstring();
}

void OwlDialog::MouseUp(int x, int y, int button, int clicks)
{
    CGameDialogBase::MouseUp(x, y, button, clicks);
    // Clicks count only in the shown state, so one that arrives while the window is closing cannot
    // open another close-up.
    if (GetState() != kShown)
        return;
    for (auto &item : m_items) {
        if (item->state != OwlDialogItem::kFound || !item->HitTest(x, y))
            continue;
        item->tooltip = false;
        if (item->kind == OwlDialogItem::kOwl) {
            // In play, the owl of the scene the player stands in is found right there.
            if (hud && item->GetSceneName() == MainSceneName())
                return;
            Close(true);
            OpenBonusItem(OwlDialogItem::kOwl, item->GetSceneName());
        } else {
            Close(true);
            OpenBonusItem(OwlDialogItem::kCollectible, item->GetZoomName());
        }
        return;
    }
}

void OwlDialog::OnButtonPressed(int id)
{
    if (id == kOwlCloseId)
        Close(true);
}

void OwlDialog::OpenBonusItem(int kind, const std::wstring &name)
{
    QVCommon::Stage *stage = QVGame::GetStage();
    // Coming from the achievement page or the collections, the game has to be up before the
    // close-up is pushed over it: an existing Game actor is raised, otherwise the controller is
    // asked to show the game.
    if (!hud && (achievementPage || collections)) {
        if (stage && stage->HasActor(L"Game"))
            MoveStageToTop(stage, L"Game");
        else if (QVGame::CController *controller = QVGame::GetController())
            controller->ShowGame(false, false);
    }
    auto *closeUp = new CSearchBonusItemDialog(container);
    closeUp->SetBonusItem(name, kind);
    closeUp->SetReturn(MainSceneName(), this);
    // The close-up goes to the stage; with no stage to take it, it is deleted here.
    if (stage)
        stage->PushActor(L"SearchBonusItem", closeUp, nullptr, false, 0);
    else
        delete closeUp;
    if (QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase())
        application->SetAudioPaused(false);
}

} // namespace Game
