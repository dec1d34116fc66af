/*
 * Plays a parsed click list into the application, at most one command for each call of Step, by
 * injecting pointer, button and key events. Holding an item or emptying the cursor goes straight
 * to the game container instead, and the place of the skip button comes from the callback given at
 * construction. A command that cannot be played is noted as a problem and the list goes on. The
 * functions at the end search the service trace for what the minigames did.
 */
#include "testsupport/clicklist/ClickReplay.h"

#include "engine/window/KEvent.h"
#include "framework/common/app/CAppBase.h"
#include "framework/common/util/string_helpers.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/inventory/CInventory.h"
#include "framework/game/play/inventory/CInventoryCell.h"
#include "framework/game/play/inventory/CInventoryItem.h"

namespace clicklist {

namespace {

constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;

void Inject(QVCommon::CAppBase &app, int type, int x, int y, int button)
{
    QVCommon::InjectedEvent event;
    event.type = type;
    event.x = x;
    event.y = y;
    event.button = button;
    app.InjectEvent(event);
}

// A press and release with the pointer brought there first, as a hand does.
void Press(QVCommon::CAppBase &app, int x, int y, int button)
{
    Inject(app, K_EVENT_MOUSEMOVE, x, y, 0);
    Inject(app, K_EVENT_MOUSEDOWN, x, y, button);
    Inject(app, K_EVENT_MOUSEUP, x, y, button);
}

// The top item of the inventory cell of that name, or the first item of that
// name (the parts in "3_mg_eyes" are each "mg_eyes"), goes onto the cursor.
bool Hold(QVGame::CGameContainer *container, const std::wstring &name)
{
    if (!container || !container->GetInventory())
        return false;
    QVGame::CInventoryBase &panel = *container->GetInventory();
    // The name is tried as a cell first; only when that cell has no items are the single items of
    // all cells searched below.
    if (panel.GetItemCount(name) > 0) {
        // The cell's top item, as a click on the cell takes it.
        panel.TakeToCursor(name, panel.GetTopItemName(name), false);
        return true;
    }
    // Only a CInventory can be searched cell by cell, so with another kind of panel the hold fails
    // here.
    auto *inventory = dynamic_cast<QVGame::CInventory *>(&panel);
    if (!inventory)
        return false;
    for (const QVGame::CInventoryCell *cell : inventory->GetCells()) {
        for (const QVGame::CInventoryItem *item : cell->GetItems()) {
            // Either name may match, but the item is then taken by its objName out of the cell it
            // was found in.
            if (item->GetItemName() == name || item->objName == name) {
                inventory->TakeToCursor(cell->GetName(), item->objName, false);
                return true;
            }
        }
    }
    return false;
}

// Both prefixes have to match the trace's text character for character, or the helpers below find
// nothing.
const std::wstring kActionPrefix = L"Minigame.ExecuteAction(";
const std::wstring kEventPrefix = L"Minigame.PostEvent(";

} // namespace

bool ClickReplay::Step(QVCommon::CAppBase &app, QVGame::CGameContainer *container)
{
    if (m_waitLeft > 0) {
        m_waitLeft -= kTickMs;
        return true;
    }
    if (m_next >= m_commands.size())
        return false;
    // m_next moves on before the command runs, so problem messages count from 1. The number is a
    // position among the parsed commands, not a line of the text.
    const Command &command = m_commands[m_next++];
    // This call is already the first tick of the wait, so one tick comes off: "wait 30" leaves 20,
    // and two more calls bring it to 0, three ticks in all. "wait 25" leaves 15, then 5, then -5,
    // also three; "wait 0" leaves -10 and takes just this one.
    if (command.kind == Command::kWait)
        m_waitLeft = command.value - kTickMs;
    else
        Perform(command, app, container);
    return true;
}

void ClickReplay::Perform(const Command &command, QVCommon::CAppBase &app, QVGame::CGameContainer *container)
{
    switch (command.kind) {
    case Command::kClick:
        Press(app, command.x, command.y, kLeftButton);
        break;
    case Command::kRightClick:
        Press(app, command.x, command.y, kRightButton);
        break;
    case Command::kMove:
    // A drag sends the same event as a move, with no button named; the list must have pressed the
    // button with an earlier "down".
    case Command::kDrag:
        Inject(app, K_EVENT_MOUSEMOVE, command.x, command.y, 0);
        break;
    case Command::kDown:
        Inject(app, K_EVENT_MOUSEDOWN, command.x, command.y, kLeftButton);
        break;
    case Command::kUp:
        Inject(app, K_EVENT_MOUSEUP, command.x, command.y, kLeftButton);
        break;
    case Command::kKey: {
        QVCommon::InjectedEvent key;
        key.type = K_EVENT_KEYDOWN;
        key.keyCode = command.value;
        app.InjectEvent(key);
        key.type = K_EVENT_KEYUP;
        app.InjectEvent(key);
        break;
    }
    case Command::kKeyDown:
    case Command::kKeyUp: {
        QVCommon::InjectedEvent key;
        key.type = command.kind == Command::kKeyDown ? K_EVENT_KEYDOWN : K_EVENT_KEYUP;
        key.keyCode = command.value;
        app.InjectEvent(key);
        break;
    }
    case Command::kHold:
        // Without a container even the empty hold goes on to Hold, which fails and so gets the
        // command reported.
        if (container && command.item == QVGame::kNothingHeld)
            container->ClearCursor(false);
        else if (!Hold(container, command.item))
            m_problems.push_back("command " + std::to_string(m_next) + ": nothing to hold as " +
                                 QVCommon::WStringToString(command.item));
        break;
    case Command::kSkip: {
        int x = 0, y = 0;
        // The place is asked for at the moment of the press, since the button may move or be out
        // of reach during a run.
        if (m_skipButton && m_skipButton(x, y))
            Press(app, x, y, kLeftButton);
        else
            m_problems.push_back("command " + std::to_string(m_next) + ": no skip button to press");
        break;
    }
    default:
        // Of the commands that parse, close, run and fire end here: they are reported and do
        // nothing else.
        m_problems.push_back("command " + std::to_string(m_next) + ": not for a minigame");
        break;
    }
}

std::vector<std::wstring> StartedMinigameActions()
{
    std::vector<std::wstring> actions;
    // The action is what stands between the prefix and the last bracket:
    // "Minigame.ExecuteAction(open)" gives "open".
    for (const std::wstring &line : QVGame::GetServiceTrace().Lines())
        if (line.starts_with(kActionPrefix) && line.ends_with(L")"))
            actions.push_back(line.substr(kActionPrefix.size(), line.size() - kActionPrefix.size() - 1));
    return actions;
}

int PostedMinigameEvents(int code)
{
    // The comma ends the number in the searched text, so code 1 cannot match a post of code 12.
    return QVGame::GetServiceTrace().Count(kEventPrefix + std::to_wstring(code) + L",");
}

} // namespace clicklist
