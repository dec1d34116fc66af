/*
 * Runs the hint's clocks, decides when a scene's logic is searched for targets, and saves the
 * reload together with the cache. Update counts the reload and the running flight down side by
 * side, and a hint is ready only when the reload is at zero and the flight is idle. Entering a
 * scene or gaining an item's scene starts a search whose finds move into the cache, which answers
 * later questions about targets.
 */
#include "framework/game/play/hints/CHint.h"

#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/play/hints/CHintCache.h"
#include "framework/game/play/hints/CHintParticle.h"
#include "framework/game/scene/CEntryPath.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneDatabase.h"
#include "framework/game/scene/CSceneGraph.h"
#include "framework/game/scene/saved_value_reader.h"

#include <algorithm>
#include <climits>

namespace QVGame {

namespace {

const std::wstring kGlintImage = L"IMAGE_PARTICLE_GLINT";

} // namespace

// A new hint starts with its whole reload still to run. The cache is built before the container
// member is set, so it takes the constructor's argument.
CHint::CHint(CGameContainer *container, int reloadTime)
    : m_cache(std::make_unique<CHintCache>(container)), container(container), reloadTime(reloadTime),
      reloadRemaining(reloadTime)
{
    if (QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager())
        glint = sprites->GetImageSprite(kGlintImage, true, true);
    int width = 0, height = 0;
    GetLogicalScreenSize(width, height);
    touchPanelX = width / 2;
    m_changed = true;
}

CHint::~CHint()
{
    ClearParticles();
    if (QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager()) {
        if (QVCommon::ISprite *sprite = sprites->FindSprite(kGlintImage))
            sprite->Unload();
    }
}

void CHint::Update(int ms)
{
    ++updateCount;
    for (auto &[name, list] : stepLists)
        list.age += ms;
    // Clamped because IsReady tests for exactly zero: 100 ms left and a step of 250 give 0, not
    // -150.
    if (reloadRemaining > 0)
        reloadRemaining = std::max(0, reloadRemaining - ms);
    if (flightRemaining > 0)
        flightRemaining = std::max(0, flightRemaining - ms);
    // Comes before the particle step, so a flight whose time has run out is asked to go idle
    // before its sparkles would move again.
    if (flightRemaining == 0 && (flightState == kFlightFlying || flightState == kFlightEnding))
        SetFlightState(kFlightIdle, 0);
    if (flightState == kFlightFlying || flightState == kFlightEnding) {
        for (CHintParticle *particle : particles)
            particle->Update(ms);
    }
    m_cache->Update(ms);
}

float CHint::GetReloadFraction() const
{
    // Guards the division; otherwise 3000 of 12000 ms left gives 0.25.
    if (reloadTime == 0)
        return 1.0f;
    return static_cast<float>(reloadRemaining) / static_cast<float>(reloadTime);
}

bool CHint::IsReady() const
{
    return reloadRemaining == 0 && flightState == kFlightIdle;
}

void CHint::RestartReload()
{
    reloadRemaining = reloadTime;
}

void CHint::ClearReload()
{
    reloadRemaining = 0;
}

void CHint::SetReloadTime(int ms)
{
    reloadTime = reloadRemaining = ms;
}

void CHint::OnSceneEntered(CScene *scene)
{
    if (!IsHintSearchNeeded(scene) || m_cache->HasScene(scene->GetName()))
        return;
    HintTargetList list;
    FindHintTargets(list, scene);
    if (scene->IsSubScene()) {
        m_cache->AddZoomTarget(list, scene);
        return;
    }
    for (auto &target : list)
        m_cache->AddTarget(std::move(target));
}

void CHint::OnItemSceneAdded(CScene *scene)
{
    // Unlike scene entry, this asks neither about visits nor about routes, and adds what it finds
    // without a mask.
    if (!scene || m_cache->HasScene(scene->GetName()))
        return;
    HintTargetList list;
    FindHintTargets(list, scene);
    for (auto &target : list)
        m_cache->AddTarget(std::move(target));
}

// A visited scene is not searched, while an unvisited one whose parent is no scene always is. A
// nested scene is searched only when the graph gives no next step from its root to its path, or
// when there is no graph to ask.
bool CHint::IsHintSearchNeeded(CScene *scene) const
{
    if (!scene || scene->IsVisited())
        return false;
    if (!dynamic_cast<CScene *>(scene->GetParent()))
        return true;
    auto *root = dynamic_cast<CScene *>(scene->GetRoot());
    if (!root || root == scene)
        return false;
    CSceneDatabase *database = scene->GetDatabase();
    CSceneGraph *graph = database ? database->GetSceneGraph() : nullptr;
    if (!graph)
        return true;
    int steps = 0;
    return graph->GetNextStep(root->GetName(), std::wstring(), scene->GetPathText(), &steps).empty();
}

void CHint::FindHintTargets(HintTargetList &list, CScene *scene)
{
    HintTargetSearch(container).FindHintTargets(list, scene);
}

std::set<std::wstring> CHint::GetHintScenes()
{
    return m_cache->GetHintScenes();
}

std::map<std::wstring, CBenderPlayerTarget> CHint::GetTargetsByScene()
{
    return m_cache->GetTargetsByScene();
}

void CHint::Save(QVCommon::CDataContainer *node)
{
    QVCommon::CDataContainer *hint = node->AddContainer(L"Hint", true);
    hint->SetInt(L"Interval", reloadTime);
    if (reloadRemaining != 0)
        hint->SetInt(L"Time", reloadRemaining);
    m_cache->Save(hint);
}

void CHint::Load(QVCommon::CDataContainer *node)
{
    QVCommon::CDataContainer *hint = node ? node->GetContainer(L"Hint") : nullptr;
    if (!hint)
        return;
    SavedValueReader values(*hint, "Hint::Load");
    // Read before Time, whose upper limit it is.
    reloadTime = values.Int(L"Interval", 0, INT_MAX);
    reloadRemaining = values.Int(L"Time", 0, reloadTime);
    m_cache->Load(hint);
    m_changed = true;
}

} // namespace QVGame
