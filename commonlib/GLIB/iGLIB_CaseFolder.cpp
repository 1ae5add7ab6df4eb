#include "GLIB/iGLIB_CaseFolder.h"

#include "GLIB/GLIB_New.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

const iGLIB_CaseFolder::Entry kTable[] = {
#include "GLIB/iGLIB_CaseFoldTable.inc"
};

constexpr std::size_t kStep = 1024;

// The collecting buffer: 1024 units on the stack, then heap blocks growing by
// half their size (at least 1024 units), so that long texts fold in linear time. A growth that the out-of-memory handler lets fail ends the
// folding with what was folded so far.
class WorkBuffer
{
public:
    ~WorkBuffer()
    {
        if (m_Data != m_Local)
            ::operator delete(m_Data);
    }

    // False when there is no room and none could be had.
    bool Append(const wchar_t* units, std::size_t count)
    {
        if (m_Size + count > m_Capacity && !Grow(m_Size + count))
            return false;
        std::memcpy(m_Data + m_Size, units, count * sizeof(wchar_t));
        m_Size += count;
        return true;
    }

    std::wstring Result() const { return std::wstring(m_Data, m_Size); }

private:
    bool Grow(std::size_t needed)
    {
        std::size_t capacity = m_Capacity + std::max(kStep, m_Capacity / 2);
        if (capacity < needed)
            capacity = needed;
        auto* data = static_cast<wchar_t*>(GLIB_New(capacity * sizeof(wchar_t), 215, "iGLIB_CaseFolder"));
        if (!data)
            return false;
        std::memcpy(data, m_Data, m_Size * sizeof(wchar_t));
        if (m_Data != m_Local)
            ::operator delete(m_Data);
        m_Data = data;
        m_Capacity = capacity;
        return true;
    }

    wchar_t m_Local[kStep];
    wchar_t* m_Data = m_Local;
    std::size_t m_Size = 0;
    std::size_t m_Capacity = kStep;
};

} // namespace

const iGLIB_CaseFolder& iGLIB_CaseFolder::Instance()
{
    static const iGLIB_CaseFolder instance;
    return instance;
}

const iGLIB_CaseFolder::Entry* iGLIB_CaseFolder::TableBegin()
{
    return std::begin(kTable);
}

const iGLIB_CaseFolder::Entry* iGLIB_CaseFolder::TableEnd()
{
    return std::end(kTable);
}

const iGLIB_CaseFolder::Entry* iGLIB_CaseFolder::Find(wchar_t unit)
{
    if (static_cast<unsigned long>(unit) > 0xFFFF)
        return nullptr;
    const auto key = static_cast<char16_t>(unit);
    const Entry* it = std::lower_bound(std::begin(kTable), std::end(kTable), key,
                                       [](const Entry& e, char16_t k) { return e.key < k; });
    return it != std::end(kTable) && it->key == key ? it : nullptr;
}

std::wstring iGLIB_CaseFolder::Fold(const std::wstring& text) const
{
    WorkBuffer buffer;
    const wchar_t* p = text.data();
    const wchar_t* const end = p + text.size();
    while (p < end)
    {
        // A run of units without a folding is copied in one piece.
        const wchar_t* run = p;
        const Entry* entry = nullptr;
        while (p < end && !(entry = Find(*p)))
            ++p;
        if (p > run && !buffer.Append(run, static_cast<std::size_t>(p - run)))
            break;
        if (p == end)
            break;
        wchar_t folded[3];
        for (unsigned i = 0; i < entry->length; ++i)
            folded[i] = entry->folded[i];
        if (!buffer.Append(folded, entry->length))
            break;
        ++p;
    }
    return buffer.Result();
}
