#include "TRPR/editor/TRPR_ObjectColorsTable.h"

#include "TRPR/TRPR_Utils.h"

#include <algorithm>

TRPR_ObjectColorsTable::TRPR_ObjectColorsTable(ADMDialogRef owner, const ADM_Rect& bounds, std::int32_t gridID,
                                               std::int32_t editorID)
    : TRPR_ColorsTable(owner, bounds, gridID, editorID, nullptr, 0)
{
}

void TRPR_ObjectColorsTable::DefineColumns(std::vector<ADMT_ColumnDesc>& columns)
{
    ADMT_ColumnDesc colorant(92, 92, ADMT_ColumnDesc::kColor, false);
    ADMT_ColumnDesc tint(42, 42, ADMT_ColumnDesc::kText, false);
    tint.cellJustification = 2;
    columns = {colorant, tint};
}

void TRPR_ObjectColorsTable::FillRows(const std::vector<std::string>& rowNames,
                                      const std::vector<std::string>& colorantNames,
                                      const std::vector<CPDF_Color>& colors)
{
    TRPR_ColorsTable::FillRows(rowNames, colorantNames, colors);
    for (std::int32_t row = 0; row < GetRowCount(); ++row)
        SetCellText(row, kTintColumn, std::string());
}

void TRPR_ObjectColorsTable::ShowTints(const std::vector<std::string>& colorantNames, const TPDF_TintList& tints)
{
    const std::vector<std::string>& rows = GetRowNames();
    for (std::size_t row = 0; row < rows.size(); ++row)
    {
        auto found = std::find(colorantNames.begin(), colorantNames.end(), rows[row]);
        const auto index = static_cast<std::size_t>(found - colorantNames.begin());
        std::string text;
        if (found != colorantNames.end() && index < tints.size())
            text = TRPR_FormatPropertyValue(tints[index], false);
        SetCellText(static_cast<std::int32_t>(row), kTintColumn, text);
    }
}
