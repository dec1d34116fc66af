#include "framework/media/sound/CAmbientSetFile.h"

#include "engine/core/log.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/string_helpers.h"

namespace QVCommon {

namespace {

// The lines of a text one at a time, so that a huge file is read only as
// far as it is used: the pieces between line feeds, empty ones dropped, each
// without a carriage return at its end.
class LineWalker {
public:
    explicit LineWalker(const std::wstring &text) : m_text(text) {}

    bool Next(std::wstring &line)
    {
        while (m_at < m_text.size() && m_text[m_at] == L'\n')
            ++m_at;
        if (m_at >= m_text.size())
            return false;
        size_t end = m_text.find(L'\n', m_at);
        if (end == std::wstring::npos)
            end = m_text.size();
        line.assign(m_text, m_at, end - m_at);
        m_at = end;
        if (!line.empty() && line.back() == L'\r')
            line.pop_back();
        return true;
    }

private:
    const std::wstring &m_text;
    size_t m_at = 0;
};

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
    LoadFromText(LoadTextFile(path, -1), owner, path);
    return true;
}

void CAmbientSetFile::LoadFromText(const std::wstring &text, CAmbientSet *owner, const std::wstring &name)
{
    sounds.clear();
    LineWalker lines(text);
    std::wstring line;
    for (bool more = lines.Next(line); more;) {
        CAmbientSound sound;
        sound.owner = owner;
        bool separated = false;
        for (; more && !separated; more = lines.Next(line)) {
            separated = EndsSection(line);
            if (!separated)
                ReadLine(line, sound);
        }
        // The last section counts even without a name.
        if (separated && (sound.defaultFile.empty() || sound.defaultFile == L" "))
            continue;
        if (sounds.size() == kMaxAmbientSetSounds) {
            logMessage("[CAmbientSetFile::Load] !!! %s holds more than %d sounds; the rest are left out.",
                       WStringToString(name).c_str(), static_cast<int>(kMaxAmbientSetSounds));
            return;
        }
        sounds.push_back(std::move(sound));
    }
}

} // namespace QVCommon
