#include "framework/media/sound/CAmbientSetFile.h"

#include "framework/common/util/file_helpers.h"
#include "framework/common/util/string_helpers.h"

namespace QVCommon {

namespace {

std::vector<std::wstring> SplitLines(const std::wstring &text)
{
    std::vector<std::wstring> lines = SplitString(text, L"\n");
    for (std::wstring &line : lines)
        if (!line.empty() && line.back() == L'\r')
            line.pop_back();
    return lines;
}

// "key = value": the value when the line splits into exactly two pieces at
// "=" and blanks, else nothing (which empties the list).
std::wstring ValueOf(const std::wstring &line)
{
    const std::vector<std::wstring> pieces = SplitString(line, L"= ");
    return pieces.size() == 2 ? pieces[1] : std::wstring();
}

// Applies one line of a section to the sound, in the order the keys are tested.
void ReadLine(const std::wstring &line, CAmbientSound &sound)
{
    if (line[0] == L'[') {
        const std::vector<std::wstring> pieces = SplitString(line, L"[]");
        if (!pieces.empty())
            sound.defaultFile = pieces.front();
        return;
    }
    struct Key {
        const wchar_t *name;
        AmbientValueList CAmbientSound::*list;
    };
    static const Key kKeys[] = {
        {L"volume", &CAmbientSound::volume}, {L"delay", &CAmbientSound::delay}, {L"pause", &CAmbientSound::pause},
        {L"loop", &CAmbientSound::loop},     {L"state", &CAmbientSound::state}, {L"fade", &CAmbientSound::fade},
        {L"pan", &CAmbientSound::pan},
    };
    for (const Key &key : kKeys) {
        if (StartsWith(line, key.name)) {
            sound.*key.list = ParseAmbientValueList(ValueOf(line));
            return;
        }
    }
    if (StartsWith(line, L"file"))
        sound.files = ParseAmbientFileList(ValueOf(line));
}

bool EndsSection(const std::wstring &line)
{
    return line.empty() || line == L" ";
}

} // namespace

bool CAmbientSetFile::Load(const std::wstring &path, CAmbientSet *owner)
{
    sounds.clear();
    if (!FileExists(path))
        return false;
    LoadFromText(LoadTextFile(path, -1), owner);
    return true;
}

void CAmbientSetFile::LoadFromText(const std::wstring &text, CAmbientSet *owner)
{
    sounds.clear();
    const std::vector<std::wstring> lines = SplitLines(text);
    size_t next = 0;
    while (next < lines.size()) {
        CAmbientSound sound;
        sound.owner = owner;
        bool separated = false;
        while (next < lines.size() && !separated) {
            const std::wstring &line = lines[next++];
            separated = EndsSection(line);
            if (!separated)
                ReadLine(line, sound);
        }
        // The last section counts even without a name.
        if (!separated || (!sound.defaultFile.empty() && sound.defaultFile != L" "))
            sounds.push_back(std::move(sound));
    }
}

} // namespace QVCommon
