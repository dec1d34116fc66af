/*
 * Reads a flat list of keys and values from XML into a map and answers lookups by key. Load opens
 * the file and passes it to Read, which remembers the last key and files each value under it. Load
 * does not clear the map, so a second call adds to or overwrites the earlier entries.
 */
#include "framework/common/fx/ParticleConfig.h"

#include "framework/common/fx/fx_math.h"
#include "framework/common/sprites/xml_read_errors.h"
#include "framework/common/util/string_helpers.h"
#include "framework/common/xml/XMLReader.h"

namespace QVCommon {

bool ParticleConfig::Load(const std::wstring &path)
{
    XMLReader reader;
    if (!reader.OpenFile(path))
        return false;
    Read(reader);
    LogXmlReadError("CFxParticleSystem::LoadConfig", reader);
    return true;
}

void ParticleConfig::Read(XMLReader &reader)
{
    std::wstring key;
    XMLElement node;
    while (reader.NextElement(node)) {
        if (node.kind != XMLElement::KindStartElement)
            continue;
        const std::wstring kind = node.name;
        if (kind != L"key" && kind != L"integer" && kind != L"real" && kind != L"string")
            continue;
        // The value is the text node that follows; an empty element has none.
        std::wstring text;
        // This consumes the next node whatever it is. For an empty element that is not a text
        // node, so the text stays empty.
        if (!reader.NextElement(node))
            break;
        if (node.kind == XMLElement::KindText)
            text = node.name;
        if (kind == L"key") {
            key = text;
            continue;
        }
        // The key stays in force until the next one, so a second value of the same type after it
        // replaces the first.
        Entry &entry = m_entries[key];
        if (kind == L"integer") {
            int value = 0;
            StringToInt(text, value);
            entry.intValue = value;
            entry.realValue = static_cast<float>(value);
        } else if (kind == L"real") {
            double value = 0.0;
            StringToDouble(text, value);
            entry.realValue = static_cast<float>(value);
            // Both number fields are filled so that either getter works: a real of 2.7 reads as 2
            // through Int.
            entry.intValue = TruncateToInt(entry.realValue);
        } else {
            entry.text = text;
        }
    }
}

const ParticleConfig::Entry *ParticleConfig::Find(const std::wstring &key) const
{
    // A lookup with find does not insert an entry for a missing key.
    auto found = m_entries.find(key);
    return found == m_entries.end() ? nullptr : &found->second;
}

int ParticleConfig::Int(const std::wstring &key) const
{
    const Entry *entry = Find(key);
    return entry ? entry->intValue : 0;
}

float ParticleConfig::Real(const std::wstring &key) const
{
    const Entry *entry = Find(key);
    return entry ? entry->realValue : 0.0f;
}

std::wstring ParticleConfig::Text(const std::wstring &key) const
{
    const Entry *entry = Find(key);
    return entry ? entry->text : std::wstring();
}

} // namespace QVCommon
