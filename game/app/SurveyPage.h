#pragma once
// The survey mode of a preview build: a "survey.txt" in the program's
// working folder switches it on, and its text is the address of a web
// survey opened when the game ends. The file comes from outside the
// program, so only one absolute http or https address, without blanks or
// control characters inside, is ever handed to the opener.
#include <functional>
#include <string>

namespace Game {

// The address the text holds, trimmed of white space and byte-order marks;
// empty, with the reason in *why, when it is no single absolute web address.
std::wstring SurveyAddress(const std::wstring &text, std::string *why);

class SurveyPage {
public:
    // Whether the file exists; looked for on the first call only.
    bool IsOn();
    // In survey mode, once: the file's address to the opener, or a log line
    // saying why nothing was opened.
    void Open(const std::function<void(const std::wstring &address)> &opener);

private:
    bool m_known = false;
    bool m_on = false;
    bool m_opened = false;
};

} // namespace Game
