#pragma once
// The strategy guide ("Guide"): a contents page of chapters, then pages of
// walkthrough lines with up to six pictures each; a click on a picture
// enlarges it to the screen's middle and another shrinks it back. The text
// and picture names come from the language's guide file, the pictures from
// "guide/2_full/" (or "guide/1_demo/"). The shown page is saved.
#include "framework/game/dialogs/CGameDialogBase.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace QVCommon {
class CFxSprite;
class CSpriteFont;
class CSpriteImage;
class XMLReader;
} // namespace QVCommon

namespace Game {

class GuideDialog : public QVGame::CGameDialogBase {
public:
    enum ButtonId { kClose = 0, kContents = 1, kPrevious = 2, kNext = 3 };
    enum ZoomState { kZoomNone = 0, kZoomEnlarged = 1, kZoomEnlarging = 2, kZoomShrinking = 3 };
    static constexpr int kContentsPage = -1;
    static constexpr int kPictureCount = 6;
    static constexpr int kZoomMs = 500;

    struct Page {
        std::wstring title;
        std::array<std::wstring, kPictureCount> pictures;
        std::wstring text;
    };
    struct Chapter {
        std::wstring title;
        int firstPage = 0;
    };

    GuideDialog(const std::wstring &name, QVGame::IGameDialogListener *listener);
    ~GuideDialog() override;

    void LoadGuide(const std::wstring &path);
    // The same over the bytes of a guide file.
    void LoadGuideBytes(const unsigned char *bytes, size_t count);
    void ShowPage();
    QVCommon::Rect GetPictureRect(int position) const;
    int HitTestContents(int x, int y) const;
    void GoToContentsEntry(int index);
    // The width of the shown page's text by the columns its pictures take.
    int GetPageTextWidth() const;

    using CGameDialogBase::Update;
    void Update(int ms) override;
    void Draw(QVCommon::Graphics *g) override;
    void MouseMove(int px, int py) override;
    void MouseDown(int px, int py, int button, int clicks) override;
    void MouseUp(int px, int py, int button, int clicks) override;
    void OnButtonPressed(int id) override;
    void Load(QVCommon::CDataContainer *node) override;
    void Save(QVCommon::CDataContainer *node) override;

    int GetCurrentPage() const { return m_currentPage; }
    void SetCurrentPage(int page) { m_currentPage = page; }
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    const std::vector<Page> &GetPages() const { return m_pages; }
    const std::vector<Chapter> &GetChapters() const { return m_chapters; }
    const std::vector<std::wstring> &GetContentsEntries() const { return m_entries; }
    const std::wstring &GetContentsHeading() const { return m_heading; }
    const std::wstring &GetChapterTitle() const { return m_chapterTitle; }
    const std::wstring &GetPageText() const { return m_pageText; }
    std::wstring GetCounterText() const;
    QVCommon::CSpriteImage *GetPicture(int position) const { return m_pictures[static_cast<size_t>(position)]; }
    int GetZoomState() const { return m_zoomState; }
    int GetZoomedPosition() const { return m_zoomedPosition; }
    QVCommon::CFxSprite *GetZoomedPicture() const { return m_zoomed.get(); }
    int GetHoveredEntry() const { return m_hoveredEntry; }
    int GetOriginX() const { return m_originX; }
    int GetOriginY() const { return m_originY; }

private:
    void ParseContents(QVCommon::XMLReader &reader);
    void ParseChapter(QVCommon::XMLReader &reader);
    void ParsePage(QVCommon::XMLReader &reader, const std::wstring &title);
    // A new read replaces the contents, chapters and pages.
    void ClearGuide();
    void ReadGuide(QVCommon::XMLReader &reader);
    void ClearPictures();
    bool PositionHit(int position, int x, int y) const;
    void DiscardZoom();
    void DrawContents(QVCommon::Graphics *g);
    void DrawPage(QVCommon::Graphics *g);
    void SetCursorKind(int kind);

    int m_originX = 0;
    int m_originY = 0;
    QVCommon::CSpriteImage *m_back = nullptr;
    QVCommon::CSpriteImage *m_number = nullptr;
    QVCommon::CSpriteFont *m_textFont = nullptr;
    QVCommon::CSpriteFont *m_buttonFont = nullptr;
    std::wstring m_header;
    std::wstring m_heading;
    std::vector<std::wstring> m_entries;
    std::vector<Chapter> m_chapters;
    std::vector<Page> m_pages;
    int m_currentPage = 0;
    std::wstring m_chapterTitle = L"%Chapter Name%";
    std::wstring m_pageText = L"%Str1\n%Str2\n%Str3";
    std::array<QVCommon::CSpriteImage *, kPictureCount> m_pictures{};
    int m_hoveredEntry = -1;
    int m_zoomState = kZoomNone;
    int m_zoomTime = 0;
    int m_zoomedPosition = -1;
    std::unique_ptr<QVCommon::CFxSprite> m_zoomed;
};

// The guide file of a language code; a code that is not two lower-case
// letters is logged and "en" taken.
std::wstring GuideFileFor(const std::wstring &language);

} // namespace Game
