#pragma once
// TENG_KeptList<T, Tag>: a list that a hot call borrows from storage kept per
// thread and tag, and hands back emptied when it ends, so that the call
// allocates nothing once warm. A nested call of the same tag finds the
// storage taken and starts an empty list of its own; the larger of the two
// is kept afterwards.

#include <vector>

template <typename T, typename Tag>
class TENG_KeptList
{
public:
    TENG_KeptList() { m_List.swap(Spare()); }
    ~TENG_KeptList()
    {
        m_List.clear();
        std::vector<T>& spare = Spare();
        if (m_List.capacity() > spare.capacity())
            spare.swap(m_List);
    }
    TENG_KeptList(const TENG_KeptList&) = delete;
    TENG_KeptList& operator=(const TENG_KeptList&) = delete;

    std::vector<T>& Get() { return m_List; }

private:
    static std::vector<T>& Spare()
    {
        thread_local std::vector<T> spare;
        return spare;
    }

    std::vector<T> m_List;
};
