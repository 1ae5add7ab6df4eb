#pragma once
// TRPR_ObjectColorsTable: the properties editor's table of the tints of an
// object group, one row per colorant of the page in trapping order: the
// colorant's swatch and name, and the group's tint of it. Not editable.

#include "TPDF/TPDF_TintRecord.h"
#include "TRPR/editor/TRPR_ColorsTable.h"

class TRPR_ObjectColorsTable : public TRPR_ColorsTable
{
public:
    static constexpr std::int32_t kTintColumn = 1;

    TRPR_ObjectColorsTable(ADMDialogRef owner, const ADM_Rect& bounds, std::int32_t gridID = 2143,
                           std::int32_t editorID = -1);

    void DefineColumns(std::vector<ADMT_ColumnDesc>& columns) override;
    // The rows, with every tint cell empty.
    void FillRows(const std::vector<std::string>& rowNames, const std::vector<std::string>& colorantNames,
                  const std::vector<CPDF_Color>& colors) override;
    // The tint of each row's colorant (entries in the order of colorantNames);
    // an entry without a value shows as "0.0".
    void ShowTints(const std::vector<std::string>& colorantNames, const TPDF_TintList& tints);
};
