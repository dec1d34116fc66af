/*
 * Reads subtitle tracks from an XML file and hands out copies for playback. The constructor loads
 * the file once: the root element sets defaults, any other element except Item opens a track, and
 * Item elements fill the track opened last. A copy answers from its own lines and its time field,
 * which outside code must advance. Line texts stay string ids until they are asked for.
 */
#include "framework/common/xml/CSubtitlesLibrary.h"

#include "engine/core/log.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/util/text_forms.h"
#include "framework/common/xml/CTextLibrary.h"
#include "framework/common/xml/XMLReader.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace QVCommon {

namespace {

// The subtraction is done in 64 bits because two ints can lie further apart than an int can hold;
// the result is capped at INT_MAX.
int Distance(int a, int b)
{
    long long difference = std::llabs(static_cast<long long>(a) - b);
    return static_cast<int>(std::min<long long>(difference, INT_MAX));
}

} // namespace

CSubtitles::CSubtitles(const SubtitleTrackInfo &track)
    : name(track.name), back(track.back), font(track.font), scale(track.scale), rect(track.rect),
      color(track.color), items(track.items)
{
    // firstStart begins at 999999 and lastEnd at 0, so the first line normally replaces both.
    for (const SubtitleItem &item : items) {
        firstStart = std::min(firstStart, item.start);
        lastEnd = std::max(lastEnd, item.end);
    }
}

std::wstring CSubtitles::GetCurrentText() const
{
    if (time < 0 || time > lastEnd)
        return std::wstring();
    for (const SubtitleItem &item : items) {
        if (item.start <= time && time <= item.end) {
            const CTextLibrary *library = GetTextLibrary();
            // Without a text library the raw id is returned.
            return library ? library->GetText(item.text) : item.text;
        }
    }
    return std::wstring();
}

void CSubtitles::GetCurrentItemDistance(int *toPreviousEnd, int *toNextStart) const
{
    for (size_t i = 1; i < items.size(); ++i) {
        const SubtitleItem &earlier = items[i - 1];
        const SubtitleItem &later = items[i];
        // With one line ending at 1000 and the next starting at 1500, time 1200 gives 200 and 300.
        // Lines that overlap leave no gap and never match.
        if (earlier.end <= time && time <= later.start) {
            if (toPreviousEnd)
                *toPreviousEnd = Distance(earlier.end, time);
            if (toNextStart)
                *toNextStart = Distance(later.start, time);
        }
    }
}

CSubtitlesLibrary::CSubtitlesLibrary(const std::wstring &path) : m_path(path)
{
    Load();
}

// Looks up without inserting, so an unknown name leaves the library unchanged, unlike GetTrack.
std::unique_ptr<CSubtitles> CSubtitlesLibrary::CreateSubtitles(const std::wstring &trackName) const
{
    auto found = m_tracks.find(trackName);
    if (found == m_tracks.end())
        return nullptr;
    return std::make_unique<CSubtitles>(found->second);
}

SubtitleTrackInfo &CSubtitlesLibrary::GetTrack(const std::wstring &trackName)
{
    // References into a std::map survive later insertions, which lets Load hold on to the current
    // track while it adds lines.
    SubtitleTrackInfo &track = m_tracks[trackName];
    track.name = trackName;
    return track;
}

void CSubtitlesLibrary::Load()
{
    XMLReader reader;
    if (!reader.OpenFile(m_path))
        return;
    // Defaults for the tracks that follow the root element.
    float defaultScale = 1.0f;
    Rect defaultRect;
    // Null until the first track element; an Item before that is dropped.
    SubtitleTrackInfo *current = nullptr;
    XMLElement element;
    while (reader.NextElement(element)) {
        if (element.kind != XMLElement::KindStartElement)
            continue;
        if (element.name == L"SubtitlesLibrary") {
            defaultScale = static_cast<float>(element.GetAttributeFloat(L"Scale", 1.0));
            defaultRect = StringToRect(element.GetAttribute(L"Rect", L"0,0,0,0"));
        } else if (element.name == L"Item") {
            if (current)
                current->items.push_back({element.GetAttribute(L"Text"), element.GetAttributeInt(L"Start", 0),
                                          element.GetAttributeInt(L"End", 0)});
        } else {
            // A repeated track keeps its first look and collects the lines of both.
            bool known = m_tracks.count(element.name) != 0;
            // GetTrack creates the entry, so whether the track was known has to be asked before
            // this call.
            current = &GetTrack(element.name);
            if (known)
                continue;
            current->back = element.GetAttribute(L"Back");
            current->font = element.GetAttribute(L"Font", L"FONT_DEFAULT");
            current->scale = static_cast<float>(element.GetAttributeFloat(L"Scale", defaultScale));
            std::wstring rect = element.GetAttribute(L"Rect");
            // An empty Rect takes the root's rectangle, just as a missing Scale takes the root's
            // scale.
            current->rect = rect.empty() ? defaultRect : StringToRect(rect);
            current->color = StringToColor(element.GetAttribute(L"Color", L"255,255,255,255"));
        }
    }
    if (reader.HasError())
        logMessage("[CSubtitlesLibrary::Load] !!! %s, line %d: %ls; the tracks before it are kept.",
                   reader.GetFileName().c_str(), reader.GetLine(), reader.GetErrorMessage().c_str());
}

} // namespace QVCommon
