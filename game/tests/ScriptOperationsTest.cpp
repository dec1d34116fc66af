// The game's script operations on the sample's barn: each word with enough
// and with too few arguments, the messages they send through the play
// screen, the achievement events, the collected object hidden at once, and
// (in the application, for its stage) the bonus close-up opened.
#include "framework/common/ui/Stage.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/logic/CAction.h"
#include "framework/game/logic/CVariable.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/CAchievementManagerBase.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/CScene.h"
#include "game/extras/CSearchBonusItemDialog.h"
#include "game/logic/COperationCustom.h"
#include "game/play/map/CMapScene.h"
#include "game/play/map/MapDialog.h"
#include "framework/game/tests/RecordingSdkManager.h"
#include "game/tests/GameAppFixture.h"
#include "game/tests/InGameFixture.h"

#include <initializer_list>

using namespace QVGame;

namespace {

// Each test gets its own container, already in the barn scene, and builds loose operations through
// Operation(). It then reads the result from two separate records: the service trace for messages
// and sounds, and sdk for achievement events. Clearing the trace does not reset the event counts.
class ScriptOperations : public gametest::InGameFixture {
protected:
    ScriptOperations()
    {
        container = std::make_unique<CGameContainer>(L"ChapterSE", 1);
        barn = container->ChangeScene(L"S_1_BARN", nullptr, nullptr, nullptr);
        // Entering the scene may leave trace entries of its own; the counts in the tests start
        // after it.
        GetServiceTrace().Clear();
    }
    // The container goes first, while sdk, the operations and their arguments still exist.
    ~ScriptOperations() override { container.reset(); }

    // An operation of the owl's action with these arguments.
    Game::COperationCustom &Operation(std::initializer_list<const wchar_t *> arguments, CEntryBase *parent = nullptr)
    {
        // Without a parent the operation hangs on an object's action; a test passes its own parent
        // to see what an action placed elsewhere changes.
        if (!parent)
            parent = barn->FindObject(L"owl_for_achiev")->FindAction(L"collect");
        // The operation knows its parent but is not added to that action, so only a direct call in
        // the test runs it.
        auto operation = std::make_unique<Game::COperationCustom>(L"op", parent, barn->GetDatabase());
        for (const wchar_t *text : arguments) {
            auto variable = std::make_unique<CVariable>(L"arg", operation.get(), barn->GetDatabase());
            variable->textValue = text;
            // Text that is no number gives 0, and parsing stops at the first other character:
            // "lock" becomes 0, "2" becomes 2 and "100,600,400,150" becomes 100.
            variable->intValue = std::wcstol(text, nullptr, 10);
            // The operation gets a bare pointer; m_arguments owns the variable and has to keep it
            // for as long as the operation may run.
            operation->AddArgument(variable.get());
            m_arguments.push_back(std::move(variable));
        }
        m_operations.push_back(std::move(operation));
        // The reference stays valid when later calls grow the vector, because only the owning
        // pointers move, not the operations.
        return *m_operations.back();
    }
    // The message is matched from its first number on. Expected texts include the closing bracket,
    // so a message with a longer last part does not pass for a shorter one.
    int Sent(const std::wstring &message) { return GetServiceTrace().Count(L"Container.SendMessage(" + message); }
    // Events reach the achievement manager, which reports each to the platforms.
    size_t Events(int code) { return sdk.CountOf(kReportedPlatform, code); }

    // One event is reported to several platforms; counting a single one makes each event count
    // once.
    static constexpr int kReportedPlatform = 2;
    RecordingSdkManager sdk;

    std::unique_ptr<CGameContainer> container;
    CScene *barn = nullptr;
    // Declared before m_operations and so destroyed after it: no operation outlives the arguments
    // it points to.
    std::vector<std::unique_ptr<CVariable>> m_arguments;
    std::vector<std::unique_ptr<Game::COperationCustom>> m_operations;
};

} // namespace

// Every row runs a fresh operation twice, and only the second call, with the last flag set, may
// send. A missing argument does not always silence a word: "lock_scene" without a scene still
// sends, with an empty name, while "panel" without its number sends nothing. Words are
// case-sensitive, as the "changemap" row shows.
TEST_F(ScriptOperations, EveryWordSendsItsMessageOnlyWithEnoughArguments)
{
    const struct {
        // The list does not own its words' array; the array lives as long as cases, so a row has
        // to be read in place and not copied out to outlive it.
        std::initializer_list<const wchar_t *> arguments;
        const wchar_t *message; // empty: nothing is sent
    } cases[] = {
        {{L"ChangeMap", L"lock"}, L"8, 2, 0, 0, )"},
        {{L"ChangeMap", L"unlock"}, L"8, 2, 0, 1, )"},
        {{L"ChangeMap", L"lock_scene", L"S_2_STREET"}, L"8, 4, 2, 0, S_2_STREET)"},
        {{L"ChangeMap", L"unlock_scene", L"S_2_STREET"}, L"8, 4, 2, 1, S_2_STREET)"},
        {{L"ChangeMap", L"lock_scene"}, L"8, 4, 2, 0, )"},
        {{L"ChangeMap"}, L""},
        {{L"ChangeMap", L"open"}, L""},
        {{L"ChangeHud", L"panel", L"1"}, L"8, 2, 4, 1, )"},
        {{L"ChangeHud", L"panel_rect", L"0", L"100,600,400,150"}, L"8, 2, 4, 0, 100,600,400,150)"},
        {{L"ChangeHud", L"panel"}, L""},
        {{L"Goal", L"add", L"TXT_GOAL_1"}, L"8, 2, 10, 0, TXT_GOAL_1,)"},
        {{L"Goal", L"add", L"TXT_GOAL_1", L"TXT_SUB"}, L"8, 2, 10, 0, TXT_GOAL_1,TXT_SUB)"},
        {{L"Goal", L"complete", L"TXT_GOAL_1"}, L"8, 2, 11, 0, TXT_GOAL_1,)"},
        {{L"Goal", L"remove", L"TXT_GOAL_1"}, L""},
        {{L"Goal", L"add"}, L""},
        {{L"GotoBonusItem"}, L""},
        {{L"changemap", L"lock"}, L""},
        {{}, L""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QVCommon::WStringToString(c.message));
        // Several rows could otherwise be satisfied by a message left from the row before.
        GetServiceTrace().Clear();
        Game::COperationCustom &operation = Operation(c.arguments);
        operation.ExecuteCustomCode(0, true, false);
        EXPECT_EQ(GetServiceTrace().Count(L"Container.SendMessage("), 0);
        operation.ExecuteCustomCode(0, true, true);
        if (*c.message)
            EXPECT_EQ(Sent(c.message), 1);
        else
            EXPECT_EQ(GetServiceTrace().Count(L"Container.SendMessage("), 0);
    }
}

TEST_F(ScriptOperations, ATimedOperationActsOnceAtItsEnd)
{
    Game::COperationCustom &operation = Operation({L"ChangeMap", L"unlock"});
    operation.SelectHandler(38);
    operation.duration = 100;
    operation.Start();
    // Ten updates of 20 make 200, twice the duration of 100, so an operation that acted again
    // after its end would push the count above 1.
    for (int t = 0; t < 200; t += 20)
        operation.Update(20);
    EXPECT_EQ(Sent(L"8, 2, 0, 1, )"), 1);
}

TEST_F(ScriptOperations, OwlCollectHidesTheOwlAndClearsItsRingOnTheMap)
{
    auto *map = dynamic_cast<Game::MapDialog *>(container->GetMapDialog());
    ASSERT_NE(map, nullptr);
    // The marker has to show the owl beforehand, or its absence at the end would prove nothing.
    map->OnSceneEntered(L"S_1_BARN");
    ASSERT_TRUE(map->FindMarker(L"S_1_BARN")->owl);
    CObject *owl = barn->FindObject(L"owl_for_achiev");
    Operation({L"Owl", L"collect"}).ExecuteCustomCode(0, true, true);
    EXPECT_EQ(Events(Game::kEventOwlFound), 1u);
    EXPECT_FALSE(owl->GetCurrentState()->IsEnabled());
    // Alpha starts at 255 so that the 0 expected below can only come from GetColor.
    int r = 0, g = 0, b = 0, a = 255;
    owl->GetCurrentState()->GetColor(r, g, b, a);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(GetServiceTrace().Count(L"Sound.PlaySound(global_collectible"), 1);
    EXPECT_EQ(Sent(L"8, 4, 1, 0, S_1_BARN)"), 1);
    EXPECT_FALSE(map->FindMarker(L"S_1_BARN")->owl);

    // Another word posts nothing; an action of the scene itself posts the
    // event and stops.
    Operation({L"Owl", L"find"}).ExecuteCustomCode(0, true, true);
    // Event counts run on through the test: still 1 means that "find" added none, and 2 further
    // down means that the scene's action added one.
    EXPECT_EQ(Events(Game::kEventOwlFound), 1u);
    // Its parent is the scene itself, not an object in it, so there is no object to hide.
    CAction sceneAction(L"S_1_BARN.intro", barn, barn->GetDatabase());
    GetServiceTrace().Clear();
    Operation({L"Owl", L"collect"}, &sceneAction).ExecuteCustomCode(0, true, true);
    EXPECT_EQ(Events(Game::kEventOwlFound), 2u);
    EXPECT_EQ(GetServiceTrace().Count(L"Container.SendMessage("), 0);
}

// Three arguments are needed before anything happens. With them the event is posted even for
// "pick", but only "collect" also sends the message, which carries the figure's number.
TEST_F(ScriptOperations, FigureCollectPostsItsEventFirstWhateverTheWord)
{
    Operation({L"CollectibleFigure", L"pick", L"2"}).ExecuteCustomCode(0, true, true);
    EXPECT_EQ(Events(Game::kEventFigureFound), 1u);
    EXPECT_EQ(GetServiceTrace().Count(L"Container.SendMessage("), 0);
    Operation({L"CollectibleFigure", L"collect"}).ExecuteCustomCode(0, true, true);
    EXPECT_EQ(Events(Game::kEventFigureFound), 1u);
    Operation({L"CollectibleFigure", L"collect", L"2"}).ExecuteCustomCode(0, true, true);
    EXPECT_EQ(Events(Game::kEventFigureFound), 2u);
    EXPECT_EQ(Sent(L"8, 15, 0, 2, )"), 1);
}

namespace {

// The application's own, for the operations that open a screen on its stage.
class ScriptOperationsOnStage : public gametest::GameAppFixture {};

} // namespace

// The owl's close-up opens over the play screen when the operation ends, for
// the play screen of the scene the operation belongs to.
TEST_F(ScriptOperationsOnStage, GotoBonusItemOpensTheOwlsCloseUpAtItsEnd)
{
    auto app = Start();
    auto container = std::make_unique<CGameContainer>(L"ChapterSE", 1);
    CScene *barn = container->ChangeScene(L"S_1_BARN", nullptr, nullptr, nullptr);
    ASSERT_NE(barn, nullptr);
    // Declared before the operation, which holds bare pointers to these variables, so that they
    // outlive it.
    std::vector<std::unique_ptr<CVariable>> arguments;
    auto operation = std::make_unique<Game::COperationCustom>(
        L"op", barn->FindObject(L"owl_for_achiev")->FindAction(L"collect"), barn->GetDatabase());
    for (const wchar_t *text : {L"GotoBonusItem", L"S_1_BARN"}) {
        arguments.push_back(std::make_unique<CVariable>(L"arg", operation.get(), barn->GetDatabase()));
        arguments.back()->textValue = text;
        operation->AddArgument(arguments.back().get());
    }
    operation->ExecuteCustomCode(0, true, false);
    EXPECT_FALSE(Stage().HasActor(L"SearchBonusItem"));
    // The second flag is false here and true in the call before, so it is the last flag that opens
    // the close-up.
    operation->ExecuteCustomCode(0, false, true);
    EXPECT_EQ(Stage().GetTopName(), L"SearchBonusItem");
    auto *closeUp = dynamic_cast<Game::CSearchBonusItemDialog *>(Stage().FindActorWidget(L"SearchBonusItem"));
    ASSERT_NE(closeUp, nullptr);
    EXPECT_EQ(closeUp->GetGameContainer(), container.get());
    EXPECT_EQ(closeUp->GetBonusName(), L"S_1_BARN");
    EXPECT_EQ(closeUp->GetBonusKind(), Game::CSearchBonusItemDialog::kOwl);
    // The script names only the scene; the object's path comes from the action the operation hangs
    // on.
    EXPECT_EQ(closeUp->GetObjectPath(), L"S_1_BARN.owl_for_achiev");
    // The close-up refers to the container and the operation to an action and database inside it,
    // so both go before the container does.
    Stage().PopActor(L"SearchBonusItem", 0, 0);
    operation.reset();
    container.reset();
    app->Run();
}
