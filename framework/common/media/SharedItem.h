#pragma once
// Counted sharing of cached objects. A cache keeps one SharedItem per key; its
// users hold SharedItemRef handles, each of which accounts for one count. The
// handles never delete the shared object: the cache's purge does, once the
// count is back at 0.
//
// A handle may instead own an object of its own (not from any cache), which it
// deletes when it is released.
#include <atomic>
#include <cstdint>
#include <utility>

namespace QVCommon {

template <typename T>
class SharedItem {
public:
    SharedItem() = default;
    virtual ~SharedItem() = default;
    SharedItem(const SharedItem &) = delete;
    SharedItem &operator=(const SharedItem &) = delete;

    // Null until the cache created the object, and when creating it failed.
    T *object = nullptr;
    // Handles lower it without the cache's lock, so it is atomic.
    std::atomic<int32_t> count{0};
};

template <typename T>
class SharedItemRef {
public:
    SharedItemRef() = default;
    // A handle on a cache item; counts itself.
    explicit SharedItemRef(SharedItem<T> *item) : m_item(item)
    {
        if (m_item)
            ++m_item->count;
    }
    // A handle owning an object outside every cache.
    SharedItemRef(T *object, bool ownsObject) : m_owned(object), m_ownsObject(ownsObject && object) {}

    // A copy shares the item (one more count) and the object, and owns nothing.
    SharedItemRef(const SharedItemRef &other) : m_item(other.m_item), m_owned(other.m_owned)
    {
        if (m_item)
            ++m_item->count;
    }
    SharedItemRef(SharedItemRef &&other) noexcept
        : m_item(std::exchange(other.m_item, nullptr)), m_owned(std::exchange(other.m_owned, nullptr)),
          m_ownsObject(std::exchange(other.m_ownsObject, false))
    {
    }
    SharedItemRef &operator=(SharedItemRef other) noexcept
    {
        Release();
        m_item = std::exchange(other.m_item, nullptr);
        m_owned = std::exchange(other.m_owned, nullptr);
        m_ownsObject = std::exchange(other.m_ownsObject, false);
        return *this;
    }
    virtual ~SharedItemRef() { Release(); }

    // The owned object, else the item's object, else null.
    T *Get() const
    {
        if (m_owned)
            return m_owned;
        return m_item ? m_item->object : nullptr;
    }
    SharedItem<T> *GetItem() const { return m_item; }

    // Deletes an owned object, gives the item's count back and empties the handle.
    void Release()
    {
        if (m_ownsObject)
            delete m_owned;
        m_owned = nullptr;
        m_ownsObject = false;
        if (m_item)
            --m_item->count;
        m_item = nullptr;
    }

private:
    SharedItem<T> *m_item = nullptr;
    T *m_owned = nullptr;
    bool m_ownsObject = false;
};

} // namespace QVCommon
