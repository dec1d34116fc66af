/*
 * Reads diary records from XML in one forward pass; the file and the byte entry points both end in
 * ReadRecords. The pass carries two things from element to element: the current group name, which
 * stays in force until another group element starts, and the last record, which receives the items
 * that follow it. The finished description belongs to the caller, and FindRecord searches it by
 * id.
 */
#include "framework/game/play/book/CBookDescription.h"

#include "engine/core/log.h"
#include "framework/common/app/CQvAppBase.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/xml/XMLReader.h"

namespace QVGame {

using QVCommon::XMLElement;
using QVCommon::XMLReader;

namespace {

CBookItemDescription ReadItem(const XMLElement &element)
{
    // The fallbacks below equal the initial values in CBookItemDescription, so a missing number
    // leaves the item at its default. Change them together.
    CBookItemDescription item;
    item.X = element.GetAttributeInt(L"X", 0);
    item.Y = element.GetAttributeInt(L"Y", 0);
    item.Width = element.GetAttributeInt(L"Width", 0);
    item.Height = element.GetAttributeInt(L"Height", 0);
    item.ScaleX = element.GetAttributeFloat(L"ScaleX", 1.0);
    item.ScaleY = element.GetAttributeFloat(L"ScaleY", 1.0);
    item.Rotation = static_cast<float>(element.GetAttributeFloat(L"Rotation", 0.0));
    item.Font = element.GetAttribute(L"Font");
    item.Text = element.GetAttribute(L"Text");
    item.Image = element.GetAttribute(L"Image");
    item.CA = element.GetAttributeInt(L"CA", 255);
    item.CR = element.GetAttributeInt(L"CR", 0);
    item.CG = element.GetAttributeInt(L"CG", 0);
    item.CB = element.GetAttributeInt(L"CB", 0);
    return item;
}

std::unique_ptr<CBookDescription> ReadRecords(XMLReader &reader, const std::wstring &source)
{
    // The group test below compares element.path, so path reporting is switched on before the
    // first element is read.
    reader.SetReportPaths(true);
    auto description = std::make_unique<CBookDescription>();
    // Used for records that come before the first group element.
    std::wstring group = L"root";
    bool orphanLogged = false;
    XMLElement element;
    while (reader.NextElement(element)) {
        if (element.kind != XMLElement::KindStartElement)
            continue;
        if (element.name == L"Book") {
            description->LeftPageX = element.GetAttributeInt(L"LeftPageX", 0);
            description->LeftPageY = element.GetAttributeInt(L"LeftPageY", 0);
            description->RightPageX = element.GetAttributeInt(L"RightPageX", 0);
            description->RightPageY = element.GetAttributeInt(L"RightPageY", 0);
        } else if (element.path == L"Book" && element.name != L"Record") {
            // The path names the enclosing elements, so an element directly inside Book that is
            // not a Record opens a group: after a start tag Chapter1, the records that follow get
            // the group Chapter1.
            group = element.name;
        } else if (element.name == L"Record") {
            CBookRecordDescription record;
            record.Id = element.GetAttribute(L"Id");
            record.X = element.GetAttributeInt(L"X", 0);
            record.Y = element.GetAttributeInt(L"Y", 0);
            record.Group = group;
            // Stored at its start tag, before its items have been read; the Item branch then adds
            // them to records.back().
            description->records.push_back(std::move(record));
        } else if (element.name == L"Item") {
            if (!description->records.empty()) {
                description->records.back().Items.push_back(ReadItem(element));
            } else if (!orphanLogged) {
                // An item needs a record to belong to; one before the first
                // record would otherwise land nowhere.
                logMessage("[LoadBookDescription] !!! %ls: an Item before the first Record is ignored.",
                           source.c_str());
                // One line is logged per pass, and further items before the first record are
                // dropped without another.
                orphanLogged = true;
            }
        }
    }
    if (reader.HasError())
        logMessage("[LoadBookDescription] !!! %ls: %ls; %d records read before it.", source.c_str(),
                   reader.GetErrorMessage().c_str(), static_cast<int>(description->records.size()));
    return description;
}

} // namespace

// The result points into the records vector, so it must not be kept after that vector changes or
// the description is destroyed.
const CBookRecordDescription *CBookDescription::FindRecord(const std::wstring &id) const
{
    for (const CBookRecordDescription &record : records)
        if (record.Id == id)
            return &record;
    return nullptr;
}

std::unique_ptr<CBookDescription> LoadBookDescription(const std::wstring &path)
{
    XMLReader reader;
    if (!reader.OpenFile(path)) {
        logMessage("[LoadBookDescription] !!! Cannot open %ls: %ls; the diary has no records.", path.c_str(),
                   reader.GetErrorMessage().c_str());
        return nullptr;
    }
    return ReadRecords(reader, path);
}

std::unique_ptr<CBookDescription> ReadBookDescription(const unsigned char *bytes, size_t count)
{
    XMLReader reader;
    // Unlike the file version this failure is not logged here; the caller learns of it only from
    // the null result.
    if (!reader.OpenBytes(bytes, count))
        return nullptr;
    return ReadRecords(reader, L"book bytes");
}

std::wstring BookFilePath()
{
    // A dynamic_cast of a null pointer gives null, so a missing application and one of another
    // type both fall through to the fixed relative path.
    if (auto *application = dynamic_cast<QVCommon::CQvAppBase *>(QVCommon::GetAppBase()))
        return application->GetPropertyFilePath(L"book.xml");
    return L"properties/invariant/book.xml";
}

} // namespace QVGame
