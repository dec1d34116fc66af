#pragma once
// The bookkeeping shared by the image and the font cache: one counted entry
// per (path, variant) key, compared with ASCII letters upper-cased, so that
// differently cased names of one file share one object. Objects are made
// outside the lock; entries whose count fell to 0 go at the next purge.
#include "framework/common/media/SharedItem.h"
#include "framework/common/util/string_helpers.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace QVCommon {

template <typename T>
class SharedCache {
public:
    SharedCache() = default;
    ~SharedCache() { PurgeUnused(true); }
    SharedCache(const SharedCache &) = delete;
    SharedCache &operator=(const SharedCache &) = delete;

    // The handle on the key's entry. A new entry gets its object from
    // create(), called once, after the lock is left; a null object stays in
    // the entry (every lookup sees it) until a purge removes the entry.
    template <typename Create>
    SharedItemRef<T> Lookup(const std::wstring &path, const std::wstring &variant, bool *created, Create create)
    {
        Key key(StringToUpper(path), StringToUpper(variant));
        SharedItemRef<T> handle;
        bool inserted = false;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            auto [it, isNew] = m_entries.try_emplace(std::move(key));
            if (isNew)
                it->second = std::make_unique<SharedItem<T>>();
            inserted = isNew;
            handle = SharedItemRef<T>(it->second.get());
        }
        if (created)
            *created = inserted;
        if (inserted)
            handle.GetItem()->object = create();
        return handle;
    }

    // Deletes the objects of entries nothing counts on any more (of every
    // entry with all) and removes those entries.
    void PurgeUnused(bool all)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            if (all || it->second->count.load() == 0) {
                delete it->second->object;
                it = m_entries.erase(it);
            } else {
                ++it;
            }
        }
    }

    size_t GetEntryCount() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_entries.size();
    }

private:
    using Key = std::pair<std::wstring, std::wstring>;
    std::map<Key, std::unique_ptr<SharedItem<T>>> m_entries;
    mutable std::mutex m_lock;
};

} // namespace QVCommon
