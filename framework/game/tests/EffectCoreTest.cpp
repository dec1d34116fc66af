// The effect base, the kind table, the factory through the scene loader, and
// the effect manager with its nodes.
#include "engine/tests/LogCapture.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/game/effects/CEffectLogicBaseForScene.h"
#include "framework/game/effects/CEffectManager.h"
#include "framework/game/effects/effect_kinds.h"
#include "framework/game/tests/SceneWorld.h"

#include <gtest/gtest.h>

using namespace QVGame;

namespace {

// An effect that counts what the manager asks of it.
template <typename Base> class CountingEffectOf : public Base {
public:
    // Forwards to whichever base is given. The same counters are needed on both bases because the
    // manager accepts scene effects only from the scene effect class.
    CountingEffectOf(const std::wstring &name, CEntryBase *parent, CSceneDatabase *database)
        : Base(name, parent, database)
    {
    }
    // The base runs first, so its clock and delay still advance in a counted effect.
    void Update(int ms) override
    {
        Base::Update(ms);
        ++updates;
    }
    // Only counts: the base's Restart is not called, so elapsed time is left as it was.
    void Restart() override { ++restarts; }
    // Reports the flag that a test sets by hand, which lets it decide the exact tick on which an
    // effect ends.
    bool IsFinished() override { return finished; }
    void MouseMove(int, int) override { ++moves; }

    int updates = 0;
    int restarts = 0;
    int moves = 0;
    bool finished = false;
};
using CountingEffect = CountingEffectOf<CEffectLogicBase>;
using CountingSceneEffect = CountingEffectOf<CEffectLogicBaseForScene>;

// A game description whose information names "AutoGlint" with the text given
// ("" for none).
std::unique_ptr<CGameDescription> WithAutoGlint(const DataFolder &folder, const std::string &value)
{
    // An empty value leaves the attribute out, so "" tests a missing AutoGlint and not an empty
    // one.
    const std::string game = value.empty() ? "<Game/>" : "<Game AutoGlint=\"" + value + "\"/>";
    folder.writeText("game_info.xml", "<!-- QVL_XML_DATA_V2 -->\n<Info>" + game + "</Info>");
    return std::make_unique<CGameDescription>(L"", L"game_info.xml");
}

// Fixture with a scene whose effects only count calls. There is no SetUp: a test calls MakeWorld
// first, with the AutoGlint value it needs, and only then EffectOn, which uses the world and scene
// made there.
class EffectManagerTest : public ::testing::Test {
protected:
    void MakeWorld(const std::string &autoGlint)
    {
        world = std::make_unique<SceneWorld>(WithAutoGlint(folder, autoGlint));
        scene = world->TopScene(L"S");
    }
    // An object with a shown state and a spare state, and an effect of the kind on the shown one.
    template <typename Effect = CountingEffect>
    Effect *EffectOn(const std::wstring &objectName, int kind, int mode = CEffectLogicBase::kObjectEffect)
    {
        // The object's first state is the one showing. The spare one gives a test something to
        // change to, so that the effect's own state stops being current.
        CObject *object = world->Object(scene, objectName);
        CObjectState *state = world->State(object, L"shown");
        world->State(object, L"spare");
        // The new effect is handed to the world's allocator, so tests keep a plain pointer and do
        // not delete it.
        auto *effect = world->allocator()->Add(new Effect(L"effect", state, world->db()));
        effect->kind = kind;
        // The mode is written only when it differs from the default. A scene effect made without a
        // mode argument thus keeps the mode its own class gave it; writing the default here would
        // turn it into an object effect.
        if (mode != CEffectLogicBase::kObjectEffect)
            effect->mode = mode;
        state->AddEffect(effect);
        return effect;
    }

    // Members are destroyed in reverse order, so the world goes before the folder its files came
    // from.
    DataFolder folder;
    std::unique_ptr<SceneWorld> world;
    CScene *scene = nullptr;
};

} // namespace

TEST(EffectKinds, NamesCompareExactly)
{
    // OscillationEnd must not be taken for its prefix Oscillation, nor Glints for Glint, and a
    // different first letter is enough to miss. Unknown and empty names give -1.
    const struct {
        const wchar_t *name;
        int kind;
    } cases[] = {{L"Leafs", 0},  {L"Particles", 23},  {L"Oscillation", 3}, {L"OscillationEnd", 4},
                 {L"leafs", -1}, {L"Glints", -1},     {L"", -1},           {L"Glint", 1}};
    for (const auto &c : cases)
        EXPECT_EQ(GetEffectKind(c.name), c.kind) << std::wstring(c.name).size();
}

TEST(EffectBase, RunStatesAndDelay)
{
    SceneWorld world;
    CEffectLogicBase effect(L"e", nullptr, world.db());
    EXPECT_EQ(effect.ownerState, nullptr);
    EXPECT_FALSE(effect.IsOwnerStateCurrent());
    effect.delay = 20;
    // 30 ms against a delay of 20 would leave -10. Elapsed still counts the full 30 ms, so the
    // delay does not hold the base's clock back.
    effect.Update(30);
    EXPECT_EQ(effect.delay, 0); // never below 0
    EXPECT_EQ(effect.elapsed, 30);
    effect.Pause();
    // Set after the first pause, so that a second one that touched the delay would be noticed.
    effect.delay = 50;
    effect.Pause(); // a second pause changes nothing, not even the delay
    EXPECT_EQ(effect.delay, 50);
    effect.Update(10);
    EXPECT_EQ(effect.elapsed, 30); // no time runs while paused; the delay does
    EXPECT_EQ(effect.delay, 40);
    // Resuming ends what is left of the delay, 40 here, at once.
    effect.Resume();
    EXPECT_EQ(effect.runState, CEffectLogicBase::kRunning);
    EXPECT_EQ(effect.delay, 0);
    // A delay other than 0 shows that resuming a running effect returns early instead of clearing
    // it again.
    effect.delay = 5;
    effect.Resume(); // already running
    EXPECT_EQ(effect.delay, 5);
    effect.Restart();
    EXPECT_EQ(effect.elapsed, 0);
    EXPECT_EQ(effect.runState, CEffectLogicBase::kRunning);
}

TEST(EffectBase, FindParentObjectSkipsTheStartingEntry)
{
    SceneWorld world;
    CScene *scene = world.TopScene(L"S");
    CObject *outer = world.Object(scene, L"outer");
    CObject *inner = world.Child(outer, L"inner");
    CObjectState *state = world.State(inner, L"s");
    // The search starts at the parent of the entry given: an object yields the object around it, a
    // state yields the object it belongs to. The outer object has only the scene above it, hence
    // null.
    EXPECT_EQ(FindParentObject(inner), outer);
    EXPECT_EQ(FindParentObject(outer), nullptr);
    EXPECT_EQ(FindParentObject(state), inner);
    EXPECT_EQ(FindParentObject(nullptr), nullptr);
}

TEST(EffectFactory, LoaderMakesEffectsWithTypedArguments)
{
    DataFolder folder;
    // Two files are needed: the description names the scene and its file, and that file holds the
    // objects, states and effects.
    folder.writeText("game_desc.xml", R"(<Game><Scene Name="S_1" File="s1.xml"/></Game>)");
    folder.writeText("s1.xml", R"(<Scenes><S_1><Objects><lamp><States><lit Enabled="1">
      <Effects>
        <Glare Settings="set" a="12" b="-3" c="0x1F" d="12px" e="-" f=""/>
        <Glints a="1"/>
        <Leafs a="effects/x.xml"/>
      </Effects></lit></States></lamp></Objects></S_1></Scenes>)");
    // Capturing starts before the world is built, since the message about the unknown kind is
    // written while effects are created.
    LogCapture log;
    SceneWorld world(std::make_unique<CGameDescription>(L"game_desc.xml", L""));
    CScene *scene = world.db()->GetScene(L"S_1");
    ASSERT_NE(scene, nullptr);
    const CObjectState *lit = scene->FindObject(L"lamp")->GetCurrentState();
    ASSERT_EQ(lit->GetEffects().size(), 1u); // unknown and not yet built kinds make nothing
    const CEffectLogicBase *glare = lit->GetEffects()[0];
    EXPECT_EQ(glare->kind, kEffectGlare);
    EXPECT_EQ(glare->settings, L"set");
    EXPECT_EQ(glare->GetName(), L"Glare");
    EXPECT_EQ(glare->ownerState, lit);
    // The text decides the type, and all of it must read as a number: "-3" and "0x1F" (1 * 16 + 15
    // = 31) become integers, while "12px", a lone "-" and "" stay text with the number 0. Integers
    // keep no text.
    const struct {
        int type;
        int number;
        const wchar_t *text;
    } expected[] = {{CVariable::kTypeInt, 12, L""},     {CVariable::kTypeInt, -3, L""},
                    {CVariable::kTypeInt, 31, L""},     {CVariable::kTypeText, 0, L"12px"},
                    {CVariable::kTypeText, 0, L"-"},    {CVariable::kTypeText, 0, L""}};
    // Glare has seven attributes but six arguments: Settings goes to its own field. The others
    // keep their order.
    ASSERT_EQ(glare->arguments.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(glare->arguments[i]->type, expected[i].type) << i;
        EXPECT_EQ(glare->arguments[i]->intValue, expected[i].number) << i;
        EXPECT_EQ(glare->arguments[i]->textValue, expected[i].text) << i;
    }
    EXPECT_EQ(scene->GetEffectManager()->GetNode(kEffectGlare)->effects.size(), 1u);
    EXPECT_TRUE(log.contains("[CreateEffect] No effect of the kind \"Glints\"; the scene shows it without."));
}

TEST_F(EffectManagerTest, GlintsRunInSequenceOnlyWhenAutoGlintIsNotOne)
{
    // Only "0" asks for a sequence; a missing attribute behaves like "1".
    const struct {
        const char *autoGlint;
        bool sequence;
    } cases[] = {{"0", true}, {"1", false}, {"", false}};
    for (const auto &c : cases) {
        MakeWorld(c.autoGlint);
        CountingEffect *glints[3] = {EffectOn(L"a", kEffectGlint), EffectOn(L"b", kEffectGlint),
                                     EffectOn(L"c", kEffectGlint)};
        CEffectManager *manager = scene->GetEffectManager();
        // The cast gives null for a plain node, so this tells which class of node was made for the
        // kind.
        EXPECT_EQ(dynamic_cast<CEffectManagerNodeSequence *>(manager->GetNode(kEffectGlint)) != nullptr, c.sequence);
        manager->Update(20);
        manager->Update(20);
        if (c.sequence) {
            // One at a time; a finished one hands over on the next tick.
            EXPECT_EQ(glints[0]->updates, 2);
            EXPECT_EQ(glints[1]->updates, 0);
            // The third tick still updates the first glint, making 3, and finds it finished; the
            // fourth is the first to reach the second glint. The handover therefore costs no extra
            // tick but never updates two glints in one.
            glints[0]->finished = true;
            manager->Update(20);
            manager->Update(20);
            EXPECT_EQ(glints[0]->updates, 3);
            EXPECT_EQ(glints[1]->updates, 1);
            manager->MouseMove(1, 1);
            // The sum is compared because one glint alone may get the move, in contrast to a plain
            // node.
            EXPECT_EQ(glints[1]->moves + glints[0]->moves + glints[2]->moves, 1);
        } else {
            for (CountingEffect *glint : glints)
                EXPECT_EQ(glint->updates, 2) << c.autoGlint;
        }
        world.reset();
    }
}

TEST_F(EffectManagerTest, SequenceRewindsEffectsWhoseStatesDoNotShow)
{
    MakeWorld("0");
    std::vector<CountingEffect *> glints;
    for (const wchar_t *name : {L"a", L"b", L"c"}) {
        glints.push_back(EffectOn(name, kEffectGlint));
        // Hiding the owner states leaves the sequence with nothing it may run.
        glints.back()->ownerState->SetVisible(false);
    }
    auto *node = dynamic_cast<CEffectManagerNodeSequence *>(scene->GetEffectManager()->GetNode(kEffectGlint));
    ASSERT_NE(node, nullptr);
    // A single update walks past all three hidden glints and restarts them on the way, so two
    // updates give two restarts apiece.
    scene->GetEffectManager()->Update(20);
    scene->GetEffectManager()->Update(20);
    for (CountingEffect *glint : glints) {
        EXPECT_EQ(glint->updates, 0);
        EXPECT_EQ(glint->restarts, 2);
    }
    // The position is now one past the last glint, so it must not be used as an index before it
    // has been wrapped.
    EXPECT_EQ(node->current, 3); // the next call starts again at 0
}

TEST_F(EffectManagerTest, ObjectEffectsRunWhileTheirStateShowsSceneEffectsAlways)
{
    MakeWorld("");
    CountingEffect *hover = EffectOn(L"lamp", kEffectHover);
    auto *lighting = EffectOn<CountingSceneEffect>(L"sky", kEffectLighting);
    CObject *lamp = scene->FindObject(L"lamp");
    CObject *sky = scene->FindObject(L"sky");
    // Both objects leave the state that carries their effect, so any update seen below comes
    // without a showing state.
    lamp->ChangeState(L"spare", 0);
    sky->ChangeState(L"spare", 0);
    CEffectManager *manager = scene->GetEffectManager();
    // The hover effect is not in this list; it reaches the manager through the node of its kind.
    ASSERT_EQ(manager->GetSceneEffects().size(), 1u);
    manager->Update(20);
    manager->MouseMove(5, 5);
    EXPECT_EQ(hover->updates, 0);
    EXPECT_EQ(hover->moves, 1); // a plain node hands the mouse to every effect
    EXPECT_EQ(lighting->updates, 1);
    EXPECT_EQ(lighting->moves, 0); // scene effects take no mouse input
}

TEST_F(EffectManagerTest, EffectsOfUnknownKindOrModeAreDropped)
{
    MakeWorld("");
    // One kind below the range, the first one past it and one far beyond. Adding 2 keeps the
    // object names free of a minus sign, so -1 becomes o1.
    for (int kind : {-1, static_cast<int>(kEffectKindCount), 99})
        EffectOn((L"o" + std::to_wstring(kind + 2)).c_str(), kind);
    // Here the kind is valid and only the mode is unknown.
    EffectOn(L"odd", kEffectHover, 7);
    EffectOn(L"scenic", kEffectHover, CEffectLogicBase::kSceneEffect); // not a scene effect class
    CEffectManager *manager = scene->GetEffectManager();
    EXPECT_TRUE(manager->GetSceneEffects().empty());
    // Hover is among the kinds checked although two effects of it were added: a dropped effect
    // does not leave an empty node behind.
    for (int kind = 0; kind < kEffectKindCount; ++kind)
        EXPECT_EQ(manager->GetNode(kind), nullptr) << kind;
    // An update with no nodes and no scene effects has to pass quietly.
    manager->Update(20);
}
