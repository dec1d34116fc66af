#include "game/play/guide/GuideDialog.h"

#include "engine/core/log.h"
#include "framework/common/app/CQvAppBase.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteFont.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/string_helpers.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/common/xml/XMLReader.h"
#include "framework/game/dialogs/dialog_text.h"
#include "framework/game/flow/CursorImplBase.h"
#include "game/play/picture_sprites.h"
#include "game/play/screen_area.h"

#include <algorithm>

namespace Game {

namespace {

const QVCommon::Color kGuideCaptionColour(218, 205, 127, 255);
const QVCommon::Color kHoveredEntryColour(255, 255, 50, 255);
const QVCommon::Color kGuideShade(64, 64, 64, 255);
constexpr int kGuideShadeAlpha = 150;
constexpr int kEntryLeft = 370;
constexpr int kEntryRight = 854;
constexpr int kEntryTop = 150;
constexpr int kEntryStep = 55;
constexpr int kEntryHeight = 58;
const std::wstring kFullPictures = L"guide/2_full/";
const std::wstring kDemoPictures = L"guide/1_demo/";

struct GuideButtonLayout {
    int id;
    const wchar_t *images;
    int x, y;
    const wchar_t *caption;
    bool mirrored;
};

const GuideButtonLayout kGuideButtons[] = {
    {GuideDialog::kClose, L"IMAGE_GUIDE_BTN", 700, 599, L"STR_CLOSE", false},
    {GuideDialog::kContents, L"IMAGE_GUIDE_BTN", 40, 599, L"STR_HOME", true},
    {GuideDialog::kPrevious, L"IMAGE_GUIDE_BTN_LEFT", 294, 594, nullptr, false},
    {GuideDialog::kNext, L"IMAGE_GUIDE_BTN_RIGHT", 600, 594, nullptr, false},
};

// The text of the element just opened: the next node's, which is the
// element's own end tag when it is empty.
std::wstring ElementText(QVCommon::XMLReader &reader)
{
    QVCommon::XMLElement next;
    return reader.NextElement(next) ? next.name : std::wstring();
}

bool IsLowerLetter(wchar_t c)
{
    return c >= L'a' && c <= L'z';
}

} // namespace

std::wstring GuideFileFor(const std::wstring &language)
{
    if (language.size() == 2 && IsLowerLetter(language[0]) && IsLowerLetter(language[1]))
        return L"guide/guide_" + language + L".xml";
    logMessage("[Guide] language code \"%s\" is not two lower-case letters; the English guide is read",
               QVCommon::WStringToString(language).c_str());
    return L"guide/guide_en.xml";
}

GuideDialog::GuideDialog(const std::wstring &name, QVGame::IGameDialogListener *listener)
    : CGameDialogBase(name, listener, false)
{
    m_back = LoadedPicture(L"IMAGE_GUIDE_BACK");
    m_number = LoadedPicture(L"IMAGE_GUIDE_NUMBER");
    m_textFont = QVCommon::GetControlFont(L"FONT_DEFAULT");
    m_buttonFont = QVCommon::GetControlFont(L"FONT_BTNS");
    const QVCommon::Rect visible = VisibleArea();
    const int backWidth = m_back ? m_back->GetWidth() : 0;
    const int backHeight = m_back ? m_back->GetHeight() : 0;
    m_originX = visible.x + (visible.width - backWidth) / 2;
    m_originY = visible.y + (visible.height - backHeight) / 2;
    for (const GuideButtonLayout &row : kGuideButtons) {
        auto *button = new QVCommon::UIButton(row.id, this);
        button->SetImages(row.images);
        button->SetPosition(m_originX + row.x, m_originY + row.y);
        button->SetHitTestMode(0);
        button->SetSounds(L"global_button_click", L"global_button_toggle");
        button->mirrorX = row.mirrored;
        if (row.caption) {
            button->caption = QVGame::GetLocalText(row.caption);
            button->font = m_buttonFont;
            button->captionScale = 0.9f;
            button->captionOffsetX = 39;
            button->captionOffsetY = 12;
            button->captionWidth = 166;
            button->captionHeight = 43;
            button->SetColor(kGuideCaptionColour, false, 6);
        }
        m_buttons.push_back(button);
    }
    m_header = QVGame::GetLocalText(L"STR_GUIDE_HEADER");
    const auto *application = dynamic_cast<QVCommon::CQvAppBase *>(QVCommon::GetAppBase());
    LoadGuide(GuideFileFor(application ? application->GetLanguage() : std::wstring(L"en")));
    ShowPage();
}

GuideDialog::~GuideDialog()
{
    QVCommon::UnloadControlSprite(m_back);
    QVCommon::UnloadControlSprite(m_number);
    ClearPictures();
}

void GuideDialog::LoadGuide(const std::wstring &path)
{
    ClearGuide();
    QVCommon::XMLReader reader;
    if (!reader.OpenFile(path)) {
        logMessage("[Guide] cannot read %s; the guide is empty", QVCommon::WStringToString(path).c_str());
        return;
    }
    ReadGuide(reader);
}

void GuideDialog::LoadGuideBytes(const unsigned char *bytes, size_t count)
{
    ClearGuide();
    QVCommon::XMLReader reader;
    if (reader.OpenBytes(bytes, count))
        ReadGuide(reader);
}

void GuideDialog::ClearGuide()
{
    m_pages.clear();
    m_chapters.clear();
    m_entries.clear();
    m_heading.clear();
}

void GuideDialog::ReadGuide(QVCommon::XMLReader &reader)
{
    QVCommon::XMLElement element;
    while (reader.NextElement(element)) {
        if (element.kind != QVCommon::XMLElement::KindStartElement)
            continue;
        if (element.name == L"toc")
            ParseContents(reader);
        else if (element.name == L"chapter")
            ParseChapter(reader);
    }
    if (reader.HasError())
        logMessage("[Guide] the guide is damaged at line %d; what came before is kept", reader.GetLine());
}

void GuideDialog::ParseContents(QVCommon::XMLReader &reader)
{
    QVCommon::XMLElement element;
    while (reader.NextElement(element)) {
        if (element.kind == QVCommon::XMLElement::KindEndElement && element.name == L"toc")
            return;
        if (element.kind != QVCommon::XMLElement::KindStartElement)
            continue;
        if (element.name == L"h2")
            m_heading = ElementText(reader);
        else if (element.name == L"li")
            m_entries.push_back(ElementText(reader));
    }
}

void GuideDialog::ParseChapter(QVCommon::XMLReader &reader)
{
    Chapter chapter{std::wstring(), static_cast<int>(m_pages.size())};
    QVCommon::XMLElement element;
    while (reader.NextElement(element)) {
        if (element.kind == QVCommon::XMLElement::KindEndElement && element.name == L"chapter")
            break;
        if (element.kind != QVCommon::XMLElement::KindStartElement)
            continue;
        if (element.name == L"h2") {
            if (!chapter.title.empty())
                m_chapters.push_back(chapter);
            chapter.title = ElementText(reader);
        } else if (element.name == L"page") {
            ParsePage(reader, chapter.title);
        }
    }
    m_chapters.push_back(chapter);
}

void GuideDialog::ParsePage(QVCommon::XMLReader &reader, const std::wstring &title)
{
    Page page;
    page.title = title;
    QVCommon::XMLElement element;
    while (reader.NextElement(element)) {
        if (element.kind == QVCommon::XMLElement::KindEndElement && element.name == L"page")
            break;
        if (element.kind != QVCommon::XMLElement::KindStartElement)
            continue;
        if (element.name == L"img") {
            int position = element.GetAttributeInt(L"position", 0);
            if (position < 0 || position >= kPictureCount)
                position = 0;
            page.pictures[static_cast<size_t>(position)] = element.GetAttribute(L"src");
        } else if (element.name == L"li") {
            page.text += L"* " + ElementText(reader) + L"\n";
        }
    }
    m_pages.push_back(page);
}

void GuideDialog::ClearPictures()
{
    for (QVCommon::CSpriteImage *&picture : m_pictures) {
        QVCommon::UnloadControlSprite(picture);
        picture = nullptr;
    }
}

void GuideDialog::ShowPage()
{
    if (m_currentPage == kContentsPage) {
        ClearPictures();
        return;
    }
    if (m_currentPage < 0 || m_currentPage >= GetPageCount())
        return;
    const Page &page = m_pages[static_cast<size_t>(m_currentPage)];
    m_chapterTitle = page.title;
    m_pageText = page.text;
    ClearPictures();
    for (size_t i = 0; i < page.pictures.size(); ++i) {
        const std::wstring &name = page.pictures[i];
        if (name.empty())
            continue;
        const std::wstring full = kFullPictures + name;
        m_pictures[i] = LoadedPictureFile(QVCommon::FileExists(full) ? full : kDemoPictures + name);
    }
}

QVCommon::Rect GuideDialog::GetPictureRect(int position) const
{
    if (position < 0 || position >= kPictureCount)
        return QVCommon::Rect(0, 0, 0, 0);
    return QVCommon::Rect(m_originX + 823 - 154 * (position % 2), m_originY + 145 + 115 * (position / 2), 140, 105);
}

bool GuideDialog::PositionHit(int position, int x, int y) const
{
    if (!m_pictures[static_cast<size_t>(position)])
        return false;
    const QVCommon::Rect rect = GetPictureRect(position);
    return x >= rect.x && y >= rect.y && x <= rect.x + rect.width && y <= rect.y + rect.height;
}

int GuideDialog::HitTestContents(int x, int y) const
{
    for (int n = static_cast<int>(m_entries.size()) - 1; n >= 0; --n) {
        const int top = kEntryTop + kEntryStep * n;
        if (x >= kEntryLeft && x <= kEntryRight && y >= top && y <= top + kEntryHeight)
            return n;
    }
    return -1;
}

void GuideDialog::GoToContentsEntry(int index)
{
    if (index < 0 || index >= static_cast<int>(m_entries.size()))
        return;
    for (const Chapter &chapter : m_chapters) {
        if (chapter.title == m_entries[static_cast<size_t>(index)]) {
            m_currentPage = chapter.firstPage;
            ShowPage();
            return;
        }
    }
}

int GuideDialog::GetPageTextWidth() const
{
    if (m_pictures[1] || m_pictures[3] || m_pictures[5])
        return 630;
    if (m_pictures[0] || m_pictures[2] || m_pictures[4])
        return 715;
    return 880;
}

std::wstring GuideDialog::GetCounterText() const
{
    return std::to_wstring(m_currentPage + 1) + L"/" + std::to_wstring(GetPageCount());
}

void GuideDialog::SetCursorKind(int kind)
{
    if (QVGame::CursorImplBase *cursor = QVGame::GetGameCursor())
        cursor->SetCursorKind(kind);
}

void GuideDialog::DiscardZoom()
{
    m_zoomed.reset();
}

void GuideDialog::Update(int ms)
{
    CGameDialogBase::Update(ms);
    if (m_zoomTime > 0) {
        m_zoomTime = std::max(m_zoomTime - ms, 0);
        if (m_zoomTime == 0) {
            if (m_zoomState == kZoomEnlarging) {
                m_zoomState = kZoomEnlarged;
            } else if (m_zoomState == kZoomShrinking) {
                m_zoomState = kZoomNone;
                m_zoomed.reset();
                m_zoomedPosition = -1;
            }
        }
    }
    if (m_zoomed)
        m_zoomed->Update(ms);
}

void GuideDialog::Draw(QVCommon::Graphics *g)
{
    const float alpha = GetVisibility();
    const QVCommon::Rect screen = ScreenArea();
    QVCommon::Color shade = kGuideShade;
    shade.a = static_cast<int>(kGuideShadeAlpha * alpha);
    g->SetColor(shade);
    g->FillRect(0, 0, screen.width, screen.height);
    g->SetColorizeImages(true);
    g->SetColor(QVCommon::Color(255, 255, 255, m_alpha));
    if (m_back)
        m_back->DrawXY(g, m_originX, m_originY);
    if (m_number)
        m_number->DrawXY(g, m_originX + 396, m_originY + 595);
    g->SetColorizeImages(false);
    g->SetColor(QVCommon::Color(255, 255, 255, m_alpha));
    if (m_currentPage == kContentsPage)
        DrawContents(g);
    else
        DrawPage(g);
    DrawButtons(g);
    if (m_zoomState != kZoomNone && m_zoomed)
        m_zoomed->DrawWithAlpha(g, true, alpha);
}

void GuideDialog::DrawContents(QVCommon::Graphics *g)
{
    if (!m_buttonFont || !m_textFont)
        return;
    m_buttonFont->DrawTextInRect(g, QVCommon::Rect(m_originX + 360, m_originY + 30, 259, 30), m_heading, -1, 0,
                                 QVCommon::CSpriteFont::AlignTop, 0.8f, false, true);
    g->SetColor(QVCommon::Color(255, 255, 255, m_alpha));
    for (size_t n = 0; n < m_entries.size(); ++n) {
        const bool hovered = static_cast<int>(n) == m_hoveredEntry;
        if (hovered)
            g->SetColor(kHoveredEntryColour);
        const QVCommon::Rect rect(m_originX + 250, kEntryTop + kEntryStep * static_cast<int>(n), 484, kEntryHeight);
        m_textFont->DrawTextInRect(g, rect, m_entries[n], -1, 0, QVCommon::CSpriteFont::AlignTop, 0.5f, false, true);
        if (hovered)
            g->SetColor(QVCommon::Color(255, 255, 255, 255));
    }
}

void GuideDialog::DrawPage(QVCommon::Graphics *g)
{
    if (m_buttonFont && m_textFont) {
        const QVCommon::Color white(255, 255, 255, m_alpha);
        m_buttonFont->DrawTextInRect(g, QVCommon::Rect(m_originX + 365, m_originY + 30, 259, 30), m_header, -1, 0,
                                     QVCommon::CSpriteFont::AlignTop, 0.8f, false, true);
        g->SetColor(white);
        m_textFont->DrawTextInRect(g, QVCommon::Rect(m_originX + 265, m_originY + 70, 484, 58), m_chapterTitle, -1, 0,
                                   QVCommon::CSpriteFont::AlignTop, 0.6f, false, true);
        g->SetColor(white);
        m_textFont->DrawTextInRect(g, QVCommon::Rect(m_originX + 40, m_originY + 138, GetPageTextWidth(), 470),
                                   m_pageText, -1, -1, QVCommon::CSpriteFont::AlignTop, 0.6f, false, true);
        m_buttonFont->DrawTextInRect(g, QVCommon::Rect(m_originX + 450, m_originY + 620, 93, 40), GetCounterText(), -1,
                                     0, QVCommon::CSpriteFont::AlignTop, 1.0f, false, true);
    }
    g->SetColorizeImages(true);
    g->SetColor(QVCommon::Color(255, 255, 255, m_alpha));
    for (int position = 0; position < kPictureCount; ++position) {
        QVCommon::CSpriteImage *picture = m_pictures[static_cast<size_t>(position)];
        if (!picture || position == m_zoomedPosition)
            continue;
        const QVCommon::Rect rect = GetPictureRect(position);
        picture->DrawStretched(g, rect.x, rect.y, rect.width, rect.height);
    }
    g->SetColorizeImages(false);
}

void GuideDialog::MouseMove(int px, int py)
{
    SetCursorKind(QVGame::CursorImplBase::kPointer);
    if (m_zoomState == kZoomNone) {
        if (m_currentPage == kContentsPage)
            m_hoveredEntry = HitTestContents(px, py);
        for (int position = 0; position < kPictureCount; ++position) {
            if (PositionHit(position, px, py))
                SetCursorKind(QVGame::CursorImplBase::kZoom);
        }
    } else if (m_zoomState == kZoomEnlarged) {
        SetCursorKind(QVGame::CursorImplBase::kZoom);
    }
    CGameDialogBase::MouseMove(px, py);
}

void GuideDialog::MouseDown(int px, int py, int button, int clicks)
{
    CGameDialogBase::MouseDown(px, py, button, clicks);
}

void GuideDialog::MouseUp(int px, int py, int button, int clicks)
{
    if (m_zoomState == kZoomEnlarged) {
        QVCommon::CSpriteImage *picture =
            m_zoomedPosition >= 0 ? m_pictures[static_cast<size_t>(m_zoomedPosition)] : nullptr;
        if (m_zoomed && picture && picture->GetWidth() > 0 && picture->GetHeight() > 0) {
            const QVCommon::Rect rect = GetPictureRect(m_zoomedPosition);
            auto *back = new QVCommon::FxSpriteActionParallel;
            back->AddAction(new QVCommon::FxSpriteActionMoveTo(rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f,
                                                               kZoomMs, false));
            back->AddAction(new QVCommon::FxSpriteActionScaleTo(
                static_cast<float>(rect.width) / picture->GetWidth(),
                static_cast<float>(rect.height) / picture->GetHeight(), kZoomMs));
            m_zoomed->RunAction(back);
        }
        m_zoomState = kZoomShrinking;
        m_zoomTime = kZoomMs;
    } else if (m_zoomState == kZoomNone) {
        if (m_currentPage == kContentsPage && m_hoveredEntry >= 0)
            GoToContentsEntry(m_hoveredEntry);
        for (int position = 0; position < kPictureCount; ++position) {
            QVCommon::CSpriteImage *picture = m_pictures[static_cast<size_t>(position)];
            if (!PositionHit(position, px, py) || picture->GetWidth() <= 0 || picture->GetHeight() <= 0)
                continue;
            const QVCommon::Rect rect = GetPictureRect(position);
            const QVCommon::Rect screen = ScreenArea();
            m_zoomed = std::make_unique<QVCommon::CFxSprite>(picture, false);
            m_zoomed->SetCenter(picture->GetWidth() / 2, picture->GetHeight() / 2);
            m_zoomed->SetScale(140.0f / picture->GetWidth(), 105.0f / picture->GetHeight());
            m_zoomed->SetPositionF(rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f);
            m_zoomed->SetAlpha(1.0f);
            auto *grow = new QVCommon::FxSpriteActionParallel;
            grow->AddAction(new QVCommon::FxSpriteActionMoveTo(screen.width / 2.0f, screen.height / 2.0f, kZoomMs, false));
            grow->AddAction(new QVCommon::FxSpriteActionScaleTo(1.0f, 1.0f, kZoomMs));
            m_zoomed->RunAction(grow);
            m_zoomedPosition = position;
            if (m_zoomState == kZoomNone) {
                m_zoomState = kZoomEnlarging;
                m_zoomTime = kZoomMs;
            }
        }
    }
    CGameDialogBase::MouseUp(px, py, button, clicks);
}

void GuideDialog::OnButtonPressed(int id)
{
    switch (id) {
    case kClose:
        DiscardZoom();
        Close(false);
        return;
    case kContents:
        m_currentPage = kContentsPage;
        break;
    case kPrevious:
        if (--m_currentPage < kContentsPage)
            m_currentPage = GetPageCount() - 1;
        break;
    case kNext:
        if (++m_currentPage > GetPageCount() - 1)
            m_currentPage = kContentsPage;
        DiscardZoom();
        break;
    default:
        return;
    }
    ShowPage();
}

void GuideDialog::Load(QVCommon::CDataContainer *node)
{
    const QVCommon::CDataContainer *guide = node ? node->GetContainer(L"Guide") : nullptr;
    if (!guide)
        return;
    // A page outside the guide would count on from it and reach the int's end.
    const int saved = guide->GetInt(L"Page", 0);
    const int lastPage = GetPageCount() - 1;
    m_currentPage = std::clamp(saved, kContentsPage, std::max(lastPage, kContentsPage));
    if (saved < kContentsPage)
        logMessage("[Guide] saved page %d is below the contents page; the contents are shown", saved);
    else if (saved > lastPage)
        logMessage("[Guide] saved page %d is beyond the guide's %d pages; %s shown", saved, GetPageCount(),
                   lastPage >= 0 ? "the last page is" : "the contents are");
    ShowPage();
    SetLoaded(true);
}

void GuideDialog::Save(QVCommon::CDataContainer *node)
{
    QVCommon::CDataContainer *guide = node->AddContainer(L"Guide", true);
    if (m_currentPage != 0)
        guide->SetInt(L"Page", m_currentPage);
}

} // namespace Game
