#pragma once
// TPDF_TrapMark: the properties of one trap as its marked content stores
// them, next to the boundary it lies on. Every property has a "not set"
// default; the record is copied member by member.

#include <cstdint>
#include <vector>

#include "TPDF/TPDF_BoundaryID.h"
#include "TPDF/TPDF_TintRecord.h"

class TPDF_TrapMark {
public:
    TPDF_TrapMark() = default;

    void Set(const TPDF_BoundaryID& boundary, int32_t kind, double width, double height, int32_t trapShaping,
             int32_t lineJoin, double miterLimit, int32_t miteredCorners, int32_t clippedChokes, int32_t direction,
             int32_t edited, const TPDF_TintList& colors, int32_t ownerID);

    TPDF_BoundaryID GetBoundaryID() const { return m_Boundary; }
    TPDF_TintList GetColors() const { return m_Colors; }

    // Every property within its range or exactly its not-set or mixed code.
    static bool IsValidProperties(int32_t kind, double width, double height, int32_t trapShaping, int32_t lineJoin,
                                  double miterLimit, int32_t direction);
    // A trap that can be drawn: used colour entries of known source kinds,
    // every property set and in range, a boundary unless allowEmptyBoundary.
    bool IsComplete(bool allowEmptyBoundary) const;

    // Whether an edited record can be applied: every property set and in
    // range, or (with mixedAllowed) its mixed value; integer choices may also
    // be -1. The codes of the failed properties go to *failed, in this order:
    // 0 no colour entry counts, 1 an entry of an invalid source kind, 2 kind,
    // 3 width, 4 height, 5 trap shaping, 6 line join, 7 mitered corners,
    // 8 clipped chokes, 9 miter limit (miter joins only), 10 direction.
    bool Validate(bool mixedAllowed, std::vector<int32_t>* failed = nullptr) const;

    // Compares the colours, the boundary and the properties within 0.00002;
    // trap shaping and the owner take no part.
    bool operator==(const TPDF_TrapMark& other) const;
    bool operator!=(const TPDF_TrapMark& other) const { return !(*this == other); }

    TPDF_BoundaryID m_Boundary;
    // 0 a trap between objects, 1 and 2 traps around one object; not set 4.
    int32_t m_Kind = 4;
    double m_Width = -1.0;
    double m_Height = -1.0;
    // TPDF_TrapShaping; not set 3.
    int32_t m_TrapShaping = 3;
    // TPDF_LineJoinStyle; not set 4.
    int32_t m_LineJoin = 4;
    double m_MiterLimit = -1.0;
    // 0 or 1; not set 3.
    int32_t m_MiteredCorners = 3;
    int32_t m_ClippedChokes = 3;
    // 0 to 3; not set 5.
    int32_t m_Direction = 5;
    // 1 written by a trap edit, 0 by trap generation; not set 3.
    int32_t m_Edited = 3;
    // One entry per separation: value, used flag (bit 0), source kind.
    TPDF_TintList m_Colors;
    int32_t m_OwnerID = 0;
};
