#include "TRPR/editor/TRPR_TrapColorsTable.h"

#include "TRPR/editor/TRPR_ColorTablesText.h"

#include <algorithm>

TRPR_TrapColorsTable::TRPR_TrapColorsTable(ADMDialogRef owner, const ADM_Rect& bounds, std::int32_t gridID,
                                           std::int32_t editorID, bool editable, ADMT_TableCallbacks* callbacks)
    : TRPR_ColorsTable(owner, bounds, gridID, editorID, callbacks, 0), m_Editable(editable)
{
}

void TRPR_TrapColorsTable::DefineColumns(std::vector<ADMT_ColumnDesc>& columns)
{
    ADMT_ColumnDesc colorant(90, 90, ADMT_ColumnDesc::kColor, false);
    columns = {colorant};
    for (std::int32_t column = kSide1Column; column <= kSide2Column; ++column)
    {
        ADMT_ColumnDesc tint(42, 42, ADMT_ColumnDesc::kText, false);
        tint.cellJustification = 2;
        tint.editable = column == kTrapColumn && m_Editable;
        columns.push_back(tint);
    }
}

void TRPR_TrapColorsTable::FillRows(const std::vector<std::string>& rowNames,
                                    const std::vector<std::string>& colorantNames, const std::vector<CPDF_Color>& colors)
{
    TRPR_ColorsTable::FillRows(rowNames, colorantNames, colors);
    for (std::int32_t row = 0; row < GetRowCount(); ++row)
        for (std::int32_t column = kSide1Column; column <= kSide2Column; ++column)
            SetCellText(row, column, std::string());
}

void TRPR_TrapColorsTable::ShowTints(const std::vector<std::string>& colorantNames, const TPDF_TintList& trapTints,
                                     const TPDF_TintList& side1, const TPDF_TintList& side2)
{
    // Unset entries show "-" exactly when one side has no colour at all.
    const bool dash = side1.empty() != side2.empty();
    const TPDF_TintList* lists[] = {&side1, &trapTints, &side2};
    const std::vector<std::string>& rows = GetRowNames();
    for (std::size_t row = 0; row < rows.size(); ++row)
    {
        auto found = std::find(colorantNames.begin(), colorantNames.end(), rows[row]);
        const auto index = static_cast<std::size_t>(found - colorantNames.begin());
        for (std::int32_t column = kSide1Column; column <= kSide2Column; ++column)
        {
            const TPDF_TintList& list = *lists[column - kSide1Column];
            std::string text;
            if (!list.empty() && found != colorantNames.end() && index < list.size())
                text = TRPR_TintCellText(list[index], dash);
            SetCellBackground(static_cast<std::int32_t>(row), column, 0);
            SetCellText(static_cast<std::int32_t>(row), column, text);
        }
    }
}
