/*
 * Reads and writes a scene file's text for the editor, refusing what could not be saved again
 * unchanged. ReadSceneText loads the bytes, and DecodeSceneText checks them character by character
 * before converting them. The name of the file read is handed out only when both steps succeed,
 * and WriteSceneText refuses an empty name, so a failed read also blocks the later save. The
 * functions keep no state of their own: the caller carries the path and the text from the read to
 * the write.
 */
#include "framework/game/editor/scene_text_file.h"

#include "engine/core/log.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/logged_name.h"
#include "framework/common/util/string_helpers.h"

#include <memory>

namespace QVGame {

namespace {

// The length of the well-formed UTF-8 character at the start of the bytes
// (no overlong forms, surrogates or values beyond U+10FFFF); 0 when there is none.
size_t Utf8CharacterLength(std::string_view bytes)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // The bounds test makes a character cut off at the end of the bytes count as malformed instead
    // of being read past the end.
    const auto continuation = [&](size_t i) { return i < bytes.size() && (byte(i) & 0xC0) == 0x80; };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return continuation(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!continuation(1) || !continuation(2))
            return 0;
        // A three-byte form below U+0800 is overlong, and ED A0 80 would be the surrogate U+D800;
        // the second byte decides both.
        if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) >= 0xA0))
            return 0;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!continuation(1) || !continuation(2) || !continuation(3))
            return 0;
        if ((lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) >= 0x90))
            return 0;
        return 4;
    }
    return 0;
}

// What keeps the bytes from being written back unchanged; null when nothing.
const char *TextProblem(std::string_view bytes)
{
    for (size_t i = 0; i < bytes.size();) {
        // A zero byte is valid UTF-8 of length 1, so the length test below would let it pass.
        if (bytes[i] == '\0')
            return "a zero byte";
        const size_t length = Utf8CharacterLength(bytes.substr(i));
        if (length == 0)
            return "bytes that are not UTF-8";
        i += length;
    }
    return nullptr;
}

} // namespace

bool IsPathInsideDataFolder(const std::wstring &path)
{
    if (path.empty() || path[0] == L'/' || path[0] == L'\\' || (path.size() > 1 && path[1] == L':'))
        return false;
    size_t start = 0;
    for (;;) {
        const size_t end = path.find_first_of(L"/\\", start);
        // Only a whole segment equal to ".." is refused: "a/../b" fails although it would end up
        // inside, while "a..b/c" passes.
        if (path.compare(start, (end == std::wstring::npos ? path.size() : end) - start, L"..") == 0)
            return false;
        if (end == std::wstring::npos)
            return true;
        start = end + 1;
    }
}

const char *DecodeSceneText(std::string_view bytes, std::wstring &text)
{
    text.clear();
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    if (const char *problem = TextProblem(bytes))
        return problem;
    text = QVCommon::StringToWString(std::string(bytes));
    return nullptr;
}

bool ReadSceneText(const std::wstring &path, std::wstring &readPath, std::wstring &text)
{
    readPath.clear();
    text.clear();
    unsigned char *raw = nullptr;
    size_t size = 0;
    std::wstring usedPath;
    QVCommon::FileReadError error = QVCommon::FileReadError::None;
    if (!QVCommon::ReadWholeFile(path, raw, size, &usedPath, &error)) {
        logMessage("[Editor] Scene file \"%s\" %s: nothing will be saved.", QVCommon::LoggedName(path).c_str(),
                   QVCommon::DescribeFileReadError(error));
        return false;
    }
    // Owning the buffer from here on frees it on the refusal below as well as on success.
    std::unique_ptr<unsigned char[]> owned(raw);
    if (const char *problem = DecodeSceneText(std::string_view(reinterpret_cast<const char *>(raw), size), text)) {
        logMessage("[Editor] Scene file \"%s\" holds %s: nothing will be saved.",
                   QVCommon::LoggedName(usedPath).c_str(), problem);
        return false;
    }
    // The save must go to the file really read, which may differ from the path asked for.
    readPath = usedPath;
    return true;
}

bool WriteSceneText(const std::wstring &readPath, const std::wstring &text)
{
    const std::string logged = QVCommon::LoggedName(readPath);
    if (readPath.empty()) {
        logMessage("[Editor] Not saved: no scene file was read.");
        return false;
    }
    if (!IsPathInsideDataFolder(readPath)) {
        logMessage("[Editor] Not saved: \"%s\" is not inside the data folder.", logged.c_str());
        return false;
    }
    // An empty file decodes without a problem, so this test is what stops it from being written.
    if (text.empty()) {
        logMessage("[Editor] Not saved: the text of \"%s\" is empty.", logged.c_str());
        return false;
    }
    if (!QVCommon::SaveTextFile(readPath, text)) {
        logMessage("[Editor] Saving \"%s\" failed; the file is as it was.", logged.c_str());
        return false;
    }
    logMessage("[Editor] Saved \"%s\".", logged.c_str());
    return true;
}

} // namespace QVGame
