// Reading the resource manifest into the manager's records: sections of
// Image, Font, Movie and SetDefaults elements, each closed at once. Reading
// stops at the first error; what was registered before it stays.
#include "framework/common/resources/ResourceManager.h"

#include "framework/common/resources/manifest_index_format.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/common/util/string_helpers.h"
#include "framework/common/xml/XMLReader.h"

#include <algorithm>
#include <cstdint>
#include <set>

namespace QVCommon {

namespace {

// Starts the messages of the functions below. ReportError logs a message when it names this class,
// so text without the prefix would miss the log.
const std::wstring kPrefix = L"QVCommon::ResourceManager::";

// Cels of one sheet: far beyond any real sheet, low enough that data cannot
// make the timing tables exhaust memory.
constexpr int kMaxCels = 65536;
// Images of one numbered range (each registers total + 1 records).
constexpr int kMaxRangeTotal = 1000;
// Rows and columns of a sheet: no picture has more pixels on a side.
constexpr int kMaxGridSide = 16384;

// Attribute names allowed per element kind. CheckResourceAttributes refuses a name that is not in
// its table, so a new attribute must be added here as well as read in its parser.
const std::set<std::wstring> kSetDefaultsAttributes = {L"path", L"idprefix"};
const std::set<std::wstring> kImageAttributes = {
    L"id",        L"path",        L"nopurge",       L"noalpha",  L"alphaimage", L"variant",  L"alphagrid",
    L"noblend",   L"wrapmode",    L"rows",          L"cols",     L"total",      L"anim",     L"framedelay",
    L"begindelay", L"enddelay",   L"perframedelay", L"framemap", L"colorize",   L"rotation", L"mirrorx",
    L"mirrory",   L"hue",         L"scalex",        L"scaley",   L"x",          L"y",        L"width",
    L"height",    L"hq",          L"alias",         L"level",    L"startindex"};
const std::set<std::wstring> kFontAttributes = {L"id", L"path", L"variant", L"size", L"alias"};
const std::set<std::wstring> kMovieAttributes = {L"id",       L"path",  L"looped", L"skipmode",  L"alpha",
                                                 L"hq",       L"scalex", L"scaley", L"x",         L"y",
                                                 L"sound",    L"soundmode", L"subtitles", L"starttime", L"level"};

// An int attribute: the default when absent, 0 when unreadable.
int ReadInt(const XMLElement &element, const std::wstring &name, int defaultValue)
{
    if (!element.HasAttribute(name))
        return defaultValue;
    int value = 0;
    StringToInt(element.GetAttribute(name), value);
    return value;
}

// A scale: 1 when absent, unreadable, 0 or below.
float ReadScale(const XMLElement &element, const std::wstring &name)
{
    // With 0.0 as the default, an absent attribute takes the same branch as a zero one. NaN fails
    // the comparison too and also ends as 1.
    const double value = element.GetAttributeFloat(name, 0.0);
    return value > 0.0 ? static_cast<float>(value) : 1.0f;
}

// The value through the 8-bit round trip with one final separator removed.
std::string StrippedAnsi(const std::wstring &value)
{
    return StripTrailingSlashA(WStringToString(value));
}

} // namespace

// A failed open does not return early. ParseOpenedReader still runs and drops the reader, and the
// error recorded here makes the result false. Its own message about the missing root tag comes
// second and so does not replace the more exact one from here.
bool ResourceManager::ParseResourcesFile(const std::wstring &path)
{
    // The result is read from the error state, so an error left from an earlier manifest would
    // make this one fail as well.
    ClearError();
    m_reader = std::make_unique<XMLReader>();
    if (!m_reader->OpenFile(path)) {
        // The file is probed only after the open has failed, to tell a missing or unreadable file
        // from one whose content is at fault.
        const FileReadError error = ProbeFileRead(path);
        const std::wstring what = error == FileReadError::NotFound      ? L"Resource file not found: "
                                  : error == FileReadError::NotReadable ? L"Resource file not readable: "
                                                                        : L"Resource file is not valid XML: ";
        ReportError(kPrefix + L"ParseResourcesFile : ERROR : " + what + path);
    }
    return ParseOpenedReader();
}

bool ResourceManager::ParseResourcesBytes(const unsigned char *bytes, size_t count)
{
    ClearError();
    m_reader = std::make_unique<XMLReader>();
    if (!m_reader->OpenBytes(bytes, count))
        ReportError(kPrefix + L"ParseResourcesFile : ERROR : " + m_reader->GetErrorMessage());
    return ParseOpenedReader();
}

// Skips what stands before the first start element, checks that this is the root tag, and leaves
// the sections to DoParseResources. The reader lives only for this call: both entry points create
// it and it is dropped here on success and failure alike.
bool ResourceManager::ParseOpenedReader()
{
    XMLElement element;
    bool found = false;
    while (!m_reader->HasError()) {
        // No further element before the root was found: the loop ends with found still false, and
        // the check below fails.
        if (!m_reader->NextElement(element)) {
            ReportError(kPrefix + L"ParseResourcesFile : ERROR : " + m_reader->GetErrorMessage());
            break;
        }
        if (element.kind == XMLElement::KindStartElement) {
            found = true;
            break;
        }
    }
    bool ok = false;
    if (!found || element.name != L"ResourceManifest")
        ReportError(kPrefix + L"ParseResourceFile : ERROR : Expecting ResourceManifest tag.");
    else
        ok = DoParseResources();
    // Later messages must not carry this file's line or name.
    m_reader.reset();
    return ok;
}

// Walks the sections under the root. The result comes from the error state and not from how the
// loop ended, so a failing step has to record its error and then only leave the loop. The closing
// tag of the root matches neither branch and is passed over.
bool ResourceManager::DoParseResources()
{
    if (m_reader->HasError())
        return !m_errorState;
    XMLElement element;
    while (m_reader->NextElement(element)) {
        if (element.kind == XMLElement::KindStartElement) {
            if (element.name != L"Resources") {
                ReportError(kPrefix + L"DoParseResources : ERROR : Invalid Section '" + element.name + L"'.");
                break;
            }
            const std::wstring id = element.GetAttribute(L"id");
            if (id.empty()) {
                ReportError(kPrefix + L"DoParseResources : ERROR : No id specified.");
                break;
            }
            // ParseCommonResource files each record under this group, so it must be set before the
            // section is read.
            m_currentGroup = id;
            // Creates an empty list, so a section without resources is known too. If the id was
            // declared before, its list is kept and the new records are added behind the old ones.
            m_groups[id];
            if (!ParseResources())
                break;
        } else if (element.kind == XMLElement::KindText) {
            ReportError(kPrefix + L"DoParseResources : ERROR : Element Not Expected '" + element.name + L"'.");
            break;
        }
    }
    // ParseResources returns false without a message when the reader fails inside a section; the
    // reader's message is recorded here for that case.
    if (m_reader->HasError())
        ReportError(kPrefix + L"DoParseResources : ERROR : " + m_reader->GetErrorMessage());
    return !m_errorState;
}

// Reads one section up to its closing tag. The end tag of each resource element is consumed right
// after the element, so an end tag met by the loop itself is the section's own, and only that one
// gives true.
bool ResourceManager::ParseResources()
{
    XMLElement element;
    while (m_reader->NextElement(element)) {
        switch (element.kind) {
        case XMLElement::KindStartElement: {
            // Runs before the element's parser, so a misspelt attribute is refused while nothing
            // of that element is registered yet.
            if (!CheckResourceAttributes(element))
                return false;
            bool ok;
            if (element.name == L"Image")
                ok = ParseImageResourceRange(element);
            else if (element.name == L"Font")
                ok = ParseFontResource(element);
            else if (element.name == L"Movie")
                ok = ParseMovieResource(element);
            else if (element.name == L"SetDefaults")
                ok = ParseSetDefaults(element);
            else
                return ReportError(kPrefix + L"ParseResources : ERROR : Invalid Section '" + element.name + L"'.");
            if (!ok)
                return false;
            // Resource elements hold nothing: their end tag must follow.
            XMLElement next;
            // No message here: DoParseResources adds the reader's error after the section has
            // returned false.
            if (!m_reader->NextElement(next))
                return false;
            // Refuses text as well as nested elements. The resource just parsed stays registered
            // even so.
            if (next.kind != XMLElement::KindEndElement)
                return ReportError(kPrefix + L"ParseResources : ERROR : Unexpected element found '" + next.name +
                                   L"'.");
            break;
        }
        case XMLElement::KindEndElement:
            return true;
        case XMLElement::KindText:
            return ReportError(kPrefix + L"ParseResources : ERROR : Element Not Expected '" + element.name + L"'.");
        default:
            break;
        }
    }
    return false;
}

// Picks the table by element name and compares names exactly, so "Path" is refused where "path" is
// allowed. The kind text serves only the message.
bool ResourceManager::CheckResourceAttributes(const XMLElement &element)
{
    const std::set<std::wstring> *allowed = nullptr;
    std::wstring kind;
    if (element.name == L"SetDefaults") {
        allowed = &kSetDefaultsAttributes;
        kind = L"SetDefaults";
    } else if (element.name == L"Image") {
        allowed = &kImageAttributes;
        kind = L"image";
    } else if (element.name == L"Font") {
        allowed = &kFontAttributes;
        kind = L"font";
    } else if (element.name == L"Movie") {
        allowed = &kMovieAttributes;
        kind = L"movie";
    } else {
        // An unknown element passes here because ParseResources reports it by name just
        // afterwards.
        return true;
    }
    for (const auto &attribute : element.attributes)
        if (!allowed->count(attribute.first))
            return ReportError(kPrefix + L"CheckResourceAttributes : ERROR : Unknown " + kind + L" modifier: '" +
                               attribute.first + L"'.");
    return true;
}

// Changes how the resources after it are registered, not those before. Nothing in the section loop
// resets the two values, so they carry over into later sections until another SetDefaults changes
// them. An attribute left out keeps its earlier value.
bool ResourceManager::ParseSetDefaults(const XMLElement &element)
{
    // Both "images" and "images/" become "images/", so a later path "back.png" is stored as
    // "images/back.png".
    if (element.HasAttribute(L"path"))
        m_defaultPath = StringToWString(StrippedAnsi(element.GetAttribute(L"path")) + "/");
    // No separator is added here: with "MENU_" the id "BACK" is registered as "MENU_BACK".
    if (element.HasAttribute(L"idprefix"))
        m_idPrefix = StringToWString(StrippedAnsi(element.GetAttribute(L"idprefix")));
    return true;
}

// An id with "%d" stands for a numbered series; others go straight to ParseImageResource. The
// element is first registered as it stands, with "%d" still in its id, and then once per number.
// For example, "STAR_%d" with total 3 and no startindex gives "STAR_%d" and then "STAR_1" to
// "STAR_4".
bool ResourceManager::ParseImageResourceRange(const XMLElement &element)
{
    const std::wstring id = element.GetAttribute(L"id");
    if (id.find(L"%d") == std::wstring::npos)
        return ParseImageResource(element);

    // Kept in 64 bits so that start + total cannot overflow: a startindex of 2147483647 with total
    // 5 runs up to 2147483652.
    const int64_t start = ReadInt(element, L"startindex", 1);
    const std::wstring totalText = element.GetAttribute(L"total");
    // A series has no count to fall back on, unlike a single image, whose total defaults to rows
    // times cols.
    if (!element.HasAttribute(L"total"))
        return ReportError(kPrefix + L"ParseImageResource : ERROR : Invalid total: '" + totalText + L"'");
    const int64_t total = ReadInt(element, L"total", 0);
    // Zero is allowed and gives one numbered image, the one at the start index. An unreadable
    // total reads as 0 and ends the same way.
    if (total < 0)
        return ReportError(kPrefix + L"ParseImageResource : ERROR : End index must be greater or equal to start "
                                     L"index: '");
    if (total > kMaxRangeTotal)
        return ReportError(kPrefix + L"ParseImageResource : ERROR : Invalid total: '" + totalText + L"'");
    // The id and path take the index in place of "%d"; any other conversion
    // is refused before anything is registered.
    const std::wstring path = element.GetAttribute(L"path");
    // An absent path is an empty text and passes this test; ParseCommonResource then refuses it.
    for (const std::wstring *text : {&id, &path})
        if (!IsIndexFormat(*text))
            return ReportError(kPrefix + L"ParseImageResource : ERROR : Invalid index format: '" + *text + L"'");

    if (!ParseImageResource(element))
        return false;
    // total + 1 images from start on, each also reading total as its cel count.
    for (int64_t i = start; i <= start + total; ++i) {
        // A fresh copy for each number, so "%d" is still there for the next one. The other
        // attributes go along unchanged.
        XMLElement one = element;
        one.attributes[L"id"] = FormatIndex(id, i);
        if (element.HasAttribute(L"path"))
            one.attributes[L"path"] = FormatIndex(path, i);
        if (!ParseImageResource(one))
            return false;
    }
    return true;
}

// Registers the record first and fills it in afterwards. An invalid attribute therefore leaves it
// in the map with the fields read so far and the defaults for the rest, while the false result
// stops the reading.
bool ResourceManager::ParseImageResource(const XMLElement &element)
{
    // The cast holds because ParseCommonResource hands back the very object created here.
    auto *record = static_cast<ImageRes *>(ParseCommonResource(element, std::make_unique<ImageRes>(), m_images));
    if (!record)
        return false;
    // These three flags, like mirrorx and mirrory below, go by presence alone: nopurge="0" has the
    // same effect as nopurge="1".
    record->purgeAfterUpload = !element.HasAttribute(L"nopurge");
    record->withAlpha = !element.HasAttribute(L"noalpha");
    record->noFilteringCall = !element.HasAttribute(L"noblend");

    if (element.HasAttribute(L"wrapmode")) {
        const std::wstring value = element.GetAttribute(L"wrapmode");
        // Case does not matter for the comparison, but the message quotes the value as written.
        // Without the attribute the mode stays 0.
        const std::wstring mode = StringToLower(value);
        if (mode == L"mirror")
            record->wrapMode = 2;
        else if (mode == L"repeat")
            record->wrapMode = 1;
        else
            return ReportError(kPrefix + L"ParseImageResource : ERROR : Invalid wrap mode: '" + value + L"'");
    }

    record->variant = element.GetAttribute(L"variant");
    // A separate alpha picture switches off withAlpha just as noalpha does. Both alphaimage and
    // alphagrid may be given, and both paths are then kept.
    if (element.HasAttribute(L"alphaimage")) {
        record->alphaImagePath = element.GetAttribute(L"alphaimage");
        record->withAlpha = false;
    }
    if (element.HasAttribute(L"alphagrid")) {
        record->alphaGridPath = element.GetAttribute(L"alphagrid");
        record->withAlpha = false;
    }

    // A sheet without rows or columns has no cel to divide the picture into.
    record->rows = ReadInt(element, L"rows", 1);
    // An unreadable number reads as 0 and is refused here too.
    if (record->rows < 1 || record->rows > kMaxGridSide)
        return ReportError(kPrefix + L"ParseImageResource : ERROR : Invalid rows: '" +
                           element.GetAttribute(L"rows") + L"'");
    record->cols = ReadInt(element, L"cols", 1);
    if (record->cols < 1 || record->cols > kMaxGridSide)
        return ReportError(kPrefix + L"ParseImageResource : ERROR : Invalid cols: '" +
                           element.GetAttribute(L"cols") + L"'");
    // 4 rows and 8 cols give 32 cels unless total says otherwise. The side limits alone are not
    // enough: 300 by 300 passes them, but its 90000 cels are refused by the check below.
    const int64_t total = element.HasAttribute(L"total") ? ReadInt(element, L"total", 0)
                                                          : int64_t(record->rows) * record->cols;
    if (total > kMaxCels)
        return ReportError(kPrefix + L"ParseImageResource : ERROR : Invalid total: '" +
                           element.GetAttribute(L"total") + L"'");
    record->total = static_cast<int>(total);

    ImageAnimInfo &animation = record->animation;
    if (element.HasAttribute(L"anim")) {
        const std::wstring value = element.GetAttribute(L"anim");
        const std::wstring type = StringToLower(value);
        if (type == L"none")
            animation.type = ImageAnimInfo::None;
        else if (type == L"once")
            animation.type = ImageAnimInfo::Once;
        else if (type == L"pingpong")
            animation.type = ImageAnimInfo::PingPong;
        else if (type == L"loop")
            animation.type = ImageAnimInfo::Loop;
        else
            return ReportError(kPrefix + L"ParseImageResource : ERROR : Invalid animation type: '" + value + L"'");
    }
    // Set for still images too; the delays and the frame map are read only when there is an
    // animation.
    animation.frameCount = record->total;
    if (animation.type != ImageAnimInfo::None) {
        animation.frameDelay = ReadInt(element, L"framedelay", 1);
        const int beginDelay = ReadInt(element, L"begindelay", 0);
        const int endDelay = ReadInt(element, L"enddelay", 0);
        std::vector<int> list;
        // One list can serve both attributes because ParseIntList empties it first.
        ParseIntList(element.GetAttribute(L"perframedelay"), list);
        animation.perFrameDelays.assign(list.begin(), list.end());
        ParseIntList(element.GetAttribute(L"framemap"), list);
        animation.frameMap.assign(list.begin(), list.end());
        // Called last, once the type, the frame delay, the per-frame delays and the frame map are
        // in place.
        animation.Setup(record->total, beginDelay, endDelay);
    }

    // Needs exactly four numbers from 0 to 255. ParseIntList drops unreadable items, so
    // "255,x,0,255" fails by its count. The default of -1 lies outside the range and so stays
    // distinct from a given colour.
    if (element.HasAttribute(L"colorize")) {
        std::vector<int> colour;
        ParseIntList(element.GetAttribute(L"colorize"), colour);
        if (colour.size() != 4 || std::any_of(colour.begin(), colour.end(), [](int c) { return c < 0 || c > 255; }))
            return ReportError(kPrefix + L"ParseImageResource : ERROR : Colorize color out of range.");
        std::copy(colour.begin(), colour.end(), record->colorize.begin());
    }
    if (element.HasAttribute(L"rotation")) {
        record->rotation = ReadInt(element, L"rotation", 0);
        // 0 is refused as well: an unrotated image leaves the attribute out.
        if (record->rotation != 90 && record->rotation != 180 && record->rotation != 270)
            return ReportError(kPrefix + L"ParseImageResource : ERROR : Invalid rotation value.");
    }
    record->mirrorX = element.HasAttribute(L"mirrorx");
    record->mirrorY = element.HasAttribute(L"mirrory");
    record->hue = ReadInt(element, L"hue", 0);
    record->scaleX = ReadScale(element, L"scalex");
    record->scaleY = ReadScale(element, L"scaley");
    record->x = ReadInt(element, L"x", 0);
    record->y = ReadInt(element, L"y", 0);
    record->width = ReadInt(element, L"width", 0);
    record->height = ReadInt(element, L"height", 0);
    // Only "1" turns high quality on when the attribute is given. Without it the device and
    // platform decide, so the same manifest can give different records on different machines.
    record->highQuality = element.HasAttribute(L"hq") ? element.GetAttribute(L"hq") == L"1"
                                                      : IsHighEndDevice() && GetPlatformCode() != 4001;
    record->level = ReadInt(element, L"level", 0);
    return true;
}

// The file extension decides the kind of font. Only a ".ttf" path needs and reads size; for others
// size stays 0 and trueType false, even if the attribute is present.
bool ResourceManager::ParseFontResource(const XMLElement &element)
{
    auto *record = static_cast<FontRes *>(ParseCommonResource(element, std::make_unique<FontRes>(), m_fonts));
    if (!record)
        return false;
    record->variant = element.GetAttribute(L"variant");
    // Taken from the last dot of the whole path, in lower case, so "Title.TTF" counts as ".ttf". A
    // path without a dot has an empty extension.
    const size_t dot = record->path.rfind(L'.');
    const std::wstring extension = dot == std::wstring::npos ? L"" : StringToLower(record->path.substr(dot));
    if (extension == L".ttf") {
        if (!element.HasAttribute(L"size"))
            return ReportError(kPrefix + L"ParseFontResource : ERROR : FreeType Font needs modifier 'size'.");
        record->size = ReadInt(element, L"size", 0);
        // Also catches an unreadable size, which reads as 0.
        if (record->size <= 0)
            return ReportError(kPrefix + L"ParseFontResource : ERROR : Free Type Font modifier 'size' out of range.");
        record->trueType = true;
    }
    return true;
}

// More lenient than the image parser: an unknown word for skipmode, alpha or soundmode is no error
// but gives 0. Case counts here, so skipmode "Skip" gives 0 while "skip" gives 2.
bool ResourceManager::ParseMovieResource(const XMLElement &element)
{
    auto *record = static_cast<MovieRes *>(ParseCommonResource(element, std::make_unique<MovieRes>(), m_movies));
    if (!record)
        return false;
    MovieResourceInfo &info = record->info;
    // The resolved path with the default folder in front. The sound and subtitles values below are
    // stored as written, without that folder.
    info.path = record->path;
    info.looped = element.GetAttributeBool(L"looped", false);
    const std::wstring skipMode = element.GetAttribute(L"skipmode", L"none");
    info.skipMode = skipMode == L"complete" ? 1 : skipMode == L"skip" ? 2 : 0;
    const std::wstring alpha = element.GetAttribute(L"alpha");
    info.alpha = alpha == L"horizontal" ? 1 : alpha == L"vertical" ? 2 : 0;
    info.highQuality = element.GetAttributeBool(L"hq", true);
    info.scaleX = ReadScale(element, L"scalex");
    info.scaleY = ReadScale(element, L"scaley");
    info.x = ReadInt(element, L"x", 0);
    info.y = ReadInt(element, L"y", 0);
    info.sound = element.GetAttribute(L"sound");
    info.soundMode = element.GetAttribute(L"soundmode") == L"free" ? 1 : 0;
    info.subtitles = element.GetAttribute(L"subtitles");
    info.startTime = ReadInt(element, L"starttime", 0);
    info.level = ReadInt(element, L"level", 0);
    return true;
}

// Resolves path and id, removes an earlier record of the same id, and registers the new one. The
// map owns the record, while the group list holds a plain pointer to it, so the two must change
// together. Each kind has its own map, so an image and a font may share an id.
ResourceManager::BaseRes *ResourceManager::ParseCommonResource(const XMLElement &element,
                                                               std::unique_ptr<BaseRes> record, ResMap &map)
{
    const std::wstring path = element.GetAttribute(L"path");
    // Checked before the map is touched, so an earlier record of the same id survives this
    // failure.
    if (path.empty()) {
        ReportError(kPrefix + L"ParseCommonResource : ERROR : No path specified.");
        return nullptr;
    }
    record->attributes = element.attributes;
    record->madeByProgram = false;
    // A leading "!" marks a path that is no file below the default folder, so the folder is not
    // put in front. Only the exact text "!program" sets madeByProgram.
    if (path[0] == L'!') {
        record->path = path;
        record->madeByProgram = path == L"!program";
    } else {
        record->path = m_defaultPath + path;
    }
    // Without an id attribute the file name serves as the id. The prefix goes in front in both
    // cases.
    record->id = m_idPrefix +
                 (element.HasAttribute(L"id") ? element.GetAttribute(L"id") : GetFileName(true, record->path));
    record->group = m_currentGroup;

    // A later definition replaces the earlier one as a whole, in its group too.
    auto existing = map.find(record->id);
    if (existing != map.end()) {
        // The old record may belong to another section: "BACK" declared in "Menu" and again in
        // "Game" leaves the list of "Menu" and joins that of "Game". Its pointer must go before
        // map.erase deletes the record, or the list would point to freed memory.
        std::vector<BaseRes *> &list = m_groups[existing->second->group];
        list.erase(std::remove(list.begin(), list.end(), existing->second.get()), list.end());
        existing->second->Release();
        map.erase(existing);
    }
    // Taken before the move empties the unique_ptr. The object itself does not move, so the
    // address stays good for the group list and the caller.
    BaseRes *registered = record.get();
    map[registered->id] = std::move(record);
    m_groups[m_currentGroup].push_back(registered);
    return registered;
}

// Unreadable items are dropped without an error and the later ones move up: "3,x,5" gives 3 and 5.
// A caller that needs a fixed count must check the size.
void ResourceManager::ParseIntList(const std::wstring &text, std::vector<int> &list)
{
    list.clear();
    for (const std::wstring &item : SplitString(text, L",")) {
        int value = 0;
        if (StringToInt(item, value))
            list.push_back(value);
    }
}

} // namespace QVCommon
