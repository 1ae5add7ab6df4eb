#pragma once
// One function table: an array of entry points addressed by entry number.
// The version-5 and version-7 layouts of a table are one superset array; the
// registry hands the same array out for each version it answers.

#include "host/HOST_Types.h"

#include <stdexcept>
#include <vector>

class HOST_FunctionTable
{
public:
    // A table of entries 0 to size - 1, all null.
    explicit HOST_FunctionTable(int size) : m_Entries(static_cast<std::size_t>(size), nullptr) {}

    HOST_Table Entries() { return m_Entries.data(); }
    int Size() const { return static_cast<int>(m_Entries.size()); }

    // Puts a procedure of the entry's own type into the entry; Entry is one of
    // the generated HOST_<Table>Entry<N> types. Returns the procedure it replaces.
    template <class Entry>
    typename Entry::Proc Install(typename Entry::Proc proc)
    {
        HOST_Proc& slot = m_Entries.at(static_cast<std::size_t>(Entry::kIndex));
        auto previous = reinterpret_cast<typename Entry::Proc>(slot);
        slot = reinterpret_cast<HOST_Proc>(proc);
        return previous;
    }

    template <class Entry>
    typename Entry::Proc Get() const
    {
        return reinterpret_cast<typename Entry::Proc>(m_Entries.at(static_cast<std::size_t>(Entry::kIndex)));
    }

private:
    std::vector<HOST_Proc> m_Entries;
};
