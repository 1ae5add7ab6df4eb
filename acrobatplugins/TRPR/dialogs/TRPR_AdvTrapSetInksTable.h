#pragma once
// TRPR_AdvTrapSetInksTable: the inks table on the "Inks" panel of the advanced
// trap set dialog. One row per ink of the page in trapping (print) order,
// first printed on top, with the ink's swatch and name, type, neutral
// density, step limit, colour scaling and treat-as-black box. It holds no
// values of its own: it is filled from a trapping info and written back into
// it, and the dialog that owns it checks every typed cell (CheckCellText).

#include "ADMT/ADMT_Table.h"

#include <cstdint>
#include <string>
#include <vector>

class TPDF_TrappingInfo;

class TRPR_AdvTrapSetInksTable : public ADMT_Table
{
public:
    static constexpr std::int32_t kGridID = 1968;
    static constexpr std::int32_t kEditorID = 1969;

    enum Column : std::int32_t
    {
        kColorantColumn = 0,
        kTypeColumn = 1,
        kDensityColumn = 2,
        kStepLimitColumn = 3,
        kScalingColumn = 4,
        kBlackColumn = 5
    };

    TRPR_AdvTrapSetInksTable(ADMDialogRef owner, const ADM_Rect& bounds, ADMT_TableCallbacks* callbacks);

    // Grid lines, a header row of height 30, no row headers, both scroll bars, the focus shown.
    void GetTableOptions(ADMT_TableSettings& options);
    void DefineColumns(std::vector<ADMT_ColumnDesc>& columns);
    void GetTableSettings(ADMT_TableSettings& settings) override { GetTableOptions(settings); }
    void GetColumns(std::vector<ADMT_ColumnDesc>& columns) override { DefineColumns(columns); }

    // Shows the inks of the info's trapping details and "TRAPPARAMS".
    void LoadFromParameters(const TPDF_TrappingInfo& info);
    // Writes every row back into the info's details and "TRAPPARAMS".
    void StoreToParameters(const TPDF_TrappingInfo& info);

    // The rule of a typed cell. Accepted texts are rewritten in the column's
    // format; a refused one gives the range to show (low, high, percent).
    // Column 0 is never typed into; 1 and 5 take anything. Another column is
    // a FATAL line.
    static bool CheckCellText(std::int32_t column, std::string& text, double& low, double& high, bool& percent);
};
