#include "framework/common/xml/CDataContainer.h"

#include "engine/core/log.h"
#include "framework/common/util/string_helpers.h"
#include "framework/common/xml/Buffer.h"
#include "framework/common/xml/XMLReader.h"
#include "framework/common/xml/XMLWriter.h"
#include "framework/common/xml/xml_text.h"

#include <vector>

namespace QVCommon {

namespace {

const wchar_t kFormat2Marker[] = L"QVL_XML_DATA_V2";

// Real trees are a handful of levels deep; a file nested deeper than this is
// damaged, and refusing it keeps the recursive tree operations off the stack's end.
constexpr size_t kMaxTreeDepth = 256;

// In the current format a string whose name an integer of the node also
// has, or whose text holds characters XML cannot carry, is written under its
// name with this mark in front (a character no encoded name holds, so files
// written before keep their meaning), its text in the stored-text encoding.
constexpr wchar_t kStringMark = L'$';

// In the older format an element with this attribute set to "1" has its Name
// in the name encoding (so that it may be empty) and its Value in the
// stored-text encoding.
const wchar_t kEncodedAttribute[] = L"Encoded";

// A text that reads back as an integer, or that begins with the "$" the
// reader strips, is written with one more "$" in front.
bool NeedsDollar(const std::wstring &value)
{
    int number = 0;
    return StringToInt(value, number) || (value.size() > 1 && value[0] == L'$');
}

// In the current format an attribute is an integer when its whole value reads
// as one; a leading "$" marks a string (and is dropped).
void ReadV2Attributes(const XMLElement &element, CDataContainer &node)
{
    for (const auto &[rawName, value] : element.attributes) {
        if (!rawName.empty() && rawName[0] == kStringMark) {
            node.SetString(DecodeXmlName(rawName.substr(1)), DecodeStoredText(value));
            continue;
        }
        std::wstring name = DecodeXmlName(rawName);
        int number = 0;
        if (value.size() > 1 && value[0] == L'$')
            node.SetString(name, value.substr(1));
        else if (StringToInt(value, number))
            node.SetInt(name, number);
        else
            node.SetString(name, value);
    }
}

bool IsV1Encoded(const XMLElement &element)
{
    return element.GetAttribute(kEncodedAttribute) == L"1";
}

// The Name of an older-format element; false when it names nothing.
bool ReadV1Name(const XMLElement &element, std::wstring &name)
{
    name = element.GetAttribute(L"Name");
    if (IsV1Encoded(element)) {
        name = DecodeXmlName(name);
        return true;
    }
    return !name.empty();
}

// Why a tree could not be read, for the log line.
struct LoadFailure {
    std::wstring reason;
};

// The current format, from the first start element on. Elements with an empty
// name are skipped with their content (nullptr on the stack).
std::unique_ptr<CDataContainer> ReadV2(XMLReader &reader, LoadFailure &failure)
{
    XMLElement element;
    do {
        if (!reader.NextElement(element))
            return nullptr;
    } while (element.kind != XMLElement::KindStartElement);
    if (element.name.empty()) {
        failure.reason = L"the root element has no name";
        return nullptr;
    }

    auto root = std::make_unique<CDataContainer>(DecodeXmlName(element.name));
    ReadV2Attributes(element, *root);
    std::vector<CDataContainer *> open{root.get()};
    while (reader.NextElement(element)) {
        if (element.kind == XMLElement::KindStartElement) {
            if (open.size() >= kMaxTreeDepth) {
                failure.reason = L"elements are nested too deeply";
                return nullptr;
            }
            CDataContainer *child = nullptr;
            if (open.back() && !element.name.empty()) {
                child = open.back()->AddContainer(DecodeXmlName(element.name));
                ReadV2Attributes(element, *child);
            }
            open.push_back(child);
        } else if (element.kind == XMLElement::KindEndElement) {
            // The reader only delivers end elements that match their start.
            open.pop_back();
            if (open.empty())
                return root;
        }
    }
    return nullptr;
}

// The older format, entered at the first "Container" element. A nested
// container without a name is skipped with its content.
std::unique_ptr<CDataContainer> ReadV1(XMLReader &reader, XMLElement &element, LoadFailure &failure)
{
    std::wstring rootName;
    if (!ReadV1Name(element, rootName)) {
        failure.reason = L"the root container has no name";
        return nullptr;
    }
    auto root = std::make_unique<CDataContainer>(rootName);
    std::vector<CDataContainer *> open{root.get()};
    while (reader.NextElement(element)) {
        CDataContainer *node = open.back();
        if (element.kind == XMLElement::KindStartElement) {
            std::wstring name;
            const bool named = ReadV1Name(element, name);
            if (element.name == L"Container") {
                if (open.size() >= kMaxTreeDepth) {
                    failure.reason = L"containers are nested too deeply";
                    return nullptr;
                }
                open.push_back(node && named ? node->AddContainer(name) : nullptr);
            } else if (node && named && element.name == L"Int") {
                node->SetInt(name, element.GetAttributeInt(L"Value", 0));
            } else if (node && named && element.name == L"Str") {
                std::wstring value = element.GetAttribute(L"Value");
                node->SetString(name, IsV1Encoded(element) ? DecodeStoredText(value) : value);
            }
        } else if (element.kind == XMLElement::KindEndElement && element.name == L"Container") {
            open.pop_back();
            if (open.empty())
                return root;
        }
    }
    return nullptr;
}

std::unique_ptr<CDataContainer> ReadTree(const unsigned char *bytes, size_t size, LoadFailure &failure)
{
    XMLReader reader;
    reader.SetReturnComments(true);
    if (!reader.OpenBytes(bytes, size)) {
        failure.reason = L"the file holds no text";
        return nullptr;
    }
    std::unique_ptr<CDataContainer> tree;
    XMLElement element;
    while (reader.NextElement(element)) {
        if (element.kind == XMLElement::KindComment && element.content.find(kFormat2Marker) != std::wstring::npos) {
            // The marker may follow the root; read the current format from the start.
            XMLReader v2;
            v2.SetReturnComments(true);
            v2.OpenBytes(bytes, size);
            tree = ReadV2(v2, failure);
            if (!tree && failure.reason.empty())
                failure.reason = v2.HasError() ? v2.GetErrorMessage() : L"the data ends inside the tree";
            if (!tree)
                failure.reason += L" (line " + IntToString(v2.GetLine()) + L")";
            return tree;
        }
        if (element.kind == XMLElement::KindStartElement && element.name == L"Container") {
            tree = ReadV1(reader, element, failure);
            if (!tree && failure.reason.empty())
                failure.reason = reader.HasError() ? reader.GetErrorMessage() : L"the data ends inside the tree";
            if (!tree)
                failure.reason += L" (line " + IntToString(reader.GetLine()) + L")";
            return tree;
        }
    }
    failure.reason = reader.HasError() ? reader.GetErrorMessage() + L" (line " + IntToString(reader.GetLine()) + L")"
                                       : L"no saved tree found";
    return nullptr;
}

} // namespace

CDataContainer::CDataContainer(const std::wstring &name) : m_name(name) {}

CDataContainer::~CDataContainer() = default;

void CDataContainer::Clear()
{
    m_children.clear();
    m_ints.clear();
    m_strings.clear();
}

CDataContainer *CDataContainer::GetContainer(const std::wstring &name) const
{
    auto found = m_children.find(name);
    return found == m_children.end() ? nullptr : found->second.get();
}

CDataContainer *CDataContainer::AddContainer(const std::wstring &name, bool replace)
{
    std::unique_ptr<CDataContainer> &slot = m_children[name];
    if (!slot || replace)
        slot = std::make_unique<CDataContainer>(name);
    return slot.get();
}

void CDataContainer::RemoveContainer(const std::wstring &name)
{
    m_children.erase(name);
}

bool CDataContainer::HasInt(const std::wstring &name) const
{
    return m_ints.count(name) != 0;
}

bool CDataContainer::HasString(const std::wstring &name) const
{
    return m_strings.count(name) != 0;
}

int CDataContainer::GetInt(const std::wstring &name, int defaultValue) const
{
    auto found = m_ints.find(name);
    return found == m_ints.end() ? defaultValue : found->second;
}

std::wstring CDataContainer::GetString(const std::wstring &name, const std::wstring &defaultValue) const
{
    auto found = m_strings.find(name);
    return found == m_strings.end() ? defaultValue : found->second;
}

void CDataContainer::SetInt(const std::wstring &name, int value)
{
    m_ints[name] = value;
}

void CDataContainer::SetString(const std::wstring &name, const std::wstring &value)
{
    m_strings[name] = value;
}

void CDataContainer::RemoveInt(const std::wstring &name)
{
    m_ints.erase(name);
}

void CDataContainer::RemoveString(const std::wstring &name)
{
    m_strings.erase(name);
}

void CDataContainer::Copy(const CDataContainer *source, CDataContainer *target)
{
    if (!source || !target || source == target)
        return;
    for (const auto &[name, value] : source->m_ints)
        target->m_ints[name] = value;
    for (const auto &[name, value] : source->m_strings)
        target->m_strings[name] = value;
    for (const auto &[name, child] : source->m_children)
        Copy(child.get(), target->AddContainer(name));
}

std::unique_ptr<CDataContainer> CDataContainer::Load(const std::wstring &path)
{
    Buffer bytes;
    if (!ReadBufferFromFile(path, bytes) || bytes.GetSize() == 0)
        return nullptr;
    return LoadFromBytes(bytes.GetData(), bytes.GetSize(), WStringToString(path));
}

std::unique_ptr<CDataContainer> CDataContainer::LoadFromBytes(const unsigned char *bytes, size_t size,
                                                              const std::string &source)
{
    LoadFailure failure;
    std::unique_ptr<CDataContainer> tree = ReadTree(bytes, size, failure);
    if (!tree)
        logMessage("[CDataContainer::Load] !!! Unable to read saved data from %s: %ls", source.c_str(),
                   failure.reason.c_str());
    return tree;
}

void CDataContainer::WriteV2(XMLWriter &writer) const
{
    writer.StartElement(m_name);
    for (const auto &[name, value] : m_ints)
        writer.WriteAttribute(name, IntToString(value));
    for (const auto &[name, value] : m_strings) {
        if (HasInt(name) || !IsPlainXmlText(value))
            writer.WriteMarkedAttribute(kStringMark, name, EncodeStoredText(value));
        else
            writer.WriteAttribute(name, NeedsDollar(value) ? L"$" + value : value);
    }
    for (const auto &[name, child] : m_children)
        child->WriteV2(writer);
    writer.EndElement();
}

namespace {

// Starts an element of the older format for a node or a value, in the
// encoded form when the plain one would not read back (an empty name, or
// characters XML cannot carry).
void StartV1Element(XMLWriter &writer, const wchar_t *kind, const std::wstring &name, const std::wstring *value)
{
    const bool encoded = name.empty() || !IsPlainXmlText(name) || (value && !IsPlainXmlText(*value));
    writer.StartElement(kind);
    writer.WriteAttribute(L"Name", encoded ? EncodeXmlName(name) : name);
    if (value)
        writer.WriteAttribute(L"Value", encoded ? EncodeStoredText(*value) : *value);
    if (encoded)
        writer.WriteAttribute(kEncodedAttribute, L"1");
}

} // namespace

void CDataContainer::WriteV1(XMLWriter &writer) const
{
    StartV1Element(writer, L"Container", m_name, nullptr);
    for (const auto &[name, value] : m_ints) {
        const std::wstring text = IntToString(value);
        StartV1Element(writer, L"Int", name, &text);
        writer.EndElement();
    }
    for (const auto &[name, value] : m_strings) {
        StartV1Element(writer, L"Str", name, &value);
        writer.EndElement();
    }
    for (const auto &[name, child] : m_children)
        child->WriteV1(writer);
    writer.EndElement();
}

std::wstring CDataContainer::FindUnsavable(size_t depth) const
{
    if (depth > kMaxTreeDepth)
        return L"the tree is nested more than " + IntToString(static_cast<int>(kMaxTreeDepth)) + L" levels deep";
    bool unicode = IsUnicodeText(m_name);
    for (const auto &[name, value] : m_ints)
        unicode = unicode && IsUnicodeText(name);
    for (const auto &[name, value] : m_strings)
        unicode = unicode && IsUnicodeText(name) && IsUnicodeText(value);
    if (!unicode)
        return L"a name or a text holds a character beyond Unicode";
    for (const auto &[name, child] : m_children) {
        std::wstring problem = child->FindUnsavable(depth + 1);
        if (!problem.empty())
            return problem;
    }
    return std::wstring();
}

namespace {

void LogUnsaved(const std::wstring &path, const std::wstring &reason)
{
    logMessage("[CDataContainer::Save] !!! Unable to save %s: %ls", WStringToString(path).c_str(), reason.c_str());
}

bool FinishSave(XMLWriter &writer, const std::wstring &path)
{
    if (writer.Finish())
        return true;
    LogUnsaved(path, writer.HasError() ? writer.GetErrorMessage() : L"the file could not be written");
    return false;
}

} // namespace

bool CDataContainer::Save(const std::wstring &path) const
{
    return SaveFormat(path, true);
}

bool CDataContainer::SaveV1(const std::wstring &path) const
{
    return SaveFormat(path, false);
}

bool CDataContainer::SaveFormat(const std::wstring &path, bool current) const
{
    // A file that Load would refuse is never written in place of the old one.
    const std::wstring problem = FindUnsavable(1);
    if (!problem.empty()) {
        LogUnsaved(path, problem);
        return false;
    }
    XMLWriter writer;
    writer.SetOutputPath(path);
    if (current) {
        writer.AddComment(kFormat2Marker);
        WriteV2(writer);
    } else {
        WriteV1(writer);
    }
    return FinishSave(writer, path);
}

} // namespace QVCommon
