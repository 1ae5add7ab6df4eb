#pragma once
// iTPDF_SelectedTrapProps: the compact record of the trap on one boundary of
// a selection's trap group, and of a group's summary, in which every
// property on which the group's boundaries disagree is mixed.
//
// The three lengths are single precision (compared exactly); every other
// property is a small code in one flag word; the trap colour and the two
// side colours are indices into the selection's shared colour table (-1:
// no colour). Bits of the flag word, lowest first:
//   0      changed since the changes were last cleared
//   1-3    line join style (0 Miter, 1 Round, 2 Bevel; not set 4, mixed 5)
//   4-5    mitered corners (0/1; not set 3, mixed 2)
//   6-7    clipped choke (0/1; not set 3, mixed 2)
//   8-10   trap direction in the boundary's stored order (0-3; not set 5, mixed 6)
//   11     group order: the stored side order is the group's side order
//   12-13  shape edited (0/1; not set 3, mixed 2)
//   14-16  trap kind (0-2; not set 4, mixed 5)
//   17     trap colour incomplete (a colorant absent or mixed, or no trap colour)
//   18-20  trap shaping (0 None, 1 Automatic; not set 3, mixed 4)
// With bit 11 clear, the group-order accessors exchange the two sides and
// direction codes 0 and 1.

#include <cstdint>
#include <utility>
#include <vector>

#include "TPDF/TPDF_BoundaryID.h"
#include "TPDF/TPDF_TintRecord.h"

class TPDF_TrapMark;
class iTPDF_SelectedColorsTable;

class iTPDF_SelectedTrapProps {
public:
    // Flag words of a record with every property not set.
    static constexpr uint32_t kDefaultFlags = 0xF3DF8;
    static constexpr uint32_t kDefaultFlagsReversed = 0xF35F8;

    explicit iTPDF_SelectedTrapProps(bool groupOrder);
    // A boundary without a trap: the default record with its side colours.
    iTPDF_SelectedTrapProps(const TPDF_TintList& side1, const TPDF_TintList& side2, bool groupOrder,
                            iTPDF_SelectedColorsTable& table);
    // A boundary whose trap is known from its trap mark.
    iTPDF_SelectedTrapProps(const TPDF_TrapMark& mark, const TPDF_TintList& side1, const TPDF_TintList& side2,
                            bool groupOrder, iTPDF_SelectedColorsTable& table);

    uint32_t GetFlags() const { return m_flags; }
    float GetWidth() const { return m_width; }
    float GetHeight() const { return m_height; }
    float GetMiterLimit() const { return m_miterLimit; }
    void SetWidth(float value) { m_width = value; }
    void SetHeight(float value) { m_height = value; }
    void SetMiterLimit(float value) { m_miterLimit = value; }
    int16_t GetTrapColorIndex() const { return m_trapColor; }

    // Codes; setters store their argument unchecked.
    bool IsChanged() const { return Field(0, 1) != 0; }
    void SetChanged(bool value) { SetField(0, 1, value ? 1 : 0); }
    int32_t GetKind() const { return Field(14, 3); }
    void SetKind(int32_t value) { SetField(14, 3, value); }
    int32_t GetTrapShaping() const { return Field(18, 3); }
    void SetTrapShaping(int32_t value) { SetField(18, 3, value); }
    int32_t GetLineJoinStyle() const { return Field(1, 3); }
    void SetLineJoinStyle(int32_t value) { SetField(1, 3, value); }
    int32_t GetMiteredCorners() const { return Field(4, 2); }
    void SetMiteredCorners(int32_t value) { SetField(4, 2, value); }
    int32_t GetClippedChoke() const { return Field(6, 2); }
    void SetClippedChoke(int32_t value) { SetField(6, 2, value); }
    int32_t GetShapeEdited() const { return Field(12, 2); }
    void SetShapeEdited(int32_t value) { SetField(12, 2, value); }
    bool IsTrapColorIncomplete() const { return Field(17, 1) != 0; }

    int32_t GetStoredDirection() const { return Field(8, 3); }
    void SetStoredDirection(int32_t direction, bool groupOrder);
    bool IsInGroupOrder() const { return Field(11, 1) != 0; }
    // In group order.
    int32_t GetDirection() const;
    void SetDirection(int32_t direction);

    // Colours. A colour added to the table may throw its 1200005 for a full
    // table; the setter then leaves its index and bit 17 as they were.
    TPDF_TintList GetTrapColor(const iTPDF_SelectedColorsTable& table) const;
    void SetTrapColor(const TPDF_TintList& colors, iTPDF_SelectedColorsTable& table);
    TPDF_TintList GetStoredSide1Color(const iTPDF_SelectedColorsTable& table) const;
    TPDF_TintList GetStoredSide2Color(const iTPDF_SelectedColorsTable& table) const;
    void SetStoredSide1Color(const TPDF_TintList& colors, iTPDF_SelectedColorsTable& table);
    void SetStoredSide2Color(const TPDF_TintList& colors, iTPDF_SelectedColorsTable& table);
    TPDF_TintList GetSide1Color(const iTPDF_SelectedColorsTable& table) const;
    TPDF_TintList GetSide2Color(const iTPDF_SelectedColorsTable& table) const;
    void SetSide1Color(const TPDF_TintList& colors, iTPDF_SelectedColorsTable& table);
    void SetSide2Color(const TPDF_TintList& colors, iTPDF_SelectedColorsTable& table);

    // Merges the properties a mark sets (neither not set nor mixed) into the
    // record, setting the changed bit when one of them differs. With
    // applyColor, a trap colour index other than -1 replaces the record's
    // (and ends the merge); with -1 the mark's colorants that are neither
    // absent nor mixed replace those of the record's trap colour. A full
    // colour table throws 1200005 with the codes and lengths merged so far
    // kept and the changed bit untouched.
    void ApplyTrapMark(const TPDF_TrapMark& mark, iTPDF_SelectedColorsTable& table, int16_t trapColorIndex,
                       bool applyColor);
    // Folds one more boundary into this group summary; the three colours
    // are folded into the accumulated lists while their done flags are
    // clear. True when every property and all three colours are mixed.
    bool Accumulate(const iTPDF_SelectedTrapProps& other, const iTPDF_SelectedColorsTable& table,
                    TPDF_TintList& trapColor, TPDF_TintList& side1Color, TPDF_TintList& side2Color,
                    bool& trapDone, bool& side1Done, bool& side2Done);
    // Colorants that differ become mixed; done stays set only when no
    // colorant is common any more.
    static void AccumulateColor(const TPDF_TintList& other, TPDF_TintList& accumulated, bool& done);
    // The summary of a group's records in group order: the first record,
    // with every property that differs among them mixed. Folding stops as
    // soon as everything is mixed.
    static iTPDF_SelectedTrapProps Summarize(const std::vector<iTPDF_SelectedTrapProps>& records,
                                             iTPDF_SelectedColorsTable& table);

    // The boundary carries a complete trap.
    bool HasTrap() const;
    // Back to the default record, keeping the stored side colours and bit 11.
    void ClearTrap();

private:
    int32_t Field(int shift, int width) const
    {
        return static_cast<int32_t>((m_flags >> shift) & ((1u << width) - 1u));
    }
    void SetField(int shift, int width, int32_t value)
    {
        const uint32_t mask = ((1u << width) - 1u) << shift;
        m_flags = (m_flags & ~mask) | ((static_cast<uint32_t>(value) << shift) & mask);
    }

    float m_width = -1.0f;
    float m_height = -1.0f;
    float m_miterLimit = -1.0f;
    uint32_t m_flags = kDefaultFlags;
    int16_t m_trapColor = -1;
    int16_t m_side1Color = -1;
    int16_t m_side2Color = -1;
};

// True when some record carries a tint value and is not absent.
bool TPDF_HasValuedTint(const TPDF_TintList& colors);

// An edited trap of a selection: the group index and the boundary.
using TPDF_EditedTrap = std::pair<int32_t, TPDF_BoundaryID>;
// Orders edited traps by boundary alone.
bool TPDF_EditedTrapLess(const TPDF_EditedTrap& a, const TPDF_EditedTrap& b);
