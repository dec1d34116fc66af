#pragma once
// The property list a particle system is configured from: an XML dictionary
// of "key" elements each followed by an "integer", "real" or "string" value.
// Every other element is ignored; a missing key reads as 0, 0.0 or empty.
#include <map>
#include <string>

namespace QVCommon {

class XMLReader;

class ParticleConfig {
public:
    struct Entry {
        int intValue = 0;
        float realValue = 0.0f;
        std::wstring text;
    };

    // False when the file cannot be opened; a malformed file keeps what was
    // read before the fault (and is logged).
    bool Load(const std::wstring &path);
    void Read(XMLReader &reader);

    int Int(const std::wstring &key) const;
    float Real(const std::wstring &key) const;
    std::wstring Text(const std::wstring &key) const;

private:
    const Entry *Find(const std::wstring &key) const;

    std::map<std::wstring, Entry> m_entries;
};

} // namespace QVCommon
