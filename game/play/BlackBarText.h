#pragma once
// The game's message bar: messages from the string table slide down from the
// top edge on a strip of three pictures, a portrait beside them when the
// picture id names a ready picture, and stay for a time that grows with the
// text. Messages queue; a new one cuts the shown one short (it shrinks away
// and the new one grows in), and a click dismisses the one shown. Asking
// again for the message on screen queues nothing and swallows the next
// click. Keys without a text of their own cycle through their numbered
// variants. The layout comes from the "BlackBar" section, as for the
// framework's bar.
#include "framework/game/flow/BlackBarTextBase.h"
#include "game/play/BlackBarCaption.h"

#include <memory>
#include <string>
#include <vector>

namespace Game {

class BlackBarText : public QVGame::BlackBarTextBase {
public:
    BlackBarText();

    void ShowTextWithImage(const std::wstring &key, const std::wstring &imageId, int ms) override;
    void Clear() override;
    void SkipCaption() override;

    // Only the front caption runs; a finished one leaves the queue, and the
    // one that replaces a caption cut short grows in.
    void Update(int ms) override;
    // The caption that left last (for two more draws), then the front one.
    void Draw(QVCommon::Graphics *g) override;

    const std::vector<std::unique_ptr<BlackBarCaption>> &GetQueue() const { return m_queue; }
    const BlackBarCaption *GetFinished() const { return m_finished.get(); }
    bool IsReplacePending() const { return m_replacePending; }

private:
    BlackBarCaption::Layout m_layout;
    bool m_replacePending = false;
    int m_finishedDraws = 0;
    std::vector<std::unique_ptr<BlackBarCaption>> m_queue;
    std::unique_ptr<BlackBarCaption> m_finished;
};

} // namespace Game
