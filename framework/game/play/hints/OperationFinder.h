#pragma once
// A walk over a scene's logic that collects the operations of chosen kinds
// reached from events of chosen kinds: through the events' actions and the
// actions those run (ExecuteAction), three levels deep. Objects named
// "_debug" are passed over; sub-scenes are walked too.
#include <string>
#include <vector>

namespace QVGame {

class CAction;
class CEvent;
class CObject;
class COperation;
class CScene;

struct OperationFinder {
    static constexpr int kMaxDepth = 3;

    struct Record {
        CScene *topScene = nullptr;
        // The nearest scene round the operation.
        CScene *scene = nullptr;
        CObject *object = nullptr;
        CEvent *event = nullptr;
        CAction *action = nullptr;
        COperation *operation = nullptr;
    };

    void WalkScene(CScene *scene);
    void WalkObject(CScene *topScene, CObject *object);
    void WalkAction(const Record &where, CAction *action, int depth);

    bool walkEvents = true;
    bool walkActions = false;
    std::vector<int> operationKinds;
    std::vector<int> eventKinds;
    std::vector<Record> records;
};

} // namespace QVGame
