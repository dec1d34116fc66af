/*
 * Runs a quest item whose arrival effect, finish action, text form and number of uses come from
 * XML. OnObjectFound starts the chosen effect, SetState moves the item from flight to fading, and
 * FinishStep runs the action and lets the task promote a waiting item. An item can also be held:
 * after LeaveHold, Update counts the unlock time down and then enables the objects, while Draw
 * turns the same countdown into a fade-in. With deleteByOne, Remove spends one use at a time and
 * sends the item back to the cursor until none are left.
 */
#include "framework/game/play/tasks/CTaskItemQuestMod.h"

#include "framework/common/app/framework_globals.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteFont.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/util/text_forms.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/common/xml/CTextLibrary.h"
#include "framework/game/effects/CEffectForStateBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/hints/CHintCache.h"
#include "framework/game/play/CSceneCursor.h"
#include "framework/game/play/hud/panel_settings.h"
#include "framework/game/play/inventory/CInventoryBase.h"
#include "framework/game/play/tasks/CTaskQuestMod.h"
#include "framework/game/play/tasks/quest_mod_text.h"
#include "framework/game/play/tasks/quest_item_support.h"
#include "framework/game/play/tasks/sparkle_sources.h"
#include "framework/game/play/tasks/task_services.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/CSceneDatabase.h"
#include "framework/game/scene/scene_vocabulary.h"
#include "framework/game/scene/xml_elements.h"

#include <algorithm>
#include <cmath>

namespace QVGame {

namespace {

constexpr int kHintObjectNotice = 2;
constexpr float kTurns = 720.0f;

// Four integers x, y, w, h of a text; the fallback when the text is empty.
QVCommon::Rect ReadRect(const QVCommon::XmlNode *element, const wchar_t *name, const QVCommon::Rect &fallback)
{
    const std::wstring text = ReadTextAttribute(element, name);
    return text.empty() ? fallback : QVCommon::StringToRect(text);
}

// An absent or empty attribute gives the fallback. LoadFromXml passes the field itself, so its
// current value stays.
QVCommon::Point ReadPoint(const QVCommon::XmlNode *element, const wchar_t *name, const QVCommon::Point &fallback)
{
    const std::wstring text = ReadTextAttribute(element, name);
    return text.empty() ? fallback : QVCommon::StringToPoint(text);
}

} // namespace

CTaskItemQuestMod::CTaskItemQuestMod(const std::wstring &itemName, CEntryBase *parentTask,
                                     CSceneDatabase *database)
    : CTaskItemQuest(itemName, parentTask, database), foundEffect(CreateTakeEffect())
{
    // Set before any XML is read; LoadFromXml replaces the font and the colour only when the
    // element names them.
    if (QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager())
        textFont = sprites->GetFontSprite(L"FONT_DEFAULT");
    textColor = PanelSettings(L"Tasklist").Color(L"ColorNormal");
}

CTaskItemQuestMod::~CTaskItemQuestMod() = default;

void CTaskItemQuestMod::LoadFromXml(const QVCommon::XmlNode *element)
{
    if (!element)
        return;
    SetDisplayName(LocalisedText(ReadTextAttribute(element, L"DisplayName")));
    countable = ReadBoolAttribute(element, L"Countable", false);
    usable = ReadBoolAttribute(element, L"Usable", true);
    effectType = ReadIntAttribute(element, L"EffectType", kEffectIntoCell);
    deleteByOne = ReadBoolAttribute(element, L"DeleteItemsByOne", false);
    finishRect = ReadRect(element, L"FinishRect", finishRect);
    visible = ReadBoolAttribute(element, L"Draw", true);
    completeFast = ReadBoolAttribute(element, L"CompleteFast", false);
    showTextName = ReadBoolAttribute(element, L"ShowTextName", false);
    textRect = ReadRect(element, L"TextRect", textRect);
    finishPoint = ReadPoint(element, L"FinishPoint", finishPoint);
    helpPoint = ReadPoint(element, L"HelpPoint", helpPoint);
    finishAction = ReadTextAttribute(element, L"FinishAction");
    afterEnablingAction = ReadTextAttribute(element, L"AfterEnablingAction");
    const std::wstring font = ReadTextAttribute(element, L"TextFont");
    if (QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager(); sprites && !font.empty())
        textFont = sprites->GetFontSprite(font);
    if (HasAttribute(element, L"TextColor"))
        textColor = QVCommon::StringToColor(ReadTextAttribute(element, L"TextColor"));
    ForEachChildElement(element, [&](const QVCommon::XmlNode *child) {
        AddObject(ResolveEntryName(GetParent(), ElementName(child), 1));
    });
    // Counted after the children have been added: three child objects give three uses and three
    // timers.
    usesLeft = static_cast<int>(objects.size());
    objectTimers.assign(objects.size(), 0);
    // A '%' in the name moves the count into the text: UpdateDisplayText fills it in, and
    // DrawCount then draws no separate number.
    hasPlaceholder = name.find(L'%') != std::wstring::npos;
}

// A single coordinate of -1 makes the whole rectangle count as unset.
bool CTaskItemQuestMod::HasFinishRect() const
{
    return finishRect.x != -1 && finishRect.y != -1 && finishRect.width != -1 && finishRect.height != -1;
}

void CTaskItemQuestMod::SetCellSize(int w, int h, int cursorW, int cursorH)
{
    CTaskItemQuest::SetCellSize(w, h, cursorW, cursorH);
    // Old flights are dropped so that a repeated call does not pile them up. Each object then gets
    // one flight, aimed at the finish rectangle if there is one, else at the cell with the size of
    // that object's panel picture.
    flights.clear();
    for (const auto &object : objects) {
        if (HasFinishRect())
            flights.push_back(std::make_unique<CItemSparkleFlightRect>(
                QVCommon::Point(finishRect.x, finishRect.y), QVCommon::Point(finishRect.width, finishRect.height)));
        else
            flights.push_back(std::make_unique<CItemSparkleFlightRect>(QVCommon::Point(cellX, cellY),
                                                                      ImageSize(object->panelImage)));
    }
    // Timers already running keep their values; only added entries start at 0.
    objectTimers.resize(objects.size(), 0);
}

void CTaskItemQuestMod::SetCellOrigin(int x, int y)
{
    // A finish rectangle is a fixed target and must not follow the cell when it moves.
    if (HasFinishRect() || objects.empty())
        return;
    const QVCommon::Point size = ImageSize(objects.front()->panelImage);
    for (const auto &flight : flights)
        flight->Aim({x, y}, size);
}

void CTaskItemQuestMod::EnableObjects(bool enabled)
{
    for (const auto &object : objects) {
        if (CObject *resolved = object->Resolve())
            resolved->SetEnabled(enabled);
    }
}

// Works only on an unlocked item whose unlock time still has its full value. Once a countdown has
// run, the time is 0, so the same item cannot be put on hold again.
void CTaskItemQuestMod::PutOnHold()
{
    if (onHold || !unlocked || unlockRemaining != kUnlockTime)
        return;
    onHold = true;
    unlocked = false;
    EnableObjects(false);
}

// Clears the flag and nothing else. unlocked is still false, so the following Update calls run the
// countdown, and the objects stay disabled until it ends.
void CTaskItemQuestMod::LeaveHold()
{
    onHold = false;
}

// Does nothing for an empty path or without a game container, so callers can pass the XML text
// unchecked.
void CTaskItemQuestMod::RunAction(const std::wstring &path)
{
    CSceneDatabase *database = GetDatabase();
    CGameContainer *container = database ? database->GetGameContainer() : nullptr;
    if (!path.empty() && container)
        container->ExecuteAction(path);
}

void CTaskItemQuestMod::StartSparkles(CTaskItemQuestObject &object, size_t index, int time)
{
    // Flights are taken in the order of launching, while objectTimers goes by the object's own
    // index. flight is null when the list has no entry for this launch, as before the cell is
    // measured. The caller has already sized objectTimers.
    ++currentFlight;
    CItemSparkleFlight *flight =
        currentFlight < static_cast<int>(flights.size()) ? flights[static_cast<size_t>(currentFlight)].get() : nullptr;
    const SparklePoint from{static_cast<float>(object.screenX), static_cast<float>(object.screenY)};
    LaunchSparkles(flight, object.GetCurrentState(), kSparkleCount, from, time + kSparkleExtraTime);
    objectTimers[index] = kObjectFade;
    SetState(kFlyingIn, time + kSparkleExtraTime);
    PlayTaskSound(L"ho_5_item_found", object.screenX);
}

bool CTaskItemQuestMod::OnObjectFound(CObject *object)
{
    // A held item claims no object: the report is answered with false, as if the object belonged
    // to another item.
    const int index = onHold ? -1 : FindObjectRecord(objects, object);
    if (index < 0)
        return false;
    const size_t i = static_cast<size_t>(index);
    CTaskItemQuestObject &record = *objects[i];
    // Found once: a second report changes nothing.
    if (record.found)
        return true;
    // The time is that of a flight to the cell whichever effect plays, even one that ends at a
    // finish point.
    const int time = completeFast ? 0 : FlightTimeToCell(record, cellX, cellY);
    record.MarkFound(time);
    objectTimers.resize(objects.size(), 0);
    if (completeFast) {
        // SetState enters kFading only from kFlyingIn, so the flight is requested first even
        // though it takes no time. The fade follows when no object is missing any more.
        SetState(kFlyingIn, 0);
        if (GetMissingCount() == 0)
            SetState(kFading, 0);
    } else {
        if (object->FindState(L"full"))
            object->ChangeState(L"full", 0);
        if (IsStateShown(object->GetCurrentState()))
            PlayTaskSound(L"global_hog_found", record.screenX);
        // Sparkles lengthen the item's flight by kSparkleExtraTime. The spin needs its own timer
        // per object; the other effects run on the record's time alone.
        if (effectType == kEffectSparkles) {
            StartSparkles(record, i, time);
        } else {
            if (effectType == kEffectSpinAway)
                objectTimers[i] = time;
            SetState(kFlyingIn, time);
        }
    }
    NotifyHints(1);
    return true;
}

// Reached on every request for kFading, including one that leaves the state unchanged. The action
// runs before the waiting item is promoted.
void CTaskItemQuestMod::FinishStep()
{
    RunAction(finishAction);
    if (task)
        task->PromoteWaitingItem(this);
}

void CTaskItemQuestMod::SetState(int requested, int ms)
{
    // With 900 ms left, a new flight of 600 changes nothing, while one of 1200 sets both times to
    // 1200.
    if (state == kFlyingIn && requested == kFlyingIn) {
        // Another object on its way: the longer flight wins, the times do not add up.
        if (ms > remaining)
            remaining = duration = ms;
        SetDirty(true);
    } else if (state == kFlyingIn && requested == kFading) {
        state = kFading;
        remaining = duration = ms;
        UpdateDisplayText();
        PlayTaskSound(task && task->showCount > 0 ? L"ho_5_item_fade" : L"ho_3_item_drop", cellX);
        SetDirty(true);
        // Comes last, so the action and the task find this item already in kFading with its times
        // set.
        FinishStep();
    } else if (requested == kFading) {
        // Asked again once done: the finish step runs, the state stays.
        FinishStep();
    } else {
        CTaskItemQuest::SetState(requested, ms);
    }
}

// Empties the cursor through each holder in turn, the container, the inventory, the scene cursor's
// last item and the active task, before the item becomes ready again.
void CTaskItemQuestMod::ReturnForNextUse()
{
    CSceneDatabase *database = GetDatabase();
    if (CGameContainer *container = database ? database->GetGameContainer() : nullptr) {
        container->ReleaseHeldObject(false);
        if (auto *inventory = container->GetInventory())
            inventory->ReleaseCursorItem(false);
        if (CSceneCursor *cursor = container->GetSceneCursor(); cursor && cursor->GetLastItem())
            cursor->GetLastItem()->ChangeState(1, 0);
        if (CTaskBase *active = container->GetActiveTask())
            active->ReleaseCursorItem(false);
    }
    // Still held when this panel is not the active one: it comes back by itself.
    if (state == kOnCursor)
        ReturnToPanel(false);
    SetState(kReady, 0);
    // Only a request: the next Update picks the item up, once this call has finished letting go of
    // it.
    takeAgain = true;
}

void CTaskItemQuestMod::Remove()
{
    // With three uses, the first two calls leave 2 and 1 and return the item for another use; the
    // third reaches 0 and removes it. If no use is left on entry, neither branch applies and the
    // call does nothing.
    if (deleteByOne && usesLeft > 0) {
        --usesLeft;
        if (usesLeft > 0) {
            ReturnForNextUse();
            return;
        }
        CTaskItemQuest::Remove();
        return;
    }
    if (!deleteByOne) {
        CSceneDatabase *database = GetDatabase();
        CGameContainer *container = database ? database->GetGameContainer() : nullptr;
        // The hint cache gets one notice per object, sent before the item's state changes to
        // kRemoved.
        for (const auto &object : objects) {
            if (container && container->GetHintCache())
                container->GetHintCache()->OnGameEvent(this, kHintObjectNotice, object->GetPathText(), 0);
        }
        CTaskItemQuest::SetState(kRemoved, 0);
    }
}

void CTaskItemQuestMod::UpdateDisplayText()
{
    if (!hasPlaceholder) {
        CTaskItemQuest::UpdateDisplayText();
        return;
    }
    displayText = FillCountPlaceholder(name, GetMissingCount());
}

void CTaskItemQuestMod::Update(int ms)
{
    // A held item is frozen: no timer, flight or unlock countdown advances until LeaveHold.
    if (onHold)
        return;
    if (deleteByOne && takeAgain) {
        // Cleared before the item is taken, so one return leads to one pick-up.
        takeAgain = false;
        TakeToCursor(false);
    }
    // The spin-away and sparkle timers run while the objects fly in.
    if (state == kFlyingIn) {
        // Counted ahead of the base update, which may end the flight; this way the flight's last
        // step is counted too.
        for (int &timer : objectTimers)
            timer = std::max(0, timer - ms);
    }
    CTaskItemQuest::Update(ms);
    for (const auto &flight : flights)
        flight->Update(ms);
    if (!unlocked) {
        // Stops at 0, and setting unlocked closes this branch, so the action runs once per
        // countdown. The objects are enabled before it runs.
        unlockRemaining = std::max(0, unlockRemaining - ms);
        if (unlockRemaining == 0) {
            unlocked = true;
            EnableObjects(true);
            RunAction(afterEnablingAction);
        }
    }
}

QVCommon::Rect CTaskItemQuestMod::TextArea() const
{
    // Unlike HasFinishRect, a single coordinate other than -1 is enough here: (-1, -1, 200, 40) is
    // returned as it stands.
    if (textRect.x != -1 || textRect.y != -1 || textRect.width != -1 || textRect.height != -1)
        return textRect;
    const QVCommon::Rect slot = task ? task->GetCellSlotRect() : QVCommon::Rect();
    // With fewer than two items shown, the text fills the task's slot. Otherwise it keeps the
    // slot's size but starts at this item's own cell.
    if (!task || task->showCount < 2)
        return slot;
    return {cellX, cellY, slot.width, slot.height};
}

void CTaskItemQuestMod::DrawText(QVCommon::Graphics *g)
{
    if (!textFont)
        return;
    QVCommon::Color colour = textColor;
    // The smaller value wins, so the fade cannot strengthen a translucent text: with half of
    // kFadeTime left, an alpha of 255 becomes 127 while 100 stays 100.
    if (state == kFading)
        colour.a = std::min(colour.a, remaining * 255 / kFadeTime);
    g->SetColor(colour);
    g->SetColorizeImages(true);
    const QVCommon::Rect area = TextArea();
    // Outside the fade the text is drawn over itself once per object, so an item without objects
    // shows no text.
    const size_t times = state == kFading ? 1 : objects.size();
    for (size_t i = 0; i < times; ++i)
        textFont->DrawTextInRect(g, area, displayText, -1, 0, 0, 1.0f, false, true);
    g->SetColorizeImages(false);
}

void CTaskItemQuestMod::DrawPictures(QVCommon::Graphics *g)
{
    if (state > kReadyHover || GetMissingCount() == 0) {
        CTaskItemQuest::Draw(g);
        return;
    }
    // While objects are missing only the silhouettes show, not the arrived ones.
    highlight = ComputeHighlight();
    for (const auto &object : objects) {
        if (object->IsMissing())
            DrawSilhouette(g, *object);
    }
    // The base Draw is not called on this path, so the count has to be drawn from here.
    DrawCount(g);
}

void CTaskItemQuestMod::Draw(QVCommon::Graphics *g)
{
    if (!g || !visible || onHold)
        return;
    // The caller's alpha is the ceiling, or 255 when no colour is set. The unlock countdown scales
    // it up from 0: with a quarter of the time left, 255 becomes 255 * 3 / 4 = 191.
    const int drawAlpha = g->GetColor() ? g->GetColor()->a : 255;
    alpha = unlocked ? drawAlpha : drawAlpha * (kUnlockTime - unlockRemaining) / kUnlockTime;
    if (showTextName)
        DrawText(g);
    else
        DrawPictures(g);
}

void CTaskItemQuestMod::DrawCount(QVCommon::Graphics *g)
{
    if (!countable || hasPlaceholder || !font || !g)
        return;
    const int missing = GetMissingCount();
    int shown = 0;
    // An item with one object shows no count while that object is missing. Three objects with one
    // found give "x2"; once none are missing, a deleteByOne item shows its remaining uses instead.
    if (missing > 0 && objects.size() >= 2)
        shown = missing;
    else if (deleteByOne && missing == 0 && usesLeft > 0)
        shown = usesLeft;
    if (shown <= 0)
        return;
    g->SetColor({countColor.r, countColor.g, countColor.b, alpha});
    font->DrawText(g, L"x" + std::to_wstring(shown), cellX, cellY + cellH / 2, cellW, 1, 1, 0.6f, true);
}

void CTaskItemQuestMod::DrawCurveFlight(QVCommon::Graphics *g, CTaskItemQuestObject &object)
{
    QVCommon::CSpriteImage *image = object.GetCurrentState() ? object.GetCurrentState()->GetImage() : nullptr;
    const int elapsed = object.duration - object.remaining;
    const float ox = static_cast<float>(object.screenX), oy = static_cast<float>(object.screenY);
    if (elapsed < kPulseTime) {
        const float pulse = 0.9f + 0.2f * std::sin(2.0f * 3.14159265f * static_cast<float>(elapsed) / kPulseTime);
        DrawPicture(g, image, ox, oy, cellScale * pulse);
        return;
    }
    // The time after the pulse becomes a fraction from 0 to 1. A flight no longer than the pulse
    // gives 0 instead of a division by zero.
    const int span = object.duration - kPulseTime;
    const float f = span > 0 ? static_cast<float>(elapsed - kPulseTime) / static_cast<float>(span) : 0.0f;
    const float u = 1.0f - f;
    // Without a finish point the object flies straight to the cell: from x 100 to a cellX of 300,
    // f at 0.25 gives 150.
    if (!HasFinishPoint()) {
        if (finishPoint.x != -1 || finishPoint.y != -1) {
            // Half a finish point: the object rests at the screen's corner.
            DrawPicture(g, image, 0.0f, 0.0f, 1.0f);
            return;
        }
        DrawPicture(g, image, std::trunc(static_cast<float>(cellX) * f + ox * u),
                    std::trunc(static_cast<float>(cellY) * f + oy * u), cellScale);
        return;
    }
    const float fx = static_cast<float>(finishPoint.x), fy = static_cast<float>(finishPoint.y);
    float hx = static_cast<float>(helpPoint.x), hy = static_cast<float>(helpPoint.y);
    // Without a help point, the bend is made by moving the path's midpoint kCurveBend sideways.
    // From (100, 500) to (400, 100) the length is 500, the midpoint (250, 300) and the sideways
    // direction (0.8, 0.6). The sign flips when the finish is not above the start. A zero length
    // leaves the direction at zero, so nothing is divided by it.
    if (!HasHelpPoint()) {
        const float length = std::sqrt((fx - ox) * (fx - ox) + (fy - oy) * (fy - oy));
        const float nx = length > 0.0f ? (oy - fy) / length : 0.0f;
        const float ny = length > 0.0f ? (fx - ox) / length : 0.0f;
        const float side = fy < oy ? kCurveBend : -kCurveBend;
        hx = static_cast<float>((object.screenX + finishPoint.x) / 2) + side * nx;
        hy = static_cast<float>((object.screenY + finishPoint.y) / 2) + side * ny;
    }
    // A quadratic Bezier curve with the help point as its control point: f at 0 gives the start, f
    // at 1 the finish, and at 0.5 the three points weigh 0.25, 0.5 and 0.25.
    DrawPicture(g, image, u * u * ox + 2.0f * f * u * hx + f * f * fx, u * u * oy + 2.0f * f * u * hy + f * f * fy,
                1.0f);
}

void CTaskItemQuestMod::DrawSpin(QVCommon::Graphics *g, CTaskItemQuestObject &object, size_t index)
{
    CObjectState *current = object.GetCurrentState();
    if (!current)
        return;
    const float p = duration < 1 ? 0.0f : 1.0f - static_cast<float>(objectTimers[index]) / static_cast<float>(duration);
    // A found effect takes the place of the plain spin below and is driven by the same progress p.
    if (foundEffect) {
        foundEffect->SetObjectState(current);
        foundEffect->ApplyToState(g, p);
        return;
    }
    // With 250 of 1000 ms left, p is 0.75, so the picture is drawn at angle 540, scale 0.25 and
    // alpha 63.
    CTransformParams spin;
    spin.angle = p * kTurns;
    // The scale keeps its default at p = 1, so it is never set to exactly 0.
    if (1.0f - p != 0.0f)
        spin.scaleX = spin.scaleY = 1.0f - p;
    spin.a = static_cast<int>(255.0f * (1.0f - p));
    current->DrawAt(g, spin, false, false, -1);
}

void CTaskItemQuestMod::DrawFlight(QVCommon::Graphics *g)
{
    if (state != kFlyingIn || !g)
        return;
    switch (effectType) {
    case kEffectSparkles: {
        for (size_t i = 0; i < objects.size(); ++i) {
            CTaskItemQuestObject &object = *objects[i];
            if (!object.found || object.remaining <= 0)
                continue;
            CObjectState *current = object.GetCurrentState();
            QVCommon::CSpriteImage *image = current ? current->GetImage() : nullptr;
            int a = 0;
            // With a launched flight the picture fades on the object's own timer, so half of
            // kObjectFade gives 127. Otherwise it follows the share of the item's time that is
            // left, with the divisor kept at 1 or more.
            if (remaining >= 1) {
                const bool running = currentFlight >= 0 && currentFlight < static_cast<int>(flights.size());
                a = running ? objectTimers[i] * 255 / kObjectFade : remaining * 255 / std::max(1, duration);
            }
            if (image) {
                float cx = 0, cy = 0, ex = 0, ey = 0;
                current->GetScreenBounds(cx, cy, ex, ey, true);
                g->SetColorizeImages(true);
                g->SetColor({255, 255, 255, std::clamp(a, 0, 255)});
                image->DrawF(g, cx - ex, cy - ey, QVCommon::Rect(0, 0, image->GetWidth(), image->GetHeight()));
                g->SetColorizeImages(false);
            }
        }
        // Drawn after the pictures, so the sparkles lie on top. An index of -1 draws none.
        for (int i = 0; i <= currentFlight && i < static_cast<int>(flights.size()); ++i)
            flights[static_cast<size_t>(i)]->Draw(g, static_cast<float>(alpha) / 255.0f);
        break;
    }
    case kEffectToFinishPoint:
        for (const auto &object : objects) {
            if (object->found && object->remaining > 0)
                DrawCurveFlight(g, *object);
        }
        break;
    case kEffectSpinAway:
        for (size_t i = 0; i < objects.size(); ++i) {
            // The spin goes by the timer set in OnObjectFound, not by the record's remaining time.
            if (objects[i]->found && objectTimers[i] > 0)
                DrawSpin(g, *objects[i], i);
        }
        break;
    default:
        CTaskItemQuest::DrawFlight(g);
        break;
    }
}

void CTaskItemQuestMod::DrawTooltip(QVCommon::Graphics *g)
{
    if (visible && !showTextName && IsShown())
        CTaskItemQuest::DrawTooltip(g);
}

void CTaskItemQuestMod::Save(QVCommon::CDataContainer *node)
{
    if (!node)
        return;
    // Written on every save, so that the hold and the uses are never lost.
    m_changed = true;
    // The fields below go into the container fetched by name after this call, so the base has to
    // write first.
    CTaskItemQuest::Save(node);
    QVCommon::CDataContainer *own = node->GetContainer(GetName());
    if (!own)
        return;
    // Keys left out here are read back as 0, so a missing "UnlockTime" means the countdown is
    // over.
    if (unlockRemaining != 0)
        own->SetInt(L"UnlockTime", unlockRemaining);
    if (onHold)
        own->SetInt(L"Lock", 1);
    if (unlocked)
        own->SetInt(L"UnLock", 1);
    if (deleteByOne)
        own->SetInt(L"CountInCell", usesLeft);
}

void CTaskItemQuestMod::Load(QVCommon::CDataContainer *node)
{
    CTaskItemQuest::Load(node);
    QVCommon::CDataContainer *own = node ? node->GetContainer(GetName()) : nullptr;
    if (!own)
        return;
    // A damaged save falls back to the nearest sound values.
    unlockRemaining = std::clamp(own->GetInt(L"UnlockTime", 0), 0, static_cast<int>(kUnlockTime));
    // The two flags are stored separately because both can be false: after LeaveHold the item is
    // neither held nor unlocked until its countdown ends.
    onHold = own->GetInt(L"Lock", 0) == 1;
    unlocked = own->GetInt(L"UnLock", 0) == 1;
    // Limited by the number of objects the item has now, so a saved count cannot grant more uses
    // than that; an absent value gives 0.
    if (deleteByOne)
        usesLeft = std::clamp(own->GetInt(L"CountInCell", 0), 0, static_cast<int>(objects.size()));
}

} // namespace QVGame
