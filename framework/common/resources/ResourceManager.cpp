/*
 * Keeps records of images, fonts and movies by id and turns them into usable handles on demand or
 * group by group. Picture and font objects come from the image and font managers, which may hand
 * one object to several records; a record holds a handle to it. Group loading starts with
 * StartLoadResources, then LoadNextResource moves a shared cursor through the group's list until
 * it returns false. Failures pass through ReportError, whose flag stops group loading until it is
 * cleared. Releasing drops handles but keeps the records, so ids stay known.
 */
#include "framework/common/resources/ResourceManager.h"

#include "engine/core/log.h"
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/util/string_helpers.h"
#include "framework/common/xml/XMLReader.h"

#include <algorithm>

namespace QVCommon {

ResourceManagerException::ResourceManagerException(const std::wstring &message)
    : text(message), m_narrow(WStringToString(message))
{
}

ResourceManager::ResourceManager() = default;

ResourceManager::~ResourceManager()
{
    // The maps own the records, while m_groups and m_currentList are plain pointers. They are
    // emptied too, so that none of them outlives what it points to.
    for (ResMap *map : {&m_images, &m_fonts, &m_movies}) {
        for (auto &entry : *map)
            entry.second->Release();
        map->clear();
    }
    m_groups.clear();
    m_loadedGroups.clear();
    m_currentList = nullptr;
}

void ResourceManager::UseCaches(ImageManager *images, FontManager *fonts)
{
    // Caches set here win over the application's; passing null goes back to those.
    m_imageCache = images;
    m_fontCache = fonts;
}

ImageManager *ResourceManager::Images() const
{
    if (m_imageCache)
        return m_imageCache;
    // Asked anew on each call, so a manager the application creates later is still found. The
    // result can be null, which LoadImage treats as a failed load.
    return GetAppBase() ? GetAppBase()->GetImageManager() : nullptr;
}

FontManager *ResourceManager::Fonts() const
{
    if (m_fontCache)
        return m_fontCache;
    return GetAppBase() ? GetAppBase()->GetFontManager() : nullptr;
}

namespace {

template <typename Record>
Record *FindIn(const ResourceManager::ResMap &map, const std::wstring &id)
{
    auto it = map.find(id);
    // The cast is unchecked, so Record must be the type stored in that map. The record comes back
    // writable even from a const map, because the map's constness does not extend to what its
    // pointers refer to.
    return it == map.end() ? nullptr : static_cast<Record *>(it->second.get());
}

} // namespace

const ResourceManager::ImageRes *ResourceManager::FindImage(const std::wstring &id) const
{
    return FindIn<ImageRes>(m_images, id);
}

const ResourceManager::FontRes *ResourceManager::FindFont(const std::wstring &id) const
{
    return FindIn<FontRes>(m_fonts, id);
}

const ResourceManager::MovieRes *ResourceManager::FindMovie(const std::wstring &id) const
{
    return FindIn<MovieRes>(m_movies, id);
}

std::vector<std::wstring> ResourceManager::GetGroupIds(const std::wstring &group) const
{
    std::vector<std::wstring> ids;
    // Uses find so that asking for an unknown group gives an empty list without adding the group.
    auto it = m_groups.find(group);
    if (it != m_groups.end())
        for (const BaseRes *record : it->second)
            ids.push_back(record->id);
    return ids;
}

// ---- lookups

namespace {

// The record's handle, loading it first when it is not loaded yet.
template <typename Record, typename Load>
auto LoadedHandle(Record *record, Load load) -> decltype(record->handle)
{
    if (!record)
        return {};
    if (record->handle.Get())
        return record->handle;
    // A record made by the program is never loaded from a file; while its handle is empty, so is
    // the result. A failed load leaves no mark on the record, so the next request tries again.
    if (!record->madeByProgram && load(*record))
        return record->handle;
    return {};
}

} // namespace

ImageRef ResourceManager::GetImage(const std::wstring &id)
{
    return LoadedHandle(FindIn<ImageRes>(m_images, id), [this](ImageRes &record) { return LoadImage(record); });
}

FontRef ResourceManager::GetFont(const std::wstring &id)
{
    return LoadedHandle(FindIn<FontRes>(m_fonts, id), [this](FontRes &record) { return LoadFont(record); });
}

void ResourceManager::ThrowNotFound(const std::wstring &message)
{
    // Going through ReportError adds the line and file of the reader, when there is one, and the
    // exception then carries the stored error text.
    ReportError(message);
    throw ResourceManagerException(GetErrorText());
}

ImageRef ResourceManager::GetImageThrow(const std::wstring &id)
{
    ImageRes *record = FindIn<ImageRes>(m_images, id);
    // Unlike GetImage this never loads: a known id whose picture is not loaded yet throws as well.
    // Its group must have been loaded, or GetImage called, beforehand.
    if (!record || !record->handle.Get())
        ThrowNotFound(L"QVCommon::ResourceManager::GetImageThrow : ERROR : Image resource not found: " + id);
    return record->handle;
}

FontRef ResourceManager::GetFontThrow(const std::wstring &id)
{
    FontRes *record = FindIn<FontRes>(m_fonts, id);
    if (!record || !record->handle.Get())
        ThrowNotFound(L"QVCommon::ResourceManager::GetFontThrow : ERROR : Font resource not found: " + id);
    return record->handle;
}

MovieResourceInfo ResourceManager::GetMovieThrow(const std::wstring &id)
{
    const MovieRes *record = FindMovie(id);
    // Movies have no handle to test, so a record counts as usable when it has a path.
    if (!record || record->info.path.empty())
        ThrowNotFound(L"QVCommon::ResourceManager::GetMovieThrow : ERROR : Movie resource not found: " + id);
    return record->info;
}

ImageResourceInfo ResourceManager::GetImageInfo(const std::wstring &id) const
{
    ImageResourceInfo info;
    const ImageRes *record = FindImage(id);
    // An unknown id returns the default values. For a known one the values come from the record,
    // so the picture need not be loaded and is not loaded by asking.
    if (!record)
        return info;
    info.id = id;
    info.x = record->x;
    info.y = record->y;
    info.width = record->width;
    info.height = record->height;
    info.scaleX = record->scaleX;
    info.scaleY = record->scaleY;
    info.rows = record->rows;
    info.cols = record->cols;
    info.highQuality = record->highQuality;
    info.level = record->level;
    info.animation = record->animation;
    return info;
}

MovieResourceInfo ResourceManager::GetMovieInfo(const std::wstring &id) const
{
    const MovieRes *record = FindMovie(id);
    return record ? record->info : MovieResourceInfo();
}

bool ResourceManager::ReleaseImage(const std::wstring &id)
{
    ImageRes *record = FindIn<ImageRes>(m_images, id);
    if (!record)
        return false;
    // The result tells whether the id is known, not whether anything was loaded. The record stays
    // in the map.
    record->Release();
    return true;
}

bool ResourceManager::ReleaseFont(const std::wstring &id)
{
    FontRes *record = FindIn<FontRes>(m_fonts, id);
    if (!record)
        return false;
    record->Release();
    return true;
}

// ---- loading

bool ResourceManager::LoadImage(ImageRes &record)
{
    // Set by the cache when it had to make the picture; it decides below whether the pixels may be
    // changed.
    bool created = false;
    ImageRef handle;
    if (ImageManager *images = Images())
        handle = images->GetImage(record.highQuality, record.path, record.variant, record.withAlpha, &created);
    CImageBase *image = handle.Get();
    if (!image)
        return ReportError(L"Failed to load image: " + record.path);
    // Masks and pixel changes go into the shared picture once, when it is
    // made; an image taken from the cache carries them already.
    if (created) {
        // A failed mask returns before the handle is stored, so the record does not count as
        // loaded.
        if (!record.alphaImagePath.empty() && !LoadAlphaImage(record, image))
            return false;
        if (!record.alphaGridPath.empty() && !LoadAlphaGridImage(record, image))
            return false;
    }
    image->BitsChanged();
    // The plain image pointer stays valid after the move, as the record's handle now holds the
    // object.
    record.handle = std::move(handle);
    image->SetPurgeAfterUpload(record.purgeAfterUpload);
    if (record.animation.type != ImageAnimInfo::None)
        image->SetAnimInfo(record.animation);
    // These settings are applied to a cached picture too, so for records sharing one picture the
    // record loaded last decides.
    image->SetRows(record.rows);
    image->SetCols(record.cols);
    image->SetCelCount(record.total);
    // Properties 0 and 1 are taken before ApplyPixelChanges runs, so they hold the size from
    // before any rotation.
    image->SetIntProperty(0, image->GetWidth());
    image->SetIntProperty(1, image->GetHeight());
    if (record.noFilteringCall)
        image->SetNoFiltering(true);
    if (record.wrapMode != 0)
        image->SetWrapMode(record.wrapMode);
    if (created)
        ApplyPixelChanges(record, image);
    OnResourceLoaded(record);
    return true;
}

void ResourceManager::ApplyPixelChanges(const ImageRes &record, CImageBase *image)
{
    // Runs just once per picture, as each step changes the pixels in place: a second pass would
    // turn a rotation of 90 into 180. The order matters as well, since a quarter turn followed by
    // a left-right flip differs from the flip followed by the turn. A first colour value of -1
    // means no colouring.
    if (record.colorize[0] != -1)
        ImageManager::Colorize(image, record.colorize);
    if (record.rotation != 0)
        ImageManager::RotateImage(image, record.rotation);
    if (record.mirrorX)
        ImageManager::MirrorX(image);
    if (record.mirrorY)
        ImageManager::MirrorY(image);
    if (record.hue != 0)
        ImageManager::ShiftHue(image, record.hue);
}

bool ResourceManager::LoadAlphaImage(ImageRes &record, CImageBase *image)
{
    // The mask is needed only while its values are copied; the unique_ptr frees it on every return
    // path.
    std::unique_ptr<CImageBase> mask(ImageManager::CreateImageFromFile(true, record.alphaImagePath, true));
    if (!mask)
        return ReportError(L"Failed to load alpha image: " + record.alphaImagePath);
    if (mask->GetWidth() != image->GetWidth() || mask->GetHeight() != image->GetHeight())
        return ReportError(L"QVCommon::ResourceManager::LoadAlphaImage : ERROR : AlphaImage size mismatch between " +
                           record.path + L" and " + record.alphaImagePath);
    uint32_t *pixels = image->GetBits();
    const uint32_t *maskPixels = mask->GetBits();
    // The sizes are compared again after GetBits because the loop indexes both arrays with the
    // image's size alone.
    if (!pixels || !maskPixels || mask->GetWidth() != image->GetWidth() || mask->GetHeight() != image->GetHeight())
        return ReportError(L"Failed to load alpha image: " + record.alphaImagePath);
    const size_t count = static_cast<size_t>(image->GetWidth()) * static_cast<size_t>(image->GetHeight());
    // The mask's lowest channel replaces the alpha and the colour stays: pixel 0xFF102030 with
    // mask value 0x80 becomes 0x80102030.
    for (size_t i = 0; i < count; ++i)
        pixels[i] = (pixels[i] & 0x00FFFFFFu) | ((maskPixels[i] & 0xFFu) << 24);
    image->BitsChanged();
    return true;
}

bool ResourceManager::LoadAlphaGridImage(ImageRes &record, CImageBase *image)
{
    std::unique_ptr<CImageBase> mask(ImageManager::CreateImageFromFile(true, record.alphaGridPath, true));
    if (!mask)
        return ReportError(L"Failed to load AlphaGridImage: " + record.alphaGridPath);
    const std::wstring mismatch =
        L"QVCommon::ResourceManager::LoadAlphaGridImage : ERROR : AlphaGridImage size mismatch between " +
        record.path + L" and " + record.alphaGridPath;
    // Rows and columns are divisors below, so values under 1 are turned away first.
    if (record.rows < 1 || record.cols < 1)
        return ReportError(mismatch);
    // One mask of the size of a single cel serves all cels. The division drops remainders: 103
    // pixels in 10 columns give cels of 10, and the last 3 pixel columns keep their alpha.
    const int celWidth = image->GetWidth() / record.cols;
    const int celHeight = image->GetHeight() / record.rows;
    if (mask->GetWidth() != celWidth || mask->GetHeight() != celHeight)
        return ReportError(mismatch);
    uint32_t *pixels = image->GetBits();
    const uint32_t *maskPixels = mask->GetBits();
    if (!pixels || !maskPixels || mask->GetWidth() != celWidth || mask->GetHeight() != celHeight ||
        image->GetWidth() / record.cols != celWidth || image->GetHeight() / record.rows != celHeight)
        return ReportError(L"Failed to load AlphaGridImage: " + record.alphaGridPath);
    const size_t width = static_cast<size_t>(image->GetWidth());
    for (int row = 0; row < record.rows; ++row)
        for (int col = 0; col < record.cols; ++col)
            for (int y = 0; y < celHeight; ++y)
                for (int x = 0; x < celWidth; ++x) {
                    // In an image 40 wide with cels of 10 x 10, row 1, column 2, y 3, x 4 gives
                    // (10 + 3) * 40 + 20 + 4 = 544.
                    uint32_t &pixel = pixels[(static_cast<size_t>(row) * celHeight + y) * width +
                                             static_cast<size_t>(col) * celWidth + x];
                    const uint32_t alpha = maskPixels[static_cast<size_t>(y) * celWidth + x] & 0xFFu;
                    pixel = (pixel & 0x00FFFFFFu) | (alpha << 24);
                }
    image->BitsChanged();
    return true;
}

bool ResourceManager::LoadFont(FontRes &record)
{
    FontRef handle;
    if (FontManager *fonts = Fonts())
        handle = fonts->GetFont(record.path, record.variant);
    if (!handle.Get())
        return ReportError(L"Failed to load font: " + record.path);
    record.handle = std::move(handle);
    // Fonts of one file share one object: the size of the id loaded last holds.
    if (record.trueType)
        record.handle.Get()->SetPointSize(record.size);
    OnResourceLoaded(record);
    return true;
}

bool ResourceManager::LoadMovie(MovieRes &record)
{
    // Nothing is read for a movie, so this cannot fail; it only runs the hook that images and
    // fonts run after loading.
    OnResourceLoaded(record);
    return true;
}

void ResourceManager::OnResourceLoaded(BaseRes &) {}

// ---- groups

void ResourceManager::StartLoadResources(const std::wstring &group)
{
    ClearError();
    m_errorText.clear();
    m_currentGroup = group;
    // Indexing creates an empty list for an unknown group, so loading such a group succeeds
    // without doing anything.
    m_currentList = &m_groups[group];
    m_loadCursor = 0;
}

bool ResourceManager::LoadNextResource()
{
    // False means either finished or failed; m_errorState tells which.
    if (m_errorState || !m_currentList)
        return false;
    while (m_loadCursor < m_currentList->size()) {
        // The cursor moves on before the load, so each record is tried once per pass. Records that
        // are made by the program or already loaded are passed over within the same call, so a
        // true result means that one resource was handled.
        BaseRes *record = (*m_currentList)[m_loadCursor++];
        if (record->madeByProgram)
            continue;
        switch (record->kind) {
        case KindImage: {
            auto *image = static_cast<ImageRes *>(record);
            if (!image->handle.Get())
                return LoadImage(*image);
            break;
        }
        case KindFont: {
            auto *font = static_cast<FontRes *>(record);
            if (!font->handle.Get())
                return LoadFont(*font);
            break;
        }
        default:
            // Every kind other than image and font is cast to a movie here, so a new kind needs
            // its own case above.
            return LoadMovie(*static_cast<MovieRes *>(record));
        }
    }
    return false;
}

bool ResourceManager::LoadResources(const std::wstring &group)
{
    ClearError();
    m_errorText.clear();
    StartLoadResources(group);
    // The condition does the work, one resource per turn, until the list ends or an error is set.
    while (LoadNextResource()) {
    }
    if (m_errorState)
        return false;
    // Only a group that loaded completely is entered. After a failure the records loaded so far
    // keep their handles.
    m_loadedGroups.insert(group);
    return true;
}

void ResourceManager::DeleteMap(ResMap &map, const std::wstring &group)
{
    // An empty group name matches every record. The entries stay in the map, so the group can be
    // loaded again.
    for (auto &entry : map)
        if (group.empty() || entry.second->group == group)
            entry.second->Release();
}

void ResourceManager::DeleteResources(const std::wstring &group)
{
    DeleteMap(m_images, group);
    DeleteMap(m_fonts, group);
    DeleteMap(m_movies, group);
    m_loadedGroups.erase(group);
}

// ---- errors

void ResourceManager::ClearError()
{
    // Only the flag is reset; callers that want the old text gone clear m_errorText themselves.
    m_errorState = false;
}

bool ResourceManager::ReportError(const std::wstring &text)
{
    // The first error wins, so later failures that follow from it do not hide the cause. The
    // result is always false, which lets loaders write return ReportError(...).
    if (m_errorState)
        return false;
    m_errorState = true;
    m_errorText = text;
    if (m_reader) {
        if (m_reader->GetLine() > 0)
            m_errorText += L" On Line " + IntToString(m_reader->GetLine());
        if (!m_reader->GetFileName().empty())
            m_errorText += L" in File '" + StringToWString(m_reader->GetFileName()) + L"'.";
    }
    // Only texts containing "ResourceManager" are logged here; a plain "Failed to load font"
    // message is just stored.
    if (m_errorText.find(L"ResourceManager") != std::wstring::npos)
        logMessage("%s", WStringToString(m_errorText).c_str());
    return false;
}

void ResourceManager::ShowErrorAndQuit()
{
    QvAppBaseDidor *app = GetAppBase();
    if (!app)
        return;
    // The message is shown before quitting is requested. Without an application neither happens
    // and the call returns.
    app->ShowMessageBox(L"ResourceManager Error", m_errorText);
    app->QuitWithError(m_errorText);
}

ImageResourceInfo GetResourceImageInfo(const std::wstring &id)
{
    QvAppBaseDidor *app = GetAppBase();
    // Usable before the application or its manager exists: the caller then gets the same default
    // values as for an unknown id.
    ResourceManager *manager = app ? app->GetResourceManager() : nullptr;
    return manager ? manager->GetImageInfo(id) : ImageResourceInfo();
}

MovieResourceInfo GetResourceMovieInfo(const std::wstring &id)
{
    QvAppBaseDidor *app = GetAppBase();
    ResourceManager *manager = app ? app->GetResourceManager() : nullptr;
    return manager ? manager->GetMovieInfo(id) : MovieResourceInfo();
}

} // namespace QVCommon
