#include "TRPR/screening/TTSL_ObjectColorAnglesTable.h"

#include "ADMW/ADMW_Utils.h"
#include "TRPR/TRPR_Utils.h"
#include "TSIF/TSIF_ScreeningTables.h"
#include "XCHG/XCHG_LocaleLibrary.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr std::int32_t kColorantWidth = 87;
constexpr std::int32_t kTintWidth = 45;
constexpr std::int32_t kAngleWidth = 100;

std::string TableString(std::int64_t id) { return ADMW_GetResourceString(XCHG_GetPluginModule(), id); }

// The position of the name in the list; the list's length when absent.
std::size_t PositionOf(const std::vector<std::string>& names, const std::string& name)
{
    return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

// The choice column of screen system s: angles for screen type 0, else patterns.
ADMT_ColumnDesc AngleColumn(std::int32_t screen)
{
    TSIF_ScreenSystem system;
    if (screen >= 0 && screen < TSIF_GetScreenSystemCount())
        TSIF_GetScreenSystem(system, screen);
    const bool angles = system.GetScreenType() == 0;
    ADMT_ColumnDesc column(kAngleWidth, kAngleWidth, ADMT_ColumnDesc::kDropDown, false);
    column.title = TableString(angles ? 12087 : 12088);
    column.cellJustification = angles ? 0 : 1;
    const TSIF_ScreenTemplate entries = TSIF_FindScreenTemplate(system.GetName());
    const std::string angleFormat = TableString(12094);
    for (std::int32_t i = 0; i < entries.GetCount(); ++i)
    {
        if (!angles)
        {
            column.choices.push_back(entries.GetColorantName(i));
            continue;
        }
        char angle[32];
        std::snprintf(angle, sizeof angle, angleFormat.c_str(), entries.GetColorantAngle(i));
        column.choices.push_back("[ " + std::string(angle) + " ] " + entries.GetColorantName(i));
    }
    return column;
}
}  // namespace

TTSL_ObjectColorAnglesTable::TTSL_ObjectColorAnglesTable(ADMDialogRef owner, const ADM_Rect& bounds,
                                                         std::int32_t gridID, std::int32_t editorID,
                                                         ADMT_TableCallbacks* callbacks)
    : TRPR_ColorsTable(owner, bounds, gridID, editorID, callbacks, 30)
{
}

void TTSL_ObjectColorAnglesTable::DefineColumns(std::vector<ADMT_ColumnDesc>& columns)
{
    columns.clear();
    ADMT_ColumnDesc colorant(kColorantWidth, kColorantWidth, ADMT_ColumnDesc::kColor, false);
    colorant.title = TableString(12085);
    colorant.cellJustification = 0;
    columns.push_back(colorant);
}

void TTSL_ObjectColorAnglesTable::Update(const TPDF_TintList* tints, const TPDF_PageScreenInfo* screening)
{
    const std::int32_t screen = screening ? screening->GetScreenID() : -2;
    const bool rebuild = m_RebuildPending || (m_TintColumn >= 0) != (tints != nullptr) ||
                         (m_AngleColumn >= 0) != (screening != nullptr) || screen != m_ShownScreen;
    if (rebuild)
    {
        m_RebuildPending = false;
        RemoveAllRows();
        if (GetColumnCount() > 1)
            RemoveColumns(GetColumnCount() - 1);
        m_TintColumn = -1;
        m_AngleColumn = -1;
        std::int32_t width = kTotalWidth;
        if (tints)
        {
            ADMT_ColumnDesc tint(kTintWidth, kTintWidth, ADMT_ColumnDesc::kText, false);
            tint.title = TableString(12086);
            tint.cellJustification = 2;
            m_TintColumn = GetColumnCount();
            AddColumns({tint});
            width -= kTintWidth;
        }
        if (screening)
        {
            m_AngleColumn = GetColumnCount();
            AddColumns({AngleColumn(screen)});
            width -= kAngleWidth;
        }
        SetColumnWidth(0, width);
        m_ShownScreen = screen;
    }

    FillRows(GetRowNames(), GetColorantNames(), GetColors());

    const std::vector<std::string>& rows = GetRowNames();
    const std::vector<std::string>& names = GetColorantNames();
    std::int32_t choices = 0;
    if (screening && screen >= 0 && screen < TSIF_GetScreenSystemCount())
    {
        TSIF_ScreenSystem system;
        TSIF_GetScreenSystem(system, screen);
        choices = TSIF_FindScreenTemplate(system.GetName()).GetCount();
    }
    const std::vector<std::int32_t> assignment = screening ? screening->GetAngles() : std::vector<std::int32_t>();
    m_ShownAssignment = assignment;
    m_ChoiceCount = choices;
    for (std::size_t row = 0; row < rows.size(); ++row)
    {
        const std::size_t colorant = PositionOf(names, rows[row]);
        const auto r = static_cast<std::int32_t>(row);
        if (tints)
        {
            // An unset tint reads 0.0 here.
            const TPDF_TintRecord entry = colorant < tints->size() ? (*tints)[colorant] : TPDF_TintRecord();
            SetCellText(r, m_TintColumn, TRPR_FormatPropertyValue(entry, false));
        }
        if (screening && colorant < assignment.size())
        {
            // Only the low 16 bits name the entry; one that names no choice is not shown.
            const std::int32_t choice = static_cast<std::int16_t>(assignment[colorant] & 0xFFFF);
            if (choice >= 0 && choice < choices)
                SetCellChoice(r, m_AngleColumn, choice);
        }
    }
}

std::vector<std::int32_t> TTSL_ObjectColorAnglesTable::GetAssignment()
{
    // A colorant without a row, or whose cell names no choice, keeps what was shown.
    std::vector<std::int32_t> assignment = m_ShownAssignment;
    const std::vector<std::string>& rows = GetRowNames();
    const std::vector<std::string>& names = GetColorantNames();
    assignment.resize(names.size(), -1);
    if (m_AngleColumn < 0)
        return assignment;
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        const std::size_t row = PositionOf(rows, names[i]);
        if (row >= rows.size() || static_cast<std::int32_t>(row) >= GetRowCount())
            continue;
        const std::int32_t choice = GetCellChoice(static_cast<std::int32_t>(row), m_AngleColumn);
        if (choice >= 0 && choice < m_ChoiceCount)
            assignment[i] = choice;
    }
    return assignment;
}
