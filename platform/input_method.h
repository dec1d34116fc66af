#pragma once
// The input-method editor: the game reads keys itself, so the editor's own
// window stays off.
namespace platform {

// Asks SDL not to show the input-method editor's user interface in windows
// created afterwards. Harmless where no input method is installed.
void disableInputMethodEditor();

} // namespace platform
