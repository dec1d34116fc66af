/*
 * Appends each object to its list's tail when constructed and unlinks it when destroyed, without a
 * search, moving head or tail where a neighbour is absent.
 */
#include "engine/core/KObjectListable.h"

KObjectListable::KObjectListable(KObjectList &list) : m_list(list)
{
    m_prev = list.tail;
    if (list.tail)
        list.tail->m_next = this;
    else
        list.head = this;
    list.tail = this;
    ++list.count;
}

KObjectListable::~KObjectListable()
{
    if (m_prev)
        m_prev->m_next = m_next;
    else
        m_list.head = m_next;
    if (m_next)
        m_next->m_prev = m_prev;
    else
        m_list.tail = m_prev;
    --m_list.count;
}
