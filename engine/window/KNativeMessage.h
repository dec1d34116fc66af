#pragma once
// Window messages in the form the window procedure and the application's
// message hook see them: the Windows message numbers and their two parameters.
#include <cstdint>

namespace kmsg {
constexpr uint32_t Destroy = 0x0002, Size = 0x0005, Activate = 0x0006, Close = 0x0010, ContextMenu = 0x007B,
                   NcMouseMove = 0x00A0, KeyDown = 0x0100, KeyUp = 0x0101, Char = 0x0102, SysKeyDown = 0x0104,
                   SysKeyUp = 0x0105, Command = 0x0111, MouseMove = 0x0200, LButtonDown = 0x0201,
                   LButtonUp = 0x0202, LButtonDblClk = 0x0203, RButtonDown = 0x0204, RButtonUp = 0x0205,
                   RButtonDblClk = 0x0206, MButtonDown = 0x0207, MButtonUp = 0x0208, MButtonDblClk = 0x0209,
                   MouseWheel = 0x020A;
// Activation states in the low word of an Activate message's wParam.
constexpr uintptr_t Inactive = 0, Active = 1;
// The command that both accelerators (Alt+Return, F10) produce; nothing handles it.
constexpr uintptr_t AcceleratorCommand = 1024;
} // namespace kmsg

struct KNativeMessage {
    uint32_t message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
    bool hasPosition = false; // a pointer message: clientX, clientY are where it happened
    int32_t clientX = 0;
    int32_t clientY = 0;
};
