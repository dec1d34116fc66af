// The scene loader's readers of trajectories with their key points, and of
// task lists with their items.
#include "framework/common/app/framework_globals.h"
#include "framework/common/util/text_forms.h"
#include "framework/common/xml/CTextLibrary.h"
#include "framework/game/play/tasks/CTaskClue.h"
#include "framework/game/play/tasks/CTaskItemClue.h"
#include "framework/game/play/tasks/CTaskItemQuest.h"
#include "framework/game/play/tasks/CTaskQuest.h"
#include "framework/game/scene/CEntryAllocator.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneLoader.h"
#include "framework/game/scene/CTrajectory.h"
#include "framework/game/scene/scene_vocabulary.h"
#include "framework/game/scene/xml_elements.h"

namespace QVGame {

using QVCommon::XmlNode;

namespace {

struct ChannelAttribute {
    const wchar_t *name;
    int channel;
};

// Links each attribute of a trajectory point to the channel it drives. A new plain number channel
// needs only a row here; ClipRect is handled apart because one attribute fills four channels.
constexpr ChannelAttribute kChannelAttributes[] = {
    {L"X", kChannelX},         {L"Y", kChannelY},         {L"CR", kChannelRed},
    {L"CG", kChannelGreen},    {L"CB", kChannelBlue},     {L"CA", kChannelAlpha},
    {L"Angle", kChannelAngle}, {L"ScaleX", kChannelScaleX}, {L"ScaleY", kChannelScaleY},
};

std::wstring DisplayText(const XmlNode *element)
{
    // DisplayName holds a key into the text library. When no library is present the key itself
    // becomes the text.
    const std::wstring key = ReadTextAttribute(element, L"DisplayName");
    const QVCommon::CTextLibrary *texts = QVCommon::GetTextLibrary();
    return texts ? texts->GetText(key) : key;
}

} // namespace

void CSceneLoader::ReadTrajectories(const XmlNode *element, CScene *scene)
{
    ForEachChildElement(element, [&](const XmlNode *child) { ReadTrajectory(child, scene); });
}

void CSceneLoader::ReadTrajectory(const XmlNode *element, CScene *scene)
{
    auto *trajectory = m_allocator->Add(
        new CTrajectory(ResolveEntryName(scene, ElementName(element), 1), scene, m_allocator->GetDatabase()));
    scene->AddTrajectory(trajectory);
    ForEachChildElement(element, [&](const XmlNode *child) {
        if (!ElementIs(child, L"TrajectoryPoints"))
            return;
        ReadTrajectoryPoints(child, trajectory);
        // Finish must follow the points, since it closes a trajectory that already has them. Both
        // flags are read from the trajectory's own element, not from TrajectoryPoints.
        trajectory->Finish(ReadBoolAttribute(element, L"Relative", false),
                           ReadBoolAttribute(element, L"AutoRotate", false));
    });
}

void CSceneLoader::ReadTrajectoryPoints(const XmlNode *element, CTrajectory *trajectory)
{
    ForEachChildElement(element, [&](const XmlNode *child) { ReadTrajectoryPoint(child, trajectory); });
}

void CSceneLoader::ReadTrajectoryPoint(const XmlNode *element, CTrajectory *trajectory)
{
    const int time = ReadIntAttribute(element, L"Time", 0);
    // Only the attributes present add a point, so every channel has its own set of key times.
    // Time="500" X="10" CA="0" adds one point to X and one to alpha, both at 500, and leaves the
    // other channels alone.
    for (const ChannelAttribute &attribute : kChannelAttributes) {
        if (HasAttribute(element, attribute.name))
            trajectory->AddPoint(ReadRealAttribute(element, attribute.name, 0.0), attribute.channel, time);
    }
    if (!HasAttribute(element, L"ClipRect"))
        return;
    const QVCommon::Rect clip = QVCommon::StringToRect(ReadTextAttribute(element, L"ClipRect"));
    const int values[] = {clip.x, clip.y, clip.width, clip.height};
    for (int i = 0; i < 4; ++i) {
        // Parts of the rectangle that are unset add no point, so a clip can animate some of its
        // sides only. The sum needs the four clip channels to be consecutive and in the order x,
        // y, width, height: i = 2 is the width.
        if (values[i] != kUnsetValue)
            trajectory->AddPoint(values[i], kChannelClipX + i, time);
    }
}

void CSceneLoader::ReadTasks(const XmlNode *element, CScene *scene)
{
    ForEachChildElement(element, [&](const XmlNode *child) {
        if (IsIncluded(child))
            ReadTask(child, scene);
    });
}

void CSceneLoader::ReadTask(const XmlNode *element, CScene *scene)
{
    const std::wstring path = ResolveEntryName(scene, ElementName(element), 1);
    const std::wstring type = ReadTextAttribute(element, L"TaskType");
    CTaskBase *task = nullptr;
    // A task without TaskType is a clue task. Any type other than clue and quest is offered to the
    // custom entries, and the task is skipped if they return no CTaskBase.
    if (type.empty() || type == L"clue")
        task = m_allocator->NewTaskClue(path, scene);
    else if (type == L"quest")
        task = m_allocator->NewTaskQuest(path, scene);
    else
        task = dynamic_cast<CTaskBase *>(CreateCustomEntry(path, scene, 8, type));
    if (!task)
        return;
    scene->AddTask(task);
    task->LoadFromXml(element);
    // ReadTaskItem passes this on when it creates custom items, so it has to be set before the
    // items are read. It holds the type of the task read last.
    m_taskType = type;
    ForEachChildElement(element, [&](const XmlNode *child) {
        if (!ElementIs(child, L"TaskItems"))
            return;
        ReadTaskItems(child, task);
        // The settings are loaded after the items, so the task already has its full list at that
        // point. A task without TaskItems doesn't reach this call.
        task->LoadSettings();
    });
}

void CSceneLoader::ReadTaskItems(const XmlNode *element, CTaskBase *task)
{
    ForEachChildElement(element, [&](const XmlNode *child) { ReadTaskItem(child, task); });
}

void CSceneLoader::ReadTaskItem(const XmlNode *element, CTaskBase *task)
{
    const std::wstring name = ElementName(element);
    // Each child element names one object of the item, relative to the task's scene.
    const auto forEachObject = [&](auto add) {
        ForEachChildElement(element, [&](const XmlNode *child) { add(child, ResolveEntryName(task, ElementName(child), 1)); });
    };
    if (task->itemKind == CTaskBase::kClueItems) {
        CTaskItemClue *clue = m_allocator->NewTaskItemClue(name, task);
        clue->SetDisplayName(DisplayText(element));
        task->AddItem(clue);
        forEachObject([&](const XmlNode *child, const std::wstring &objectPath) {
            clue->AddObject(objectPath);
            // Every attribute of the object's element names an object that stands in for it.
            ForEachAttribute(child, [&](const std::wstring &, const std::wstring &value) {
                // The link is stored under the path of the object just added, so the object goes
                // in first. An element Key with the attribute A="KeyGlow" links KeyGlow to Key.
                clue->AddLinkedObject(objectPath, ResolveEntryName(task, value, 1));
            });
        });
    } else if (task->itemKind == CTaskBase::kQuestItems) {
        CTaskItemQuest *quest = m_allocator->NewTaskItemQuest(name, task);
        quest->SetDisplayName(DisplayText(element));
        // A quest item can be used unless the script says otherwise, and it is countable only on
        // request.
        quest->SetUsable(ReadBoolAttribute(element, L"Usable", true));
        quest->SetCountable(ReadBoolAttribute(element, L"Countable", false));
        task->AddItem(quest);
        // Attributes on the object elements are ignored here; only clue items have linked objects.
        forEachObject([&](const XmlNode *, const std::wstring &objectPath) { quest->AddObject(objectPath); });
    } else if (auto *item = dynamic_cast<CTaskItemBase *>(CreateCustomEntry(name, task, 9, m_taskType))) {
        // Items of the game's own task types read their element themselves.
        item->LoadFromXml(element);
        // The item is added once it has read its element, so the task receives it complete. If no
        // CTaskItemBase is created, the element is skipped.
        task->AddItem(item);
    }
}

} // namespace QVGame
