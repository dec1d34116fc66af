#pragma once
// Who hears a dialog's outcome: the controller for the front-end screens,
// the game container for the in-game dialogs. A dialog calls it with its own
// name, its result and its result text, then closes itself.
#include <string>

namespace QVGame {

class IGameDialogListener {
public:
    virtual void OnDialogResult(const std::wstring &dialogName, int result, const std::wstring &resultText) = 0;

protected:
    ~IGameDialogListener() = default;
};

} // namespace QVGame
