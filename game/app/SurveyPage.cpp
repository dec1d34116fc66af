/*
 * Turns a text file in the program's folder into at most one opened web address. IsOn looks for
 * the file once and keeps the answer, and Open depends on it. Open reads the text, has
 * SurveyAddress trim and check it, and hands on a non-empty result; otherwise it logs the reason.
 */
#include "game/app/SurveyPage.h"

#include "engine/core/log.h"
#include "framework/common/util/file_helpers.h"

#include <cwctype>

namespace Game {

namespace {

const wchar_t *const kSurveyFile = L"survey.txt";
constexpr wchar_t kByteOrderMark = 0xFEFF;

bool IsTrimmed(wchar_t c)
{
    return c == kByteOrderMark || std::iswspace(static_cast<wint_t>(c));
}

bool IsControl(wchar_t c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

bool StartsWithNoCase(const std::wstring &text, const std::wstring &prefix)
{
    if (text.size() < prefix.size())
        return false;
    // Only the text is lowered, so the prefix must be given in lower case.
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::towlower(static_cast<wint_t>(text[i])) != static_cast<wint_t>(prefix[i]))
            return false;
    return true;
}

} // namespace

std::wstring SurveyAddress(const std::wstring &text, std::string *why)
{
    const auto refuse = [why](const char *reason) {
        if (why)
            *why = reason;
        return std::wstring();
    };
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsTrimmed(text[begin]))
        ++begin;
    while (end > begin && IsTrimmed(text[end - 1]))
        --end;
    const std::wstring address = text.substr(begin, end - begin);
    if (address.empty())
        return refuse("the file holds no address");
    for (wchar_t c : address) {
        // Tested before blanks, so that a line break inside is reported as a second line and not
        // as a blank.
        if (IsControl(c))
            return refuse("the address holds control characters or more than one line");
        if (IsTrimmed(c))
            return refuse("the address holds blanks");
    }
    size_t rest = 0;
    if (StartsWithNoCase(address, L"https://"))
        rest = 8;
    else if (StartsWithNoCase(address, L"http://"))
        rest = 7;
    else
        return refuse("it is no http or https address");
    if (rest == address.size() || address[rest] == L'/' || address[rest] == L'?' || address[rest] == L'#')
        return refuse("the address names no host");
    return address;
}

bool SurveyPage::IsOn()
{
    if (!m_known) {
        m_known = true;
        m_on = QVCommon::FileExists(QVCommon::GetProgramPath(kSurveyFile));
    }
    return m_on;
}

void SurveyPage::Open(const std::function<void(const std::wstring &address)> &opener)
{
    if (!IsOn() || m_opened)
        return;
    // Set before the file is read, so a refused address is not tried again on a later call.
    m_opened = true;
    std::string why;
    const std::wstring address = SurveyAddress(QVCommon::LoadTextFile(QVCommon::GetProgramPath(kSurveyFile), -1), &why);
    if (address.empty()) {
        logMessage("[GameApp::OpenSurveyPage] Nothing is opened: %s.", why.c_str());
        return;
    }
    opener(address);
}

} // namespace Game
