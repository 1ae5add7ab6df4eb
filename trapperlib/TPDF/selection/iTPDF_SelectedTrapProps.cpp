#include "TPDF/selection/iTPDF_SelectedTrapProps.h"

#include <algorithm>

#include "TPDF/mark/TPDF_TrapMark.h"
#include "TPDF/selection/iTPDF_SelectedColorsTable.h"

namespace {

constexpr uint32_t kGroupOrderBit = 1u << 11;
constexpr uint32_t kIncompleteBit = 1u << 17;

// Not-set and mixed codes.
constexpr int32_t kKindNotSet = 4, kKindMixed = 5;
constexpr int32_t kShapingNotSet = 3, kShapingMixed = 4;
constexpr int32_t kJoinNotSet = 4, kJoinMixed = 5;
constexpr int32_t kYesNoNotSet = 3, kYesNoMixed = 2;
constexpr int32_t kDirectionNotSet = 5, kDirectionMixed = 6;
constexpr double kLengthNotSet = -1.0, kLengthMixed = -2.0;
constexpr int32_t kJoinMiter = 0;

uint16_t TableIndex(int16_t index)
{
    return static_cast<uint16_t>(index);
}

// Exchanges direction codes 0 and 1 (the two senses across a boundary).
int32_t Mirror(int32_t direction)
{
    return direction == 0 ? 1 : direction == 1 ? 0 : direction;
}

} // namespace

iTPDF_SelectedTrapProps::iTPDF_SelectedTrapProps(bool groupOrder)
    : m_flags(groupOrder ? kDefaultFlags : kDefaultFlagsReversed)
{
}

iTPDF_SelectedTrapProps::iTPDF_SelectedTrapProps(const TPDF_TintList& side1, const TPDF_TintList& side2,
                                                 bool groupOrder, iTPDF_SelectedColorsTable& table)
    : iTPDF_SelectedTrapProps(groupOrder)
{
    SetStoredSide1Color(side1, table);
    SetStoredSide2Color(side2, table);
}

iTPDF_SelectedTrapProps::iTPDF_SelectedTrapProps(const TPDF_TrapMark& mark, const TPDF_TintList& side1,
                                                 const TPDF_TintList& side2, bool groupOrder,
                                                 iTPDF_SelectedColorsTable& table)
    : m_width(static_cast<float>(mark.m_Width)), m_height(static_cast<float>(mark.m_Height)),
      m_miterLimit(static_cast<float>(mark.m_MiterLimit)), m_flags(kDefaultFlags)
{
    SetKind(mark.m_Kind);
    SetTrapShaping(mark.m_TrapShaping);
    SetLineJoinStyle(mark.m_LineJoin);
    SetMiteredCorners(mark.m_MiteredCorners);
    SetClippedChoke(mark.m_ClippedChokes);
    SetShapeEdited(mark.m_Edited);
    SetStoredDirection(mark.m_Direction, groupOrder);
    SetStoredSide1Color(side1, table);
    SetStoredSide2Color(side2, table);
    // A trap colour only when the record says something about a trap.
    const bool someCode = (m_flags | kGroupOrderBit) != kDefaultFlags;
    const bool someLength = mark.m_Width != kLengthNotSet || mark.m_Height != kLengthNotSet ||
                            mark.m_MiterLimit != kLengthNotSet;
    if (someCode || someLength || TPDF_HasValuedTint(mark.m_Colors))
        SetTrapColor(mark.GetColors(), table);
}

void iTPDF_SelectedTrapProps::SetStoredDirection(int32_t direction, bool groupOrder)
{
    SetField(8, 3, direction);
    SetField(11, 1, groupOrder ? 1 : 0);
}

int32_t iTPDF_SelectedTrapProps::GetDirection() const
{
    return IsInGroupOrder() ? GetStoredDirection() : Mirror(GetStoredDirection());
}

void iTPDF_SelectedTrapProps::SetDirection(int32_t direction)
{
    SetField(8, 3, IsInGroupOrder() ? direction : Mirror(direction));
}

TPDF_TintList iTPDF_SelectedTrapProps::GetTrapColor(const iTPDF_SelectedColorsTable& table) const
{
    if (m_trapColor == -1)
        return TPDF_TintList(static_cast<size_t>(table.GetSeparationCount()),
                             TPDF_TintRecord{0.0, 0, TPDF_TintKindAbsent});
    return table.GetColor(TableIndex(m_trapColor));
}

void iTPDF_SelectedTrapProps::SetTrapColor(const TPDF_TintList& colors, iTPDF_SelectedColorsTable& table)
{
    bool incomplete = false;
    const uint16_t index = table.GetColorIndex(colors, true, &incomplete);
    m_trapColor = static_cast<int16_t>(index);
    m_flags = incomplete ? (m_flags | kIncompleteBit) : (m_flags & ~kIncompleteBit);
}

TPDF_TintList iTPDF_SelectedTrapProps::GetStoredSide1Color(const iTPDF_SelectedColorsTable& table) const
{
    return table.GetColor(TableIndex(m_side1Color));
}

TPDF_TintList iTPDF_SelectedTrapProps::GetStoredSide2Color(const iTPDF_SelectedColorsTable& table) const
{
    return table.GetColor(TableIndex(m_side2Color));
}

void iTPDF_SelectedTrapProps::SetStoredSide1Color(const TPDF_TintList& colors, iTPDF_SelectedColorsTable& table)
{
    m_side1Color = static_cast<int16_t>(table.GetColorIndex(colors, false));
}

void iTPDF_SelectedTrapProps::SetStoredSide2Color(const TPDF_TintList& colors, iTPDF_SelectedColorsTable& table)
{
    m_side2Color = static_cast<int16_t>(table.GetColorIndex(colors, false));
}

TPDF_TintList iTPDF_SelectedTrapProps::GetSide1Color(const iTPDF_SelectedColorsTable& table) const
{
    return IsInGroupOrder() ? GetStoredSide1Color(table) : GetStoredSide2Color(table);
}

TPDF_TintList iTPDF_SelectedTrapProps::GetSide2Color(const iTPDF_SelectedColorsTable& table) const
{
    return IsInGroupOrder() ? GetStoredSide2Color(table) : GetStoredSide1Color(table);
}

void iTPDF_SelectedTrapProps::SetSide1Color(const TPDF_TintList& colors, iTPDF_SelectedColorsTable& table)
{
    if (IsInGroupOrder())
        SetStoredSide1Color(colors, table);
    else
        SetStoredSide2Color(colors, table);
}

void iTPDF_SelectedTrapProps::SetSide2Color(const TPDF_TintList& colors, iTPDF_SelectedColorsTable& table)
{
    if (IsInGroupOrder())
        SetStoredSide2Color(colors, table);
    else
        SetStoredSide1Color(colors, table);
}

void iTPDF_SelectedTrapProps::ApplyTrapMark(const TPDF_TrapMark& mark, iTPDF_SelectedColorsTable& table,
                                            int16_t trapColorIndex, bool applyColor)
{
    bool changed = false;
    // A code the mark sets (neither skip value) that differs replaces the record's.
    const auto code = [&changed](int32_t markValue, int32_t skipA, int32_t skipB, int32_t current, auto setter) {
        if (markValue != skipA && markValue != skipB && markValue != current) {
            setter(markValue);
            changed = true;
        }
    };
    const auto length = [&changed](double markValue, float& field) {
        if (markValue != kLengthNotSet && markValue != kLengthMixed && static_cast<double>(field) != markValue) {
            field = static_cast<float>(markValue);
            changed = true;
        }
    };
    code(mark.m_Kind, kKindNotSet, kKindMixed, GetKind(), [this](int32_t v) { SetKind(v); });
    length(mark.m_Width, m_width);
    length(mark.m_Height, m_height);
    length(mark.m_MiterLimit, m_miterLimit);
    code(mark.m_TrapShaping, kShapingNotSet, kShapingMixed, GetTrapShaping(),
         [this](int32_t v) { SetTrapShaping(v); });
    code(mark.m_LineJoin, kJoinNotSet, kJoinMixed, GetLineJoinStyle(), [this](int32_t v) { SetLineJoinStyle(v); });
    code(mark.m_MiteredCorners, kYesNoNotSet, kYesNoMixed, GetMiteredCorners(),
         [this](int32_t v) { SetMiteredCorners(v); });
    code(mark.m_ClippedChokes, kYesNoNotSet, kYesNoMixed, GetClippedChoke(),
         [this](int32_t v) { SetClippedChoke(v); });
    code(mark.m_Edited, kYesNoNotSet, kYesNoMixed, GetShapeEdited(), [this](int32_t v) { SetShapeEdited(v); });
    code(mark.m_Direction, kDirectionNotSet, kDirectionMixed, GetDirection(),
         [this](int32_t v) { SetDirection(v); });

    if (applyColor) {
        if (trapColorIndex != -1) {
            if (trapColorIndex != m_trapColor) {
                m_trapColor = trapColorIndex;
                SetChanged(true);
                return;
            }
        } else {
            TPDF_TintList colors = GetTrapColor(table);
            const size_t count = std::min(colors.size(), mark.m_Colors.size());
            bool applies = false;
            for (size_t i = 0; i < count; ++i) {
                const TPDF_TintRecord& edited = mark.m_Colors[i];
                if (edited.m_Kind != TPDF_TintKindAbsent && edited.m_Kind != TPDF_TintKindMixed) {
                    colors[i] = edited;
                    applies = true;
                }
            }
            // A mark whose colorants are all absent or mixed leaves the
            // colour alone, also when the record has none yet.
            if (applies) {
                const int16_t before = m_trapColor;
                SetTrapColor(colors, table);
                if (m_trapColor != before)
                    changed = true;
            }
        }
    }
    if (changed)
        SetChanged(true);
}

bool iTPDF_SelectedTrapProps::Accumulate(const iTPDF_SelectedTrapProps& other, const iTPDF_SelectedColorsTable& table,
                                         TPDF_TintList& trapColor, TPDF_TintList& side1Color,
                                         TPDF_TintList& side2Color, bool& trapDone, bool& side1Done, bool& side2Done)
{
    bool result = true;
    const auto code = [&result](int32_t mine, int32_t theirs, int32_t mixed, auto setter) {
        if (mine == mixed)
            return;
        if (mine == theirs)
            result = false;
        else
            setter(mixed);
    };
    const auto length = [&result](float& mine, float theirs) {
        if (mine == static_cast<float>(kLengthMixed))
            return;
        if (mine == theirs)
            result = false;
        else
            mine = static_cast<float>(kLengthMixed);
    };
    code(GetKind(), other.GetKind(), kKindMixed, [this](int32_t v) { SetKind(v); });
    code(GetTrapShaping(), other.GetTrapShaping(), kShapingMixed, [this](int32_t v) { SetTrapShaping(v); });
    code(GetLineJoinStyle(), other.GetLineJoinStyle(), kJoinMixed, [this](int32_t v) { SetLineJoinStyle(v); });
    code(GetMiteredCorners(), other.GetMiteredCorners(), kYesNoMixed, [this](int32_t v) { SetMiteredCorners(v); });
    code(GetClippedChoke(), other.GetClippedChoke(), kYesNoMixed, [this](int32_t v) { SetClippedChoke(v); });
    length(m_width, other.m_width);
    length(m_height, other.m_height);
    length(m_miterLimit, other.m_miterLimit);

    // Shape edited: a not-set value never makes the property mixed.
    const int32_t edited = GetShapeEdited();
    if (edited != kYesNoMixed) {
        const int32_t theirs = other.GetShapeEdited();
        if (edited == kYesNoNotSet) {
            SetShapeEdited(theirs);
            result = false;
        } else if (edited == theirs || theirs == kYesNoNotSet) {
            result = false;
        } else {
            SetShapeEdited(kYesNoMixed);
        }
    }

    if (GetDirection() != kDirectionMixed) {
        if (GetDirection() == other.GetDirection())
            result = false;
        else
            SetStoredDirection(kDirectionMixed, true);
    }

    if (!trapDone) {
        AccumulateColor(other.GetTrapColor(table), trapColor, trapDone);
        if (!trapDone)
            result = false;
    }
    if (!side1Done) {
        AccumulateColor(other.GetSide1Color(table), side1Color, side1Done);
        if (!side1Done)
            result = false;
    }
    if (!side2Done) {
        AccumulateColor(other.GetSide2Color(table), side2Color, side2Done);
        if (!side2Done)
            result = false;
    }
    return result;
}

void iTPDF_SelectedTrapProps::AccumulateColor(const TPDF_TintList& other, TPDF_TintList& accumulated, bool& done)
{
    done = true;
    const size_t count = std::min(accumulated.size(), other.size());
    for (size_t i = 0; i < count; ++i) {
        TPDF_TintRecord& mine = accumulated[i];
        if (mine.m_Kind == TPDF_TintKindMixed)
            continue;
        const TPDF_TintRecord& theirs = other[i];
        if (mine.m_Tint != theirs.m_Tint || mine.m_Flags != theirs.m_Flags || mine.m_Kind != theirs.m_Kind)
            mine = TPDF_TintRecord{0.0, 0, TPDF_TintKindMixed};
        else
            done = false;
    }
}

iTPDF_SelectedTrapProps iTPDF_SelectedTrapProps::Summarize(const std::vector<iTPDF_SelectedTrapProps>& records,
                                                           iTPDF_SelectedColorsTable& table)
{
    if (records.empty())
        return iTPDF_SelectedTrapProps(true);
    iTPDF_SelectedTrapProps summary = records.front();
    TPDF_TintList trap = summary.GetTrapColor(table);
    TPDF_TintList side1 = summary.GetSide1Color(table);
    TPDF_TintList side2 = summary.GetSide2Color(table);
    bool trapDone = false;
    bool side1Done = false;
    bool side2Done = false;
    for (size_t i = 1; i < records.size(); ++i) {
        if (summary.Accumulate(records[i], table, trap, side1, side2, trapDone, side1Done, side2Done))
            break;
    }
    summary.SetTrapColor(trap, table);
    summary.SetSide1Color(side1, table);
    summary.SetSide2Color(side2, table);
    return summary;
}

bool iTPDF_SelectedTrapProps::HasTrap() const
{
    if (m_trapColor == -1 || (m_flags & kIncompleteBit))
        return false;
    if (GetKind() == kKindNotSet || m_width == static_cast<float>(kLengthNotSet) ||
        m_height == static_cast<float>(kLengthNotSet))
        return false;
    if (GetTrapShaping() == kShapingNotSet)
        return false;
    if (GetLineJoinStyle() == kJoinMiter && m_miterLimit == static_cast<float>(kLengthNotSet))
        return false;
    if (GetLineJoinStyle() == kJoinNotSet)
        return false;
    if (GetMiteredCorners() == kYesNoNotSet || GetClippedChoke() == kYesNoNotSet ||
        GetShapeEdited() == kYesNoNotSet)
        return false;
    return GetDirection() != kDirectionNotSet;
}

void iTPDF_SelectedTrapProps::ClearTrap()
{
    const int16_t side1 = m_side1Color;
    const int16_t side2 = m_side2Color;
    *this = iTPDF_SelectedTrapProps(IsInGroupOrder());
    m_side1Color = side1;
    m_side2Color = side2;
}

bool TPDF_HasValuedTint(const TPDF_TintList& colors)
{
    return std::any_of(colors.begin(), colors.end(), [](const TPDF_TintRecord& record) {
        return (record.m_Flags & 1) && record.m_Kind != TPDF_TintKindAbsent;
    });
}

bool TPDF_EditedTrapLess(const TPDF_EditedTrap& a, const TPDF_EditedTrap& b)
{
    return a.second < b.second;
}
