/*
 * Runs a quest panel item that stands for up to two scene objects, from the report of a found
 * object to its arrival, drawing and saving. OnObjectFound marks the record and starts either a
 * direct flight, for the main object, or a sparkle flight through StartPiece. Update then lets the
 * base class count the timers down, notices arrivals and widens revealedWidth, which DrawCount
 * uses as a clip. SetCellSize creates the flights, fades and sound flags that the other methods
 * index, so sparkles need it to have run. currentFlight counts the launches, starting at -1.
 */
#include "framework/game/play/tasks/CTaskItemQuestMainObject.h"

#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/resources/ResourceManager.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/sprites/sprite_services.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/common/xml/CTextLibrary.h"
#include "framework/game/play/inventory/CFlyPath.h"
#include "framework/game/play/tasks/CTaskQuestMainObject.h"
#include "framework/game/play/tasks/quest_item_support.h"
#include "framework/game/play/tasks/sparkle_sources.h"
#include "framework/game/play/tasks/task_services.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/scene_vocabulary.h"
#include "framework/game/scene/xml_elements.h"

#include <algorithm>
#include <cmath>

namespace QVGame {

namespace {

constexpr float kTwoPi = 6.28318531f;

// The picture named after the first object's inventory picture with "_COUNT"; none when no resource bears that name.
QVCommon::CSpriteImage *CountImageFor(QVCommon::CSpriteImage *inventory)
{
    QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager();
    const QVCommon::ResourceManager *resources = QVCommon::GetSpriteResources();
    if (!inventory || !sprites || !resources)
        return nullptr;
    const std::wstring name = inventory->GetName() + CTaskItemQuestMainObject::kCountSuffix;
    // The resources are asked first, so an item without such a picture ends up with a null
    // countImage and DrawCount falls back to the base class's count.
    return resources->FindImage(name) ? sprites->GetImageSprite(name, true, true) : nullptr;
}

} // namespace

CTaskItemQuestMainObject::CTaskItemQuestMainObject(const std::wstring &itemName, CEntryBase *task,
                                                   CSceneDatabase *database)
    : CTaskItemQuest(itemName, task, database)
{
    usable = false;
}

CTaskItemQuestMainObject::~CTaskItemQuestMainObject() = default;

// Null when the parent is not the main-object panel, so callers test the result before they tell
// the panel anything.
CTaskQuestMainObject *CTaskItemQuestMainObject::GetPanel() const
{
    return dynamic_cast<CTaskQuestMainObject *>(GetParent());
}

void CTaskItemQuestMainObject::LoadFromXml(const QVCommon::XmlNode *element)
{
    if (!element)
        return;
    SetDisplayName(LocalisedText(ReadTextAttribute(element, L"DisplayName")));
    countable = ReadBoolAttribute(element, L"Countable", false);
    usable = ReadBoolAttribute(element, L"Usable", false);
    isMain = ReadBoolAttribute(element, L"IsMain", false);
    // On a piece this is false whatever the XML says.
    needToUnlock = isMain && ReadBoolAttribute(element, L"NeedToUnlock", false);
    ForEachChildElement(element, [&](const QVCommon::XmlNode *child) {
        AddObject(ResolveEntryName(GetParent(), ElementName(child), 1));
    });
}

void CTaskItemQuestMainObject::AddObject(const std::wstring &objectPath)
{
    // A third path is dropped without a report, so objects can be shorter than the list of XML
    // children.
    if (objects.size() < kMaxObjects)
        CTaskItemQuest::AddObject(objectPath);
}

void CTaskItemQuestMainObject::SetCellSize(int w, int h, int cursorW, int cursorH)
{
    CTaskItemQuest::SetCellSize(w, h, cursorW, cursorH);
    // When the first object does not resolve, the lists stay as they were. Before the first
    // success they are empty, and CurrentFlight returns null.
    if (objects.empty() || !objects.front()->Resolve())
        return;
    countImage = CountImageFor(objects.front()->inventoryImage);
    // Emptied first so that a repeated call rebuilds the lists instead of growing them. All three
    // lists end with one entry per object, while currentFlight is kept, so an index restored by
    // Load still applies.
    flights.clear();
    dropSoundPending.clear();
    for (const auto &object : objects) {
        flights.push_back(std::make_unique<CItemSparkleFlightPiece>(this, QVCommon::Point(cellX, cellY),
                                                                    ImageSize(object->panelImage)));
        dropSoundPending.push_back(true);
    }
    objectFades.assign(objects.size(), 0);
}

void CTaskItemQuestMainObject::SetCellOrigin(int x, int y)
{
    if (objects.empty())
        return;
    const QVCommon::Point size = ImageSize(objects.front()->panelImage);
    for (const auto &flight : flights)
        flight->Aim({x, y}, size);
}

int CTaskItemQuestMainObject::GetTargetWidth() const
{
    return countable ? QVCommon::TruncateToInt(revealedWidth) : cellW;
}

QVCommon::CSpriteImage *CTaskItemQuestMainObject::GetSparkleTargetImage() const
{
    return objects.empty() ? nullptr : objects.front()->panelImage;
}

// currentFlight is -1 until the first launch and can lie beyond the list while the cell has not
// been measured; both cases give null.
CItemSparkleFlightPiece *CTaskItemQuestMainObject::CurrentFlight() const
{
    return currentFlight >= 0 && currentFlight < static_cast<int>(flights.size())
               ? flights[static_cast<size_t>(currentFlight)].get()
               : nullptr;
}

// A flight with 40 sources takes 25 * 40 + 500 = 1500 ms. The tail keeps the result above zero,
// which RevealStep needs because it divides by it.
int CTaskItemQuestMainObject::RevealTime() const
{
    const CItemSparkleFlightPiece *flight = CurrentFlight();
    return (flight ? CItemSparkleFlight::kStagger * flight->GetSourceCount() : 0) + kRevealTail;
}

// Flights are used in the order of finding, fades by the object's own index: if the second object
// is found first, it gets flight 0 and fade entry 1. The counter moves first because CurrentFlight
// reads it.
void CTaskItemQuestMainObject::StartPiece(CTaskItemQuestObject &record, size_t index, int time)
{
    ++currentFlight;
    const SparklePoint from{static_cast<float>(record.screenX), static_cast<float>(record.screenY)};
    LaunchSparkles(CurrentFlight(), record.GetCurrentState(), kSparkleCount, from, time + kSparkleExtraTime);
    if (index < objectFades.size())
        objectFades[index] = kObjectFade;
    // The item stays in flight 1500 ms longer than the object itself. The reveal begins when the
    // object's own time runs out, and with 40 sources it lasts just as long.
    SetState(kFlyingIn, time + kSparkleExtraTime);
    PlayTaskSound(L"ho_5_item_found", record.screenX);
}

// The result says whether the object belongs to this item, not whether anything changed. Sound,
// flight and hint notice happen on the first report only.
bool CTaskItemQuestMainObject::OnObjectFound(CObject *object)
{
    const int index = FindObjectRecord(objects, object);
    if (index < 0)
        return false;
    CTaskItemQuestObject &record = *objects[static_cast<size_t>(index)];
    // Reported again: the object already has its flight.
    if (record.found)
        return true;
    const int time = FlightTimeToCell(record, cellX, cellY);
    record.MarkFound(time);
    CObjectState *current = object->GetCurrentState();
    if (current && current->GetImage())
        PlayTaskSound(L"global_hog_found", record.screenX);
    // The object changes state before StartPiece asks the record for its current state.
    if (object->FindState(L"fly_in"))
        object->ChangeState(L"fly_in", 0);
    if (isMain)
        SetState(kFlyingIn, time);
    else
        StartPiece(record, static_cast<size_t>(index), time);
    NotifyHints(1);
    return true;
}

void CTaskItemQuestMainObject::SetState(int requested, int ms)
{
    CTaskQuestMainObject *panel = GetPanel();
    // A second launch replaces the time without adding or comparing: with 300 ms left and 2400
    // requested, 2400 remain.
    if (state == kFlyingIn && requested == kFlyingIn) {
        remaining = duration = ms;
        SetDirty(true);
    } else if (state == kFlyingIn && (requested == kHidden || requested == kReady)) {
        // The flight is cut short, so the requested ms is ignored and both times go to zero.
        state = requested;
        remaining = duration = 0;
        UpdateDisplayText();
        SetDirty(true);
    } else if (state == kFlyingIn && requested == kFading) {
        state = kFading;
        remaining = duration = ms;
        UpdateDisplayText();
        if (!isMain)
            PlayTaskSound(L"ho_5_item_fade", cellX);
        SetDirty(true);
    } else if (state == kToPanel && requested == kReady) {
        state = kReady;
        remaining = duration = ms;
        flyPath.reset();
        if (panel)
            panel->UpdateCursorList(this, false);
        SetDirty(true);
    } else {
        // Worked out before the base call, because that call may change the state tested here.
        const bool pickedUp = (state == kReady || state == kReadyHover) && requested == kToCursor;
        CTaskItemQuest::SetState(requested, ms);
        if (pickedUp && panel)
            panel->UpdateCursorList(this, true);
    }
}

void CTaskItemQuestMainObject::Remove()
{
    CTaskItemQuest::SetState(kRemoved, 0);
}

float CTaskItemQuestMainObject::RevealStep(int ms)
{
    if (!revealing)
        return 0.0f;
    // The step that uses up the time still returns its share; with the flag cleared, the next call
    // returns 0.
    revealRemaining -= ms;
    if (revealRemaining <= 0) {
        revealRemaining = 0;
        revealing = false;
    }
    // Normally one object's share is revealed. If an earlier flight is still playing, the missing
    // count takes the place of the 1; when that count is 0, the whole width is spread over this
    // reveal.
    int arrived = 1;
    for (int i = 0; i < currentFlight && i < static_cast<int>(flights.size()); ++i) {
        if (flights[static_cast<size_t>(i)]->GetState() == CItemSparkleFlight::kPlaying)
            arrived = GetMissingCount();
    }
    const float w = static_cast<float>(cellW);
    const float n = objects.empty() ? 1.0f : static_cast<float>(objects.size());
    // For a cell 90 wide, two objects, arrived at 1 and a RevealTime of 1500, the share is 90 - 45
    // = 45, and a step of 20 ms adds 45 * 20 / 1500 = 0.6. With one object the share is 0.
    const float step = (w - static_cast<float>(arrived) * w / n) * static_cast<float>(ms) / RevealTime();
    // Raised to 0 before the cast, as -1 would become a huge index.
    const size_t current = static_cast<size_t>(std::max(currentFlight, 0));
    // The flag is used up on the first step, so each flight gets one drop sound.
    if (current < dropSoundPending.size() && dropSoundPending[current] && step >= 0.0f) {
        dropSoundPending[current] = false;
        PlayTaskSound(L"ho_5_item_drop", cellRect.x);
    }
    return step;
}

void CTaskItemQuestMainObject::Update(int ms)
{
    // Remembered before the base update counts the times down, since an arrival is recognised as
    // flying here and having no time left below.
    std::vector<bool> flying;
    for (const auto &record : objects)
        flying.push_back(record->found && record->remaining > 0);
    if (state == kFlyingIn) {
        for (int &fade : objectFades)
            fade = std::max(0, fade - ms);
    }
    // The objects' flights, the state's timer and its moves, the tooltip.
    CTaskItemQuest::Update(ms);
    for (size_t i = 0; i < objects.size(); ++i) {
        // An arrived piece object reveals its share of the count picture.
        if (flying[i] && objects[i]->remaining < 1 && !isMain) {
            revealing = true;
            revealRemaining = RevealTime();
        }
    }
    // Tested after the base update so that remaining is current. The panel receives true for a
    // piece and false for the main object.
    if (state == kFading && remaining == 0) {
        if (CTaskQuestMainObject *panel = GetPanel())
            panel->OnItemFinished(GetName(), !isMain);
    }
    for (const auto &flight : flights)
        flight->Update(ms);
    // Refreshed ahead of RevealStep, which places the drop sound by cellRect.x.
    GetCellRect(cellRect.x, cellRect.y, cellRect.width, cellRect.height);
    revealedWidth += RevealStep(ms);
}

void CTaskItemQuestMainObject::Draw(QVCommon::Graphics *g)
{
    // The main object never has a cell of its own.
    if (!g || (isMain && state >= kReady))
        return;
    CTaskItemQuest::Draw(g);
}

void CTaskItemQuestMainObject::DrawCount(QVCommon::Graphics *g)
{
    if (!countable || !g)
        return;
    if (!countImage) {
        CTaskItemQuest::DrawCount(g);
        return;
    }
    // Only the left part shows: a revealed width of 40.7 lets 40 columns through.
    g->SetClipRect(cellRect.x, cellRect.y, QVCommon::TruncateToInt(revealedWidth), cellRect.height);
    g->SetColorizeImages(true);
    const bool fading = state == kFading;
    g->SetColor({255, 255, 255, fading ? remaining * 255 / kFadeTime : 255});
    DrawPicture(g, countImage, static_cast<float>(cellX), static_cast<float>(cellY),
                fading ? cellScale : cellScale * 0.97f);
    // Colorizing and clip are reset before the sparkles, which would otherwise be cut off at the
    // revealed width.
    g->SetColorizeImages(false);
    g->ClearClipRect();
    DrawFlights(g);
}

void CTaskItemQuestMainObject::DrawFlights(QVCommon::Graphics *g)
{
    for (int i = 0; i <= currentFlight && i < static_cast<int>(flights.size()); ++i)
        flights[static_cast<size_t>(i)]->Draw(g, static_cast<float>(alpha) / 255.0f);
}

void CTaskItemQuestMainObject::DrawMainFlight(QVCommon::Graphics *g, CTaskItemQuestObject &record)
{
    CObjectState *current = record.GetCurrentState();
    QVCommon::CSpriteImage *image = current ? current->GetImage() : nullptr;
    const int elapsed = record.duration - record.remaining;
    const float ox = static_cast<float>(record.screenX), oy = static_cast<float>(record.screenY);
    if (elapsed < kPulseTime) {
        // One sine wave over kPulseTime: the factor starts at 0.9, peaks at 1.1 after a quarter,
        // falls to 0.7 after three quarters and ends at 0.9.
        const float pulse = 0.9f + 0.2f * std::sin(kTwoPi * static_cast<float>(elapsed) / kPulseTime);
        DrawPicture(g, image, ox, oy, cellScale * pulse);
        return;
    }
    // The remaining time is a straight line to the fixed target: halfway, an object from (100,
    // 200) is at (380, 460). A duration no longer than the pulse leaves c at 0 instead of dividing
    // by zero.
    const int span = record.duration - kPulseTime;
    const float c = span > 0 ? static_cast<float>(elapsed - kPulseTime) / static_cast<float>(span) : 0.0f;
    DrawPicture(g, image, std::trunc(ox * (1.0f - c) + kMainTargetX * c),
                std::trunc(oy * (1.0f - c) + kMainTargetY * c), cellScale);
}

void CTaskItemQuestMainObject::DrawPieceFlight(QVCommon::Graphics *g)
{
    for (size_t i = 0; i < objects.size(); ++i) {
        CTaskItemQuestObject &record = *objects[i];
        CObjectState *current = record.GetCurrentState();
        QVCommon::CSpriteImage *image = current ? current->GetImage() : nullptr;
        // A null image also covers a null current state, so the bounds call below has a state to
        // work on.
        if (!record.found || record.remaining <= 0 || !image)
            continue;
        float cx = 0, cy = 0, ex = 0, ey = 0;
        current->GetScreenBounds(cx, cy, ex, ey, true);
        const int fade = i < objectFades.size() ? objectFades[i] : 0;
        g->SetColorizeImages(true);
        g->SetColor({255, 255, 255, fade * 255 / kObjectFade});
        image->DrawF(g, cx - ex, cy - ey, QVCommon::Rect(0, 0, image->GetWidth(), image->GetHeight()));
        g->SetColorizeImages(false);
    }
    DrawFlights(g);
}

void CTaskItemQuestMainObject::DrawFlight(QVCommon::Graphics *g)
{
    if (state != kFlyingIn || !g)
        return;
    if (!isMain) {
        DrawPieceFlight(g);
        return;
    }
    for (const auto &record : objects) {
        if (record->found && record->remaining > 0)
            DrawMainFlight(g, *record);
    }
}

void CTaskItemQuestMainObject::Save(QVCommon::CDataContainer *node)
{
    if (!node || !m_changed)
        return;
    CTaskItemQuest::Save(node);
    // Beside the state and the objects the base just wrote.
    QVCommon::CDataContainer *own = node->AddContainer(GetName());
    own->SetInt(L"Rect", QVCommon::TruncateToInt(revealedWidth));
    own->SetInt(L"MeshCurrent", currentFlight);
    const int n = std::max(1, static_cast<int>(objects.size()));
    // With a cell 90 wide and two objects, one missing gives 90 - 45 = 45 and none missing gives
    // 90. This is the width the reveal is heading for, while "Rect" is the width reached so far.
    own->SetInt(L"HalfRect", cellW == 0 ? m_loadedHalfRect
                                        : QVCommon::TruncateToInt(static_cast<float>(cellW) -
                                                                  static_cast<float>(GetMissingCount() * cellW) /
                                                                      static_cast<float>(n)));
}

void CTaskItemQuestMainObject::Load(QVCommon::CDataContainer *node)
{
    // The base goes first, because the found flags counted below come from its data.
    CTaskItemQuest::Load(node);
    QVCommon::CDataContainer *own = node ? node->GetContainer(GetName()) : nullptr;
    if (!own)
        return;
    // A flight index beyond the objects' would point at no flight.
    currentFlight = std::clamp(own->GetInt(L"MeshCurrent", 0), -1, static_cast<int>(kMaxObjects) - 1);
    revealedWidth = static_cast<float>(std::max(0, own->GetInt(L"Rect", 0)));
    m_loadedHalfRect = std::max(0, own->GetInt(L"HalfRect", 0));
    const auto found = std::count_if(objects.begin(), objects.end(), [](const auto &record) { return record->found; });
    // A reveal interrupted by the save is completed at once: "Rect" 20 with "HalfRect" 45 loads as
    // 45. One found object gets the same treatment even if its reveal had not begun.
    if (revealedWidth > 0.0f || found == 1)
        revealedWidth = static_cast<float>(m_loadedHalfRect);
}

} // namespace QVGame
