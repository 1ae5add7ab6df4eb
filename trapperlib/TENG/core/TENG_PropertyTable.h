#pragma once
// TENG_PropertyTable: object properties interned by value. A property is a
// key and a list of int32 values; its mask has bit i set for each entry i
// that is not -3 (lists of 32 or more entries: mask 0). Equal (key, mask,
// list) share one index; the ordered index compares key, then the mask as
// unsigned, then the lists element by element, a prefix first.

#include <cstdint>
#include <map>
#include <vector>

struct TENG_PropertyRecord {
    int32_t key;
    std::vector<int32_t> values;
    uint32_t mask;
};

class TENG_PropertyTable
{
public:
    std::vector<TENG_PropertyRecord> records;

    // -1 and -2 come back unchanged and add nothing; otherwise the index of
    // the equal record, appended when new.
    int32_t Intern(int32_t key, const std::vector<int32_t>& values);
    void Clear();

private:
    // A copy of each record, to its index.
    std::map<TENG_PropertyRecord, int32_t, bool (*)(const TENG_PropertyRecord&, const TENG_PropertyRecord&)> m_Index{
        &TENG_PropertyTable::Before};
    static bool Before(const TENG_PropertyRecord& a, const TENG_PropertyRecord& b);
};
