/*
 * Keeps captions in a queue of which only the front one is updated and drawn. A request first has
 * its key resolved by NextCaptionKey, then is dropped as a duplicate or appended, and it tells a
 * different caption in front to slide out. Clicks reach SkipCaption, which also only starts the
 * slide; Update removes the caption once it reports that it is done. The layout is read once, in
 * the constructor, and handed to each caption as it is created.
 */
#include "framework/game/flow/BlackBarTextBase.h"

#include "engine/core/log.h"
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/xml/CTextLibrary.h"
#include "framework/game/dialogs/dialog_text.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/scene/CGameDescription.h"

#include <algorithm>
#include <limits>
#include <map>

namespace QVGame {

namespace {

bool HasText(const std::wstring &key)
{
    const QVCommon::CTextLibrary *texts = QVCommon::GetTextLibrary();
    return texts && texts->HasText(key);
}

std::wstring Numbered(const std::wstring &key, int number)
{
    return key + L"." + std::to_wstring(number);
}

// The last number used per key, for the whole run.
std::map<std::wstring, int> &NumberedCounters()
{
    static std::map<std::wstring, int> counters;
    return counters;
}

} // namespace

std::wstring NextCaptionKey(const std::wstring &key)
{
    if (HasText(key))
        return key;
    std::map<std::wstring, int> &counters = NumberedCounters();
    auto found = counters.find(key);
    // With texts KEY.1 to KEY.3 and a counter of 3, the candidate 4 has no text and the next test
    // brings it back to 1. The limit check keeps the addition from overflowing.
    int candidate = found != counters.end() && found->second < std::numeric_limits<int>::max() ? found->second + 1 : 1;
    if (!HasText(Numbered(key, candidate)))
        candidate = 1;
    // Not even number 1 exists, so the plain key goes back and no counter is stored.
    if (!HasText(Numbered(key, candidate)))
        return key;
    counters[key] = candidate;
    return Numbered(key, candidate);
}

BlackBarTextBase::BlackBarTextBase()
{
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    CController *controller = GetController();
    if (const CGameDescription *description = controller ? controller->GetGameDescription() : nullptr) {
        const bool wide = application && application->IsWideScreen();
        m_margin = description->GetInfoInt(L"BlackBar", wide ? L"MarginWide" : L"Margin");
        const std::wstring font = description->GetInfoString(L"BlackBar", L"Font");
        QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager();
        if (sprites && !font.empty())
            m_font = sprites->GetFontSprite(font);
        m_backColor = description->GetInfoColor(L"BlackBar", L"BackColor");
        m_textColor = description->GetInfoColor(L"BlackBar", L"TextColor");
    }
    m_width = application ? application->GetScreenWidth() : 0;
    // A margin that would leave the text no room (or a negative one) is data
    // gone wrong; without an application there is no bar to fit.
    const int widest = std::max(0, m_width / 2);
    // Half the width is the limit: on a bar 1024 wide a margin of 600 becomes 512 and leaves a
    // text width of 0, while -5 becomes 0. Without an application the width is 0, so the margin
    // silently becomes 0 too.
    if (m_margin < 0 || m_margin > widest) {
        if (application)
            logMessage("[BlackBarText] !!! Margin %d does not fit a bar %d wide; %d is used.", m_margin, m_width,
                       std::clamp(m_margin, 0, widest));
        m_margin = std::clamp(m_margin, 0, widest);
    }
    m_textWidth = m_width - 2 * m_margin;
}

BlackBarTextBase::~BlackBarTextBase()
{
    // Inside a destructor this runs the Clear of this class, not an override in a derived one.
    Clear();
}

void BlackBarTextBase::MouseUp(int, int, int, int)
{
    SkipCaption();
}

void BlackBarTextBase::ShowText(const std::wstring &key, const std::wstring &second, int number)
{
    // The second text goes into the trace only; the image id passed on is empty.
    GetServiceTrace().Record(L"BlackBar", L"ShowText", {key, second, TraceArg(number)});
    ShowTextWithImage(key, std::wstring(), number);
}

void BlackBarTextBase::ShowText(const std::wstring &key, const std::wstring &)
{
    ShowTextWithImage(key, std::wstring(), -1);
}

void BlackBarTextBase::ShowText(const std::wstring &key)
{
    ShowTextWithImage(key, key, -1);
}

void BlackBarTextBase::ShowTextWithImage(const std::wstring &requested, const std::wstring &, int)
{
    const std::wstring key = NextCaptionKey(requested);
    // Compared after numbering, so a repeated request for a key with several variants usually
    // resolves to the next one and does not count as a repeat. A true repeat keeps the caption and
    // makes the next click harmless to it.
    if (!m_captions.empty() && m_captions.front()->GetKey() == key) {
        m_clickGuard = true;
        return;
    }
    // The front caption stays in the queue while it slides out, so the new one has to wait for it.
    if (!m_captions.empty())
        m_captions.front()->SlideOut();
    // A key already waiting further back keeps its place and is not added twice.
    const bool queued = std::any_of(m_captions.begin(), m_captions.end(),
                                    [&key](const auto &caption) { return caption->GetKey() == key; });
    if (!queued)
        m_captions.push_back(
            std::make_unique<BlackBarTextItem>(key, GetLocalText(key), m_font, m_width, m_margin, m_textWidth));
}

void BlackBarTextBase::Clear()
{
    m_captions.clear();
}

void BlackBarTextBase::SkipCaption()
{
    if (m_captions.empty())
        return;
    // The guard swallows one click only; the one after it dismisses the caption.
    if (m_clickGuard) {
        m_clickGuard = false;
        return;
    }
    m_captions.front()->SlideOut();
}

void BlackBarTextBase::Update(int ms)
{
    if (m_captions.empty())
        return;
    m_captions.front()->Update(ms);
    // At most one caption leaves per call, and the one behind it gets its first update on the next
    // call.
    if (m_captions.front()->GetState() == BlackBarTextItem::kDone)
        m_captions.erase(m_captions.begin());
}

void BlackBarTextBase::Draw(QVCommon::Graphics *g)
{
    if (!m_captions.empty())
        m_captions.front()->Draw(g, m_backColor, m_textColor);
}

} // namespace QVGame
