/*
 * Keeps the captions in a queue of which only the front one is updated, and hands each its layout,
 * font and colour. A request builds a caption and may cut the front one short; Update later moves
 * a finished front out and, if a replacement was asked for, starts the next one growing. The
 * finished caption is kept aside for Draw, which paints it under its successor. The click guard
 * links a repeated request to the next SkipCaption.
 */
#include "game/play/BlackBarText.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/game/dialogs/dialog_text.h"
#include "framework/game/flow/CController.h"
#include "framework/game/scene/CGameDescription.h"

namespace Game {

namespace {

const wchar_t *const kSection = L"BlackBar";
// How many draws a caption that has left the queue still gets, so that the
// next one finds the strip where this one left it.
constexpr int kFinishedDraws = 2;

// A colour the section does not give is opaque black.
QVCommon::Color ColourOr(const wchar_t *key, const QVCommon::Color &read)
{
    // Without a controller or a game description the colour is black as well.
    const QVGame::CController *controller = QVGame::GetController();
    const QVGame::CGameDescription *description = controller ? controller->GetGameDescription() : nullptr;
    return description && description->HasInfo(kSection, key) ? read : QVCommon::Color(0, 0, 0, 255);
}

QVCommon::CSpriteImage *ReadyPicture(const std::wstring &id)
{
    QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager();
    if (id.empty() || !sprites)
        return nullptr;
    QVCommon::CSpriteImage *picture = sprites->GetImageSprite(id, true, true);
    // A picture that is not ready counts as none, so the caption keeps its full text width.
    return picture && picture->IsReady() ? picture : nullptr;
}

} // namespace

BlackBarText::BlackBarText()
{
    m_backColor = ColourOr(L"BackColor", m_backColor);
    m_textColor = ColourOr(L"TextColor", m_textColor);
    m_layout.screenWidth = m_width;
    m_layout.margin = m_margin;
    m_layout.textWidth = m_textWidth;
    if (QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase()) {
        const QVCommon::Rect *visible = application->GetVisibleRect();
        m_layout.stripWidth = visible->width;
        // Centres the strip on the layout's width; the result is negative when the visible part is
        // wider: (1024 - 1366) / 2 = -171.
        m_layout.stripX = (m_width - visible->width) / 2;
        application->GetScreenMargins(nullptr, nullptr, &m_layout.rightScreenMargin, nullptr);
    }
}

void BlackBarText::ShowTextWithImage(const std::wstring &requested, const std::wstring &imageId, int ms)
{
    // The key is resolved first, so the comparison below is between the keys that really supply
    // the text.
    const std::wstring key = QVGame::NextCaptionKey(requested);
    if (!m_queue.empty()) {
        BlackBarCaption &front = *m_queue.front();
        // Only the front is compared; a message waiting further back is queued again when asked
        // for twice.
        if (front.GetKey() == key) {
            m_clickGuard = true;
            return;
        }
        // A front in any other state runs its course, and the new caption waits behind it.
        if (front.GetState() == BlackBarCaption::kShown)
            front.Start(BlackBarCaption::kShrinkingOut, BlackBarCaption::kResizeMs);
        m_replacePending = true;
    }
    auto caption = std::make_unique<BlackBarCaption>(key, QVGame::GetLocalText(key), m_font, m_layout, ms);
    caption->SetPortrait(ReadyPicture(imageId));
    m_queue.push_back(std::move(caption));
}

void BlackBarText::Clear()
{
    m_queue.clear();
}

void BlackBarText::SkipCaption()
{
    if (m_queue.empty())
        return;
    // The guard swallows one click and is then spent. With an empty queue it is not touched.
    if (m_clickGuard) {
        m_clickGuard = false;
        return;
    }
    BlackBarCaption &front = *m_queue.front();
    if (front.GetState() == BlackBarCaption::kShown)
        front.Start(BlackBarCaption::kSlidingOut, BlackBarCaption::kSlideMs);
}

void BlackBarText::Update(int ms)
{
    if (m_queue.empty())
        return;
    m_queue.front()->Update(ms);
    if (m_queue.front()->GetState() != BlackBarCaption::kFinished)
        return;
    // Moved out before the erase, which would otherwise destroy the caption that Draw still needs.
    m_finished = std::move(m_queue.front());
    m_finishedDraws = 0;
    m_queue.erase(m_queue.begin());
    if (m_replacePending) {
        // Leaving kNew here skips the slide from the top. Without a pending replacement the next
        // caption stays in kNew and starts sliding on the next Update.
        if (!m_queue.empty() && m_queue.front()->GetState() == BlackBarCaption::kNew)
            m_queue.front()->Start(BlackBarCaption::kGrowingIn, BlackBarCaption::kResizeMs);
        m_replacePending = false;
    }
}

void BlackBarText::Draw(QVCommon::Graphics *g)
{
    // With nothing queued the finished caption is not drawn either; it only bridges the change to
    // a successor.
    if (m_queue.empty())
        return;
    if (m_finished && m_finishedDraws >= kFinishedDraws)
        m_finished.reset();
    if (m_finished && m_finished->GetState() != BlackBarCaption::kNew) {
        m_finished->Draw(g, m_textColor);
        ++m_finishedDraws;
    }
    // A caption in kNew has had no Update yet and so has no place on screen.
    if (m_queue.front()->GetState() != BlackBarCaption::kNew)
        m_queue.front()->Draw(g, m_textColor);
}

} // namespace Game
