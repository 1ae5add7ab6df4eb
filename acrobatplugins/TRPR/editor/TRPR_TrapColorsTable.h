#pragma once
// TRPR_TrapColorsTable: the properties editor's table of a trap group's
// colours, one row per colorant of the page in trapping order: the
// colorant's swatch and name, then the tints of side 1, of the trap and of
// side 2. The trap column is editable in the editor tool modes; its edits
// reach the dialog through the table callbacks.

#include "TPDF/TPDF_TintRecord.h"
#include "TRPR/editor/TRPR_ColorsTable.h"

class TRPR_TrapColorsTable : public TRPR_ColorsTable
{
public:
    static constexpr std::int32_t kSide1Column = 1;
    static constexpr std::int32_t kTrapColumn = 2;
    static constexpr std::int32_t kSide2Column = 3;

    TRPR_TrapColorsTable(ADMDialogRef owner, const ADM_Rect& bounds, std::int32_t gridID, std::int32_t editorID,
                         bool editable, ADMT_TableCallbacks* callbacks);

    bool IsEditable() const { return m_Editable; }
    void DefineColumns(std::vector<ADMT_ColumnDesc>& columns) override;
    void FillRows(const std::vector<std::string>& rowNames, const std::vector<std::string>& colorantNames,
                  const std::vector<CPDF_Color>& colors) override;
    // Each row's entries of the three lists (in the order of colorantNames):
    // an empty list shows nothing, a mixed entry "*", an entry without a
    // value "-" when exactly one side list is empty, else "0.0".
    void ShowTints(const std::vector<std::string>& colorantNames, const TPDF_TintList& trapTints,
                   const TPDF_TintList& side1, const TPDF_TintList& side2);

private:
    bool m_Editable;
};
