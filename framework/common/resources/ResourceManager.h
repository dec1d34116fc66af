#pragma once
// The registry of the game's pictures, fonts and movies by id, filled from the
// resource manifest ("resources.xml" and its variants). Nothing is loaded while
// a manifest is read: an image or font loads through the shared caches the
// first time its id is asked for, prepared as its record says (alpha masks,
// cel layout, animation, colour and geometry changes). Movies only keep their
// parameters for the video layer.
//
// The first error since the error state was last cleared is kept as the error
// text; failures are results (false, empty handles), except in the three
// throwing lookups.
#include "framework/common/media/FontManager.h"
#include "framework/common/media/ImageAnimInfo.h"
#include "framework/common/media/ImageManager.h"

#include <array>
#include <exception>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace QVCommon {

class XMLReader;
struct XMLElement;

struct MovieResourceInfo {
    std::wstring path;
    std::wstring sound;
    int soundMode = 0; // 1 "free"
    std::wstring subtitles;
    bool looped = false;
    int skipMode = 0; // 0 none, 1 complete, 2 skip
    int alpha = 0;    // 0 none, 1 horizontal, 2 vertical
    bool highQuality = false;
    int startTime = 0;
    int x = 0;
    int y = 0;
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    int level = 0;
};

// What sprites copy of an image without loading it. An unknown id gives an
// empty id, scales 0 and one cel.
struct ImageResourceInfo {
    std::wstring id;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    int rows = 1;
    int cols = 1;
    bool highQuality = true;
    int level = 0;
    ImageAnimInfo animation;
};

struct ResourceManagerException : std::exception {
    explicit ResourceManagerException(const std::wstring &message);
    const char *what() const noexcept override { return m_narrow.c_str(); }

    std::wstring text; // the manager's error text when it was thrown

private:
    std::string m_narrow;
};

class ResourceManager {
public:
    enum Kind { KindImage = 0, KindFont = 1, KindMovie = 2 };

    struct BaseRes {
        virtual ~BaseRes() = default;
        // Drops the record's hold on its loaded object.
        virtual void Release() {}

        int kind = KindImage;
        std::wstring id;
        std::wstring group;
        std::wstring path;
        std::map<std::wstring, std::wstring> attributes;
        bool madeByProgram = false; // path "!program": never loaded from a file
    };

    struct ImageRes : BaseRes {
        ImageRes() { kind = KindImage; }
        void Release() override { handle.Release(); }

        ImageRef handle;
        std::wstring alphaImagePath;
        std::wstring alphaGridPath;
        std::wstring variant;
        bool withAlpha = true;
        bool purgeAfterUpload = true;
        bool noFilteringCall = true;
        int wrapMode = 0;
        int rows = 1;
        int cols = 1;
        int total = 1;
        ImageAnimInfo animation;
        std::array<int, 4> colorize = {-1, -1, -1, -1};
        int rotation = 0;
        bool mirrorX = false;
        bool mirrorY = false;
        int hue = 0;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool highQuality = true;
        int level = 0;
    };

    struct FontRes : BaseRes {
        FontRes() { kind = KindFont; }
        void Release() override { handle.Release(); }

        FontRef handle;
        std::wstring variant;
        bool trueType = false;
        int size = 0;
    };

    struct MovieRes : BaseRes {
        MovieRes() { kind = KindMovie; }

        MovieResourceInfo info;
    };

    using ResMap = std::map<std::wstring, std::unique_ptr<BaseRes>>;

    ResourceManager();
    virtual ~ResourceManager();
    ResourceManager(const ResourceManager &) = delete;
    ResourceManager &operator=(const ResourceManager &) = delete;

    // The caches the lookups load through: the application's unless set here
    // (code that runs without the application object, such as tests).
    void UseCaches(ImageManager *images, FontManager *fonts);

    // Lookups. GetImage and GetFont load on the first request; an unknown id,
    // a program-made resource or a failed load give an empty handle (a failed
    // load is tried again next time).
    ImageRef GetImage(const std::wstring &id);
    FontRef GetFont(const std::wstring &id);
    // Only what is loaded already; otherwise the error is recorded and
    // ResourceManagerException thrown.
    virtual ImageRef GetImageThrow(const std::wstring &id);
    virtual FontRef GetFontThrow(const std::wstring &id);
    virtual MovieResourceInfo GetMovieThrow(const std::wstring &id);
    ImageResourceInfo GetImageInfo(const std::wstring &id) const;
    MovieResourceInfo GetMovieInfo(const std::wstring &id) const;
    // The record lets its loaded object go; it loads again at the next request.
    bool ReleaseImage(const std::wstring &id);
    bool ReleaseFont(const std::wstring &id);

    // Records, null for unknown ids.
    const ImageRes *FindImage(const std::wstring &id) const;
    const FontRes *FindFont(const std::wstring &id) const;
    const MovieRes *FindMovie(const std::wstring &id) const;
    // The ids of a section in declaration order.
    std::vector<std::wstring> GetGroupIds(const std::wstring &group) const;

    // Whole sections.
    virtual bool LoadResources(const std::wstring &group);
    virtual void StartLoadResources(const std::wstring &group);
    virtual bool LoadNextResource();
    virtual void DeleteResources(const std::wstring &group);
    bool IsGroupLoaded(const std::wstring &group) const { return m_loadedGroups.count(group) != 0; }

    // Reads one manifest file; true when no error was recorded meanwhile.
    bool ParseResourcesFile(const std::wstring &path);
    // The same over a manifest in memory (named path in messages).
    bool ParseResourcesBytes(const unsigned char *bytes, size_t count);

    // Keeps the first message since the error state was cleared and logs it
    // when it names this class. Always false.
    bool ReportError(const std::wstring &text);
    std::wstring GetErrorText() const { return m_errorText; }
    bool HasError() const { return m_errorState; }
    // Shows the error text in a message box and quits the application.
    void ShowErrorAndQuit();

protected:
    // Manifest reading, one operation per level and element.
    virtual void ParseIntList(const std::wstring &text, std::vector<int> &list);
    // Registers the record (replacing an earlier one of its id) in map and in
    // the current group; null on failure, the record then deleted.
    virtual BaseRes *ParseCommonResource(const XMLElement &element, std::unique_ptr<BaseRes> record, ResMap &map);
    virtual bool ParseImageResourceRange(const XMLElement &element);
    virtual bool ParseImageResource(const XMLElement &element);
    virtual bool ParseFontResource(const XMLElement &element);
    virtual bool ParseMovieResource(const XMLElement &element);
    virtual bool ParseSetDefaults(const XMLElement &element);
    virtual bool CheckResourceAttributes(const XMLElement &element);
    virtual bool ParseResources();
    bool DoParseResources();

    // Loading steps.
    virtual bool LoadImage(ImageRes &record);
    virtual bool LoadFont(FontRes &record);
    virtual bool LoadMovie(MovieRes &record);
    virtual bool LoadAlphaImage(ImageRes &record, CImageBase *image);
    virtual bool LoadAlphaGridImage(ImageRes &record, CImageBase *image);
    virtual void OnResourceLoaded(BaseRes &record);
    virtual void DeleteMap(ResMap &map, const std::wstring &group);

private:
    bool ParseOpenedReader();
    ImageManager *Images() const;
    FontManager *Fonts() const;
    void ClearError();
    void ApplyPixelChanges(const ImageRes &record, CImageBase *image);
    // Records the message and throws the error text.
    [[noreturn]] void ThrowNotFound(const std::wstring &message);

    std::set<std::wstring> m_loadedGroups;
    ResMap m_images;
    ResMap m_fonts;
    ResMap m_movies;
    std::map<std::wstring, std::vector<BaseRes *>> m_groups;
    std::wstring m_currentGroup;
    std::vector<BaseRes *> *m_currentList = nullptr;
    size_t m_loadCursor = 0;
    std::unique_ptr<XMLReader> m_reader;
    std::wstring m_errorText;
    bool m_errorState = false;
    std::wstring m_defaultPath;
    std::wstring m_idPrefix;
    ImageManager *m_imageCache = nullptr;
    FontManager *m_fontCache = nullptr;
};

// GetImageInfo and GetMovieInfo of the application's resource manager; the
// unknown infos when there is none.
ImageResourceInfo GetResourceImageInfo(const std::wstring &id);
MovieResourceInfo GetResourceMovieInfo(const std::wstring &id);

} // namespace QVCommon
