/*
 * Translates SDL key identities into Windows virtual keys and set-1 scan codes, using arithmetic
 * for contiguous runs and tables for the rest. A virtual key follows the character the layout
 * gives, with the key's position as a fallback, while a scan code follows position alone. Both
 * translations give 0 for a key they do not know. isVirtualKeyDown works the other way round by
 * translating each pressed key and comparing the result.
 */
#include "platform/input/keyboard.h"
#include "platform/input/sdl_keys.h"

namespace platform {

namespace {

// The first field holds a keycode in kNamedKeys but a scancode in kOemPositions, so the two tables
// must be searched with different values.
struct KeyName {
    SDL_Keycode key;
    int virtualKey;
};

// Keys that are not letters, digits, function keys or the numeric pad.
constexpr KeyName kNamedKeys[] = {
    {SDLK_BACKSPACE, vk::Back}, {SDLK_TAB, vk::Tab}, {SDLK_CLEAR, vk::Clear}, {SDLK_RETURN, vk::Return},
    {SDLK_RETURN2, vk::Return}, {SDLK_KP_ENTER, vk::Return}, {SDLK_LSHIFT, vk::Shift}, {SDLK_RSHIFT, vk::Shift},
    {SDLK_LCTRL, vk::Control}, {SDLK_RCTRL, vk::Control}, {SDLK_LALT, vk::Menu}, {SDLK_RALT, vk::Menu},
    {SDLK_PAUSE, vk::Pause}, {SDLK_CAPSLOCK, vk::Capital}, {SDLK_ESCAPE, vk::Escape}, {SDLK_SPACE, vk::Space},
    {SDLK_PAGEUP, vk::Prior}, {SDLK_PAGEDOWN, vk::Next}, {SDLK_END, vk::End}, {SDLK_HOME, vk::Home},
    {SDLK_LEFT, vk::Left}, {SDLK_UP, vk::Up}, {SDLK_RIGHT, vk::Right}, {SDLK_DOWN, vk::Down},
    {SDLK_PRINTSCREEN, vk::Snapshot}, {SDLK_INSERT, vk::Insert}, {SDLK_DELETE, vk::Delete},
    {SDLK_LGUI, vk::LWin}, {SDLK_RGUI, vk::RWin}, {SDLK_APPLICATION, vk::Apps}, {SDLK_KP_MULTIPLY, vk::Multiply},
    {SDLK_KP_PLUS, vk::Add}, {SDLK_KP_MINUS, vk::Subtract}, {SDLK_KP_PERIOD, vk::Decimal},
    {SDLK_KP_DIVIDE, vk::Divide}, {SDLK_NUMLOCKCLEAR, vk::NumLock}, {SDLK_SCROLLLOCK, vk::Scroll},
    {SDLK_SEMICOLON, vk::Oem1}, {SDLK_EQUALS, vk::OemPlus}, {SDLK_PLUS, vk::OemPlus}, {SDLK_COMMA, vk::OemComma},
    {SDLK_MINUS, vk::OemMinus}, {SDLK_PERIOD, vk::OemPeriod}, {SDLK_SLASH, vk::Oem2},
    {SDLK_BACKQUOTE, vk::Oem3}, {SDLK_LEFTBRACKET, vk::Oem4}, {SDLK_BACKSLASH, vk::Oem5},
    {SDLK_RIGHTBRACKET, vk::Oem6}, {SDLK_QUOTE, vk::Oem7},
};

// Punctuation keys by position, for layouts whose key gives a character outside the table above.
constexpr KeyName kOemPositions[] = {
    {SDL_SCANCODE_SEMICOLON, vk::Oem1}, {SDL_SCANCODE_EQUALS, vk::OemPlus}, {SDL_SCANCODE_COMMA, vk::OemComma},
    {SDL_SCANCODE_MINUS, vk::OemMinus}, {SDL_SCANCODE_PERIOD, vk::OemPeriod}, {SDL_SCANCODE_SLASH, vk::Oem2},
    {SDL_SCANCODE_GRAVE, vk::Oem3}, {SDL_SCANCODE_LEFTBRACKET, vk::Oem4}, {SDL_SCANCODE_BACKSLASH, vk::Oem5},
    {SDL_SCANCODE_RIGHTBRACKET, vk::Oem6}, {SDL_SCANCODE_APOSTROPHE, vk::Oem7},
};

// Set-1 scan codes for SDL scancodes 4 (A) .. 99 (keypad period); 0x100 marks an extended key.
constexpr int E = 0x100;
// The index is the scancode minus 4: Return is scancode 40, so it reads entry 36, the first one
// after 26 letters and 10 digits.
constexpr int kScanCodes[] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, // A-M
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, // N-Z
    0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B,                   // 1-0
    0x1C, 0x01, 0x0E, 0x0F, 0x39, 0x0C, 0x0D, 0x1A, 0x1B, 0x2B, 0x2B, 0x27, 0x28, // return .. apostrophe
    0x29, 0x33, 0x34, 0x35, 0x3A,                                                 // grave .. caps lock
    0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x57, 0x58,       // F1-F12
    0x37 | E, 0x46, 0x45, 0x52 | E, 0x47 | E, 0x49 | E, 0x53 | E, 0x4F | E, 0x51 | E, // print .. page down
    0x4D | E, 0x4B | E, 0x50 | E, 0x48 | E,                                        // right, left, down, up
    0x45, 0x35 | E, 0x37, 0x4A, 0x4E, 0x1C | E,                                   // num lock .. keypad enter
    0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49, 0x52, 0x53,             // keypad 1-9, 0, period
};

// A missing or surplus entry would shift the keys after it. The length must be 99 - 4 + 1 = 96;
// two swapped entries would still pass.
static_assert(sizeof kScanCodes / sizeof kScanCodes[0] == SDL_SCANCODE_KP_PERIOD - SDL_SCANCODE_A + 1);

// SDL scancodes 224 (left control) .. 231 (right GUI).
constexpr int kModifierScanCodes[] = {0x1D, 0x2A, 0x38, 0x5B | E, 0x1D | E, 0x36, 0x38 | E, 0x5C | E};

} // namespace

// The tests run from character to position, and the first match wins.
int virtualKeyOf(SDL_Keycode key, SDL_Scancode scancode)
{
    // SDL's letter keycodes are the lower-case characters in a row, so SDLK_c gives 0x41 + 2 =
    // 0x43.
    if (key >= SDLK_a && key <= SDLK_z)
        return vk::LetterA + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return vk::Digit0 + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return vk::F1 + (key - SDLK_F1);
    // SDL places the pad's 0 after its 9, so zero needs its own test below. SDLK_KP_3 gives 0x60 +
    // 1 + 2 = 0x63.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return vk::Numpad0 + 1 + (key - SDLK_KP_1);
    if (key == SDLK_KP_0)
        return vk::Numpad0;
    for (const auto &entry : kNamedKeys)
        if (entry.key == key)
            return entry.virtualKey;
    // Reached only when the character is in no table: a German layout's ö key sits at the
    // semicolon position and so gives Oem1.
    for (const auto &entry : kOemPositions)
        if (entry.key == static_cast<SDL_Keycode>(scancode))
            return entry.virtualKey;
    // queueKey drops a key that ends here.
    return 0;
}

// Writes extended on every path, so the caller need not set it first; an unknown key gives 0 and
// false.
int scanCodeOf(SDL_Scancode scancode, bool &extended)
{
    int code = 0;
    constexpr int first = SDL_SCANCODE_A;
    constexpr int count = static_cast<int>(sizeof kScanCodes / sizeof kScanCodes[0]);
    // Both ranges are checked before indexing. Right control is scancode 228, so it reads modifier
    // entry 228 - 224 = 4.
    if (scancode >= first && scancode < first + count)
        code = kScanCodes[scancode - first];
    else if (scancode >= SDL_SCANCODE_LCTRL && scancode <= SDL_SCANCODE_RGUI)
        code = kModifierScanCodes[scancode - SDL_SCANCODE_LCTRL];
    else if (scancode == SDL_SCANCODE_APPLICATION)
        code = 0x5D | E;
    // The table value carries the flag above its low byte: keypad Enter is 0x11C, which splits
    // into extended and 0x1C.
    extended = (code & E) != 0;
    return code & 0xFF;
}

// Looks at SDL's key array without pumping events, so the answer is as fresh as the last pump.
// Several keys may match one virtual key, and either Shift is enough.
bool isVirtualKeyDown(int virtualKey)
{
    int count = 0;
    const Uint8 *state = SDL_GetKeyboardState(&count);
    for (int i = 0; state && i < count; ++i) {
        auto scancode = static_cast<SDL_Scancode>(i);
        // The array is indexed by position, so each pressed key first gets its keycode from the
        // current layout.
        if (state[i] && virtualKeyOf(SDL_GetKeyFromScancode(scancode), scancode) == virtualKey)
            return true;
    }
    return false;
}

} // namespace platform
