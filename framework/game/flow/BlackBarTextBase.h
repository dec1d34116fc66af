#pragma once
// The message bar of the play screen, in the form the scene scripts need:
// queued captions are recorded in the service trace and kept in order.
#include <string>
#include <vector>

namespace QVGame {

class BlackBarTextBase {
public:
    struct Caption {
        std::wstring key;
        std::wstring second;
    };

    virtual ~BlackBarTextBase() = default;

    // Queues a caption; the framework passes key and second text to ShowText.
    virtual void ShowMessage(const std::wstring &key, const std::wstring &second, int number);
    virtual void ShowText(const std::wstring &key, const std::wstring &second);

    const std::vector<Caption> &GetQueue() const { return m_queue; }

protected:
    std::vector<Caption> m_queue;
};

} // namespace QVGame
