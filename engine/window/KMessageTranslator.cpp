/*
 * Expands one platform input message into zero, one or two window messages, in the order the
 * window procedure is to receive them. translate picks the case and fills in the number and
 * parameters, while helpers pack positions, key bits and button states. The only state kept
 * between calls is the last button press, which buttonMessage compares with the next one to find
 * double clicks, so inputs have to arrive in the order they happened.
 */
#include "engine/window/KMessageTranslator.h"

#include "platform/input/keyboard.h"

#include <cstdlib>

namespace {

using platform::MessageKind;
namespace vk = platform::vk;

intptr_t pointLParam(int x, int y)
{
    // x keeps the low 16 bits and y takes the high ones; without the mask the sign bits of a
    // negative x would overwrite y. For (-5, 10) the result is 0x000AFFFB.
    return static_cast<intptr_t>(static_cast<int32_t>((static_cast<uint32_t>(y) << 16) | (static_cast<uint32_t>(x) & 0xFFFF)));
}

KNativeMessage pointerMessage(uint32_t message, const platform::InputMessage &input)
{
    KNativeMessage out;
    out.message = message;
    out.lParam = pointLParam(input.x, input.y);
    out.hasPosition = true;
    out.clientX = input.x;
    out.clientY = input.y;
    return out;
}

bool isAccelerator(const platform::InputMessage &input)
{
    return (input.virtualKey == vk::Return && input.altDown) || input.virtualKey == vk::F10;
}

// Keys whose press also types a control character: Control with a letter
// types 1 to 26 (the text box's copy, cut, paste and undo), and Back, Tab,
// Return and Escape type theirs.
int controlCharacterOf(const platform::InputMessage &input)
{
    // Control+C gives 'C' - 'A' + 1 = 3. A result of 0 tells translate to add no character
    // message.
    if (input.controlDown && input.virtualKey >= 'A' && input.virtualKey <= 'Z')
        return input.virtualKey - 'A' + 1;
    switch (input.virtualKey) {
    case vk::Back:
        return 8;
    case vk::Tab:
        return 9;
    case vk::Return:
        return 13;
    case vk::Escape:
        return 27;
    default:
        return 0;
    }
}

} // namespace

KNativeMessage KMessageTranslator::keyMessage(const platform::InputMessage &input, bool down) const
{
    // F10 and every key while Alt is held are system keys, as for a window without a menu.
    bool system = input.altDown || input.virtualKey == vk::F10;
    KNativeMessage out;
    out.message = down ? (system ? kmsg::SysKeyDown : kmsg::KeyDown) : (system ? kmsg::SysKeyUp : kmsg::KeyUp);
    out.wParam = static_cast<uintptr_t>(input.virtualKey);
    // The low word holds a repeat count of 1, and bits 16 to 23 the scan code. Releasing a
    // non-extended key with scan code 0x1E, without Alt, ends as 0xC01E0001.
    uint32_t bits = 1 | (static_cast<uint32_t>(input.scanCode & 0xFF) << 16);
    if (input.extendedKey)
        bits |= 1u << 24;
    if (input.altDown)
        bits |= 1u << 29;
    if (!down || input.repeat)
        bits |= 1u << 30;
    if (!down)
        bits |= 1u << 31;
    out.lParam = static_cast<int32_t>(bits);
    return out;
}

KNativeMessage KMessageTranslator::buttonMessage(const platform::InputMessage &input, bool down)
{
    static const uint32_t kDown[] = {kmsg::LButtonDown, kmsg::RButtonDown, kmsg::MButtonDown};
    static const uint32_t kUp[] = {kmsg::LButtonUp, kmsg::RButtonUp, kmsg::MButtonUp};
    static const uint32_t kDouble[] = {kmsg::LButtonDblClk, kmsg::RButtonDblClk, kmsg::MButtonDblClk};
    int index = input.button - 1;
    // Releases return before the press state is touched, so the release between two presses does
    // not break a double click. The index is valid because translate lets only buttons 1 to 3
    // through.
    if (!down)
        return pointerMessage(kUp[index], input);
    // The limits are inclusive: a second press of the same button 500 ms later and 2 pixels away
    // still counts.
    bool twice = m_pressKnown && m_pressButton == input.button && input.timestamp - m_pressTime <= kDoubleClickMs &&
                 std::abs(input.x - m_pressX) <= kDoubleClickSlop && std::abs(input.y - m_pressY) <= kDoubleClickSlop;
    // A double click ends the pair: the next press starts a new one.
    m_pressKnown = !twice;
    m_pressButton = input.button;
    m_pressTime = input.timestamp;
    m_pressX = input.x;
    m_pressY = input.y;
    return pointerMessage(twice ? kDouble[index] : kDown[index], input);
}

std::vector<KNativeMessage> KMessageTranslator::translate(const platform::InputMessage &input)
{
    std::vector<KNativeMessage> out;
    KNativeMessage message;
    switch (input.kind) {
    case MessageKind::KeyDown:
        if (isAccelerator(input)) {
            // The keyboard's repeats of a held accelerator are swallowed with no
            // command: holding Alt+Return switches the mode once, not at the
            // repeat rate.
            if (!input.repeat) {
                message.message = kmsg::Command;
                message.wParam = (uintptr_t{1} << 16) | kmsg::AcceleratorCommand;
                out.push_back(message);
            }
            break;
        }
        out.push_back(keyMessage(input, true));
        if (int character = controlCharacterOf(input); character && !input.altDown) {
            // Copied from the key message so that the character carries the same lParam, and
            // queued after it.
            message = out.back();
            message.message = kmsg::Char;
            message.wParam = static_cast<uintptr_t>(character);
            out.push_back(message);
        }
        break;
    case MessageKind::KeyUp:
        out.push_back(keyMessage(input, false));
        break;
    case MessageKind::Character:
        message.message = kmsg::Char;
        message.wParam = input.character;
        message.lParam = 1;
        out.push_back(message);
        break;
    case MessageKind::MouseMove:
        out.push_back(pointerMessage(kmsg::MouseMove, input));
        break;
    case MessageKind::ButtonDown:
    case MessageKind::ButtonUp:
        if (input.button >= 1 && input.button <= 3)
            out.push_back(buttonMessage(input, input.kind == MessageKind::ButtonDown));
        break;
    case MessageKind::Wheel:
        message = pointerMessage(kmsg::MouseWheel, input);
        // The delta goes through uint16_t so that a negative one fills just the high word: -120
        // becomes 0xFF880000, and the window procedure reads it back with its sign.
        message.wParam = static_cast<uintptr_t>(static_cast<uint16_t>(input.wheelDelta)) << 16;
        out.push_back(message);
        break;
    case MessageKind::MouseLeft:
        // Sent without a position, so the window procedure asks the host for the cursor. In
        // windowed mode it then marks the cursor as shown over the frame.
        message.message = kmsg::NcMouseMove;
        out.push_back(message);
        break;
    case MessageKind::FocusGained:
    case MessageKind::FocusLost:
        message.message = kmsg::Activate;
        message.wParam = input.kind == MessageKind::FocusGained ? kmsg::Active : kmsg::Inactive;
        out.push_back(message);
        break;
    case MessageKind::CloseRequest:
        message.message = kmsg::Close;
        out.push_back(message);
        break;
    case MessageKind::Resized:
        message.message = kmsg::Size;
        message.lParam = pointLParam(input.x, input.y);
        out.push_back(message);
        break;
    case MessageKind::Exposed:
    case MessageKind::None:
        break;
    }
    return out;
}
