#pragma once
// Per-class lists of live engine objects. Each concrete class owns one
// KObjectList; its objects link themselves in at construction, in order.

class KObjectBase {
public:
    virtual ~KObjectBase() = default;
};

class KObjectListable;

struct KObjectList {
    int count = 0;
    KObjectListable *head = nullptr;
    KObjectListable *tail = nullptr;
};

class KObjectListable : public KObjectBase {
public:
    explicit KObjectListable(KObjectList &list);
    ~KObjectListable() override;
    KObjectListable(const KObjectListable &) = delete;
    KObjectListable &operator=(const KObjectListable &) = delete;

    KObjectListable *next() const { return m_next; }
    KObjectListable *prev() const { return m_prev; }

private:
    KObjectList &m_list;
    KObjectListable *m_next = nullptr;
    KObjectListable *m_prev = nullptr;
};
