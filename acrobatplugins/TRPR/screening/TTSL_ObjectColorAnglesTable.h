#pragma once
// TTSL_ObjectColorAnglesTable: the colorant grid of the screening properties
// editor. One row per colorant with its swatch and name, then, when given, a
// column with the colorant's tint in the current group and a column that
// chooses the entry of the current screen system's template (an angle, or a
// pattern) the colorant is screened with. The columns are rebuilt only when
// their set or the screen system shown changes.

#include "TPDF/screen/TPDF_PageScreenInfo.h"
#include "TRPR/editor/TRPR_ColorsTable.h"
#include "TPDF/TPDF_TintRecord.h"

#include <cstdint>
#include <vector>

class TTSL_ObjectColorAnglesTable : public TRPR_ColorsTable
{
public:
    // The three column widths always add up to this.
    static constexpr std::int32_t kTotalWidth = 232;

    TTSL_ObjectColorAnglesTable(ADMDialogRef owner, const ADM_Rect& bounds, std::int32_t gridID,
                                std::int32_t editorID, ADMT_TableCallbacks* callbacks);

    // The Colorant column only.
    void DefineColumns(std::vector<ADMT_ColumnDesc>& columns) override;
    void GetBaseColumns(std::vector<ADMT_ColumnDesc>& columns) { DefineColumns(columns); }

    // Shows the tints and the screening's template entries; either may be absent.
    void Update(const TPDF_TintList* tints, const TPDF_PageScreenInfo* screening);
    // The chosen template entry of each colorant, in the editor's colorant
    // order; a colorant without a row, or whose cell holds no choice, keeps
    // the entry last shown.
    std::vector<std::int32_t> GetAssignment();

    std::int32_t GetTintColumn() const { return m_TintColumn; }
    std::int32_t GetAngleColumn() const { return m_AngleColumn; }
    std::int32_t GetShownScreen() const { return m_ShownScreen; }

private:
    bool m_RebuildPending = true;
    std::int32_t m_TintColumn = -1;
    std::int32_t m_AngleColumn = -1;
    std::int32_t m_ShownScreen = -3;
    std::vector<std::int32_t> m_ShownAssignment;
    std::int32_t m_ChoiceCount = 0;
};
