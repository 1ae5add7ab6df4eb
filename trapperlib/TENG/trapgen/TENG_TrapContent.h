#pragma once
// Trap colour content: turning an edited trap record back into the inputs of
// a decision, and the small list helpers that match a record's boundary
// sides with a boundary's regions.

#include <cstdint>
#include <utility>

#include "TENG/TENG_TrapSettings.h"
#include "TENG/trapgen/TENG_TrapColorRecord.h"
#include "TPDF/mark/TPDF_TrapMark.h"

// Per-separation content codes of a trap record.
enum TENG_ContentCode : int32_t {
    TENG_CC_Plain = 0,      // a plain tint
    TENG_CC_SideContent = 1,  // the image or gradient content of one side
    TENG_CC_Generated = 2,  // painted by the extra objects of a generated region
    TENG_CC_AsIs = 3        // the record is taken as is
};

// Fills a decision's outputs from an edited trap record instead of deciding.
// settings is the copy used for this trap: its Trap Width becomes -1, its
// shaping, join, miter and corner values come from the record, and its
// keep-away flag is set for a record that paints no ink. record.status gets
// 1 (no trap), 2, 3 or 4. Entries past the mark's colour list read as not
// painted; a width that is not a finite non-negative number reads as 0, a
// tint outside 0..1 is clamped, and an unknown code leaves its separation
// unpainted.
void TENG_DecisionFromRecord(const TPDF_TrapMark& mark, int32_t n, TENG_TrapSettings& settings, double& width,
                             double& height, float* tints, uint8_t* painted, int32_t& changed, int32_t* codes,
                             uint8_t* keep, TENG_TrapColorRecord& record, double& direction, int32_t& extraObjects);

// Whether list (count entries) and array (count entries) hold the same
// objects: two empty lists match; otherwise every entry of the list must
// occur in the array. Lists of different lengths never reach here as equal:
// pass both lengths.
bool TENG_SameObjectSet(const int32_t* list, int32_t listCount, const int32_t* array, int32_t arrayCount);

// The row of table values of object in the record's content-object table;
// null when the object is not in it.
float* TENG_ContentRow(int32_t object, TENG_TrapColorRecord& record);

// Orders the record's content-object table by ascending painting rank
// (rankOf(object)), a stable selection sort that moves each entry's row of
// table values with it.
template <class RankOf>
void TENG_SortContentObjects(TENG_TrapColorRecord& record, RankOf rankOf) {
    const int32_t used = record.tableCount < 0 ? 0
                         : record.tableCount > TENG_TrapColorRecord::kTableSize ? TENG_TrapColorRecord::kTableSize
                                                                                : record.tableCount;
    for (int32_t i = 0; i + 1 < used; ++i) {
        int32_t best = i;
        int32_t bestRank = rankOf(record.contentTable[i]);
        for (int32_t j = i + 1; j < used; ++j) {
            const int32_t r = rankOf(record.contentTable[j]);
            if (r < bestRank) best = j, bestRank = r;
        }
        if (best == i) continue;
        // Shift i..best-1 up by one so equal ranks keep their order.
        const int32_t object = record.contentTable[best];
        for (int32_t j = best; j > i; --j) {
            record.contentTable[j] = record.contentTable[j - 1];
            for (int32_t s = 0; s < record.count; ++s) std::swap(record.TableValue(j, s), record.TableValue(j - 1, s));
        }
        record.contentTable[i] = object;
    }
}
