#include "TRPR/dialogs/TRPR_AdvTrapSetInksTable.h"

#include "ADMW/ADMW_Utils.h"
#include "GLIB/GLIB_Log.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/parameters/TPDF_TrappingInfo.h"
#include "TRPR/editor/TRPR_ColorsTable.h"
#include "TRPR/TRPR_Utils.h"
#include "XCHG/XCHG_LocaleLibrary.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace
{
constexpr double kCellTolerance = 1.0 / 65536.0;
constexpr std::int64_t kDensityFormatString = 10282;
constexpr std::int64_t kStepLimitFormatString = 10283;
constexpr std::int64_t kScalingFormatString = 10284;

std::string InkString(std::int64_t id) { return ADMW_GetResourceString(XCHG_GetPluginModule(), id); }

std::string FormatInkNumber(std::int64_t formatID, double value)
{
    const std::string format = InkString(formatID);
    char buffer[64];
    int n = std::snprintf(buffer, sizeof buffer, format.c_str(), value);
    return n < 0 ? std::string() : std::string(buffer);
}

// A number typed into a cell: leading and trailing blanks and a trailing "%"
// are allowed, nothing else.
bool ReadCellNumber(const std::string& text, double& value)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    value = std::strtod(begin, &end);
    if (end == begin || errno == ERANGE)
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    if (*end == '%')
        ++end;
    while (*end == ' ' || *end == '\t')
        ++end;
    return *end == 0;
}

// A plain decimal number of a stored cell; 0 when the cell holds none.
double CellNumber(const std::string& text)
{
    double value = 0;
    return ReadCellNumber(text, value) ? value : 0.0;
}
}  // namespace

TRPR_AdvTrapSetInksTable::TRPR_AdvTrapSetInksTable(ADMDialogRef owner, const ADM_Rect& bounds,
                                                   ADMT_TableCallbacks* callbacks)
    : ADMT_Table(owner, bounds.left, bounds.top, bounds.right, bounds.bottom, kGridID, kEditorID, callbacks)
{
}

void TRPR_AdvTrapSetInksTable::GetTableOptions(ADMT_TableSettings& options)
{
    options.gridLines = true;
    options.header = 30;
    options.rowHeaderWidth = 0;
    options.horizontalScrollBar = true;
    options.verticalScrollBar = true;
    options.keepFocusLook = true;
}

void TRPR_AdvTrapSetInksTable::DefineColumns(std::vector<ADMT_ColumnDesc>& columns)
{
    ADMT_ColumnDesc colorant(50, 45, ADMT_ColumnDesc::kColor, false);
    colorant.title = InkString(10272);
    ADMT_ColumnDesc type(50, 45, ADMT_ColumnDesc::kDropDown, true);
    type.title = InkString(10273);
    for (int t = 0; t < 4; ++t)
        type.choices.push_back(TRPR_InkTypeText(t));
    ADMT_ColumnDesc density(50, 45, ADMT_ColumnDesc::kText, true);
    density.title = InkString(10274);
    density.headerButton = false;
    density.cellJustification = 2;
    ADMT_ColumnDesc stepLimit(50, 45, ADMT_ColumnDesc::kText, true);
    stepLimit.title = InkString(10275);
    stepLimit.cellJustification = 2;
    stepLimit.dialogTitle = InkString(10278);
    stepLimit.dialogPrompt = InkString(10279);
    ADMT_ColumnDesc scaling(50, 45, ADMT_ColumnDesc::kText, true);
    scaling.title = InkString(10276);
    scaling.cellJustification = 2;
    scaling.dialogTitle = InkString(10280);
    scaling.dialogPrompt = InkString(10281);
    ADMT_ColumnDesc black(50, 45, ADMT_ColumnDesc::kCheckBox, true);
    black.title = InkString(10277);
    columns = {colorant, type, density, stepLimit, scaling, black};
}

void TRPR_AdvTrapSetInksTable::LoadFromParameters(const TPDF_TrappingInfo& info)
{
    const TPDF_ColorantDetails details = info.GetTrappingDetails();
    const TPDF_TrappingParameters parameters = info.GetTrapParams();
    const std::vector<std::string> order = details.GetTrapOrder();
    const auto count = static_cast<std::int32_t>(order.size());
    const std::int32_t rows = GetRowCount();
    if (rows == 0)
        SetRowCount(count);
    else if (rows < count)
        InsertRows("", 0, count - rows);
    else if (rows > count)
        DeleteRows(0, rows - count);
    ADMW_ResetResourceContext();
    for (std::int32_t row = 0; row < count; ++row)
    {
        const std::string& name = order[static_cast<std::size_t>(row)];
        const TPDF_DeviceColorant ink = details.FindColorant(name);
        const std::array<std::uint8_t, 3> rgb = TRPR_ColorantSwatch(ink.GetDeviceColor());
        SetCellColor(row, kColorantColumn, rgb[0], rgb[1], rgb[2], name.c_str());
        SetCellChoice(row, kTypeColumn, ink.GetColorantType());
        SetCellText(row, kDensityColumn, FormatInkNumber(kDensityFormatString, ink.GetNeutralDensity()));
        const TPDF_ColorantZoneDetail zone = parameters.GetColorantZoneDetails(name);
        SetCellText(row, kStepLimitColumn, FormatInkNumber(kStepLimitFormatString, zone.GetStepLimit() * 100.0));
        SetCellText(row, kScalingColumn, FormatInkNumber(kScalingFormatString, zone.GetTrapColorScaling() * 100.0));
        SetCheckState(row, kBlackColumn, parameters.GetTreatAsBlack(name, details));
    }
}

void TRPR_AdvTrapSetInksTable::StoreToParameters(const TPDF_TrappingInfo& info)
{
    TPDF_ColorantDetails details = info.GetTrappingDetails();
    TPDF_TrappingParameters parameters = info.GetTrapParams();
    const std::vector<std::string> order = details.GetTrapOrder();
    const std::int32_t rows = std::min<std::int32_t>(GetRowCount(), static_cast<std::int32_t>(order.size()));
    for (std::int32_t row = 0; row < rows; ++row)
    {
        const std::string& name = order[static_cast<std::size_t>(row)];
        const TPDF_DeviceColorant old = details.FindColorant(name);
        details.AddColorant(TPDF_DeviceColorant(name, CellNumber(GetCellText(row, kDensityColumn)),
                                                GetCellChoice(row, kTypeColumn), old.GetColorSpace(),
                                                old.GetRecipe()));
        parameters.SetColorantZoneDetails(
            name, TPDF_ColorantZoneDetail(CellNumber(GetCellText(row, kStepLimitColumn)) / 100.0,
                                          CellNumber(GetCellText(row, kScalingColumn)) / 100.0));
        parameters.SetTreatAsBlack(name, details, GetCheckState(row, kBlackColumn));
    }
    parameters.UnifyDefaultStepLimit();
    parameters.UnifyDefaultTrapColorScaling();
}

bool TRPR_AdvTrapSetInksTable::CheckCellText(std::int32_t column, std::string& text, double& low, double& high,
                                             bool& percent)
{
    double value = 0;
    switch (column)
    {
    case kColorantColumn:
        return false;
    case kTypeColumn:
    case kBlackColumn:
        return true;
    case kDensityColumn:
        low = 0;
        high = 10;
        percent = false;
        if (!ReadCellNumber(text, value) || value < low - kCellTolerance || value > high + kCellTolerance)
            return false;
        text = FormatInkNumber(kDensityFormatString, value);
        return true;
    case kStepLimitColumn:
    case kScalingColumn:
        low = 0;
        high = column == kStepLimitColumn ? 1.01 : 1.0;
        percent = true;
        if (text.empty() || !ReadCellNumber(text, value))
            return false;
        value /= 100.0;
        if (value < low - kCellTolerance || value > high + kCellTolerance)
            return false;
        text = FormatInkNumber(column == kStepLimitColumn ? kStepLimitFormatString : kScalingFormatString,
                               value * 100.0);
        return true;
    default:
        GLIB_LogMessage(GLIB_LOG_FATAL, ("Invalid column: " + std::to_string(column)).c_str(),
                        "TRPR_AdvTrapSetInksTable", __LINE__);
        return false;
    }
}
