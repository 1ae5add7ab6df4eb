#pragma once
// What the trap set dialog tests share: a test host whose plug-in string table
// holds the dialogs' texts, a fresh dialog manager model, trapping infos with
// inks, and the operator's hand in a modal dialog (click, type, read items).

#include "ADMW/ADMW_Utils.h"
#include "COSF/COSF_PDFLibrary.h"
#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/TPDF_EnumNames.h"
#include "TPDF/parameters/TPDF_TrappingInfo.h"
#include "TPDF/parameters/TPDF_TrappingNames.h"
#include "TRPR/core/TRPR_CoreStrings.h"
#include "TRPR/editor/TRPR_TrapColorsTable.h"
#include "TRPR/resources/TRPR_TrapSetResources.h"
#include "XCHG/tests/XCHG_TestHost.h"
#include "adm/ADM_Suites.h"
#include "tree/TREE_EditControl.h"
#include "tree/TREE_Grid.h"
#include "win/WIN_Script.h"

#include <string>
#include <vector>

// The plug-in's strings, and the grid's own resources (check box pictures,
// the title editor's text).
inline std::string TRPR_TestResources()
{
    return std::string(TRPR_CoreStringsText()) + TRPR_TrapSetStringLines() + TRPR_ColorTablesStringLines() +
           TRPR_PropertiesStringLines() +
           "STRING 19000 \"An unrecoverable error has occurred.  Details: %s\"\n"
           "STRING 20100 \"Set All ?\"\nBITMAP 20000\nBITMAP 20001\n";
}

// resources: the tests' own unless given (the plug-in's bundle, say).
struct TRPR_TrapSetTestHost : XCHG_TestHost
{
    explicit TRPR_TrapSetTestHost(const std::string& resources = TRPR_TestResources()) : XCHG_TestHost(resources)
    {
        ADM_ResetModel();
        COSF_InitPDFLibrary(false);
        ADMW_SetUnits(ADMW_kPoints);
    }
    ~TRPR_TrapSetTestHost() { ADM_ResetModel(); }
};

// An ink of the given CMYK colour.
inline TPDF_DeviceColorant TRPR_TestInk(const std::string& name, double density, std::int32_t type,
                                        std::vector<double> cmyk)
{
    return TPDF_DeviceColorant(name, density, type, CPDF_ColorSpace::MakeDeviceCMYK(), CPDF_Color(cmyk));
}

// A trapping info with the process inks (in the order given as trapping
// order) and, when asked, the default parameters as "TRAPPARAMS".
inline TPDF_TrappingInfo TRPR_TestInfo(const std::vector<std::string>& order = {"Cyan", "Magenta", "Yellow", "Black"})
{
    std::vector<TPDF_DeviceColorant> inks;
    const std::vector<std::pair<std::string, std::vector<double>>> process{
        {"Cyan", {1, 0, 0, 0}}, {"Magenta", {0, 1, 0, 0}}, {"Yellow", {0, 0, 1, 0}}, {"Black", {0, 0, 0, 1}}};
    const double densities[] = {0.61, 0.76, 0.16, 1.7};
    for (std::size_t i = 0; i < process.size(); ++i)
        inks.push_back(TRPR_TestInk(process[i].first, densities[i], TPDF_CT_Normal, process[i].second));
    TPDF_ColorantDetails details(inks, order, nullptr);
    return TPDF_TrappingInfo(details, nullptr);
}

// --- the operator in a dialog ---
inline ADMItemRef TRPR_Item(ADMDialogRef dialog, std::int32_t id) { return ADM_DialogGetItem(dialog, id); }
inline void TRPR_Click(ADMDialogRef dialog, std::int32_t id) { ADM_ClickItem(TRPR_Item(dialog, id)); }
// Types a number into a field and commits it.
inline void TRPR_Enter(ADMDialogRef dialog, std::int32_t id, float value)
{
    ADMItemRef item = TRPR_Item(dialog, id);
    ADM_ItemSetFloatValue(item, value);
    ADM_SendNotification(dialog, item, kADMUserChangedNotifier);
}
inline std::string TRPR_Text(ADMDialogRef dialog, std::int32_t id) { return ADMW_GetItemText(dialog, id); }
inline bool TRPR_Enabled(ADMDialogRef dialog, std::int32_t id) { return ADM_ItemIsEnabled(TRPR_Item(dialog, id)); }
inline bool TRPR_Checked(ADMDialogRef dialog, std::int32_t id) { return ADM_ItemGetBooleanValue(TRPR_Item(dialog, id)); }
inline float TRPR_Value(ADMDialogRef dialog, std::int32_t id) { return ADM_ItemGetFloatValue(TRPR_Item(dialog, id)); }
// Types into the trap column of a row of the trap colour table and confirms;
// true when the cell took the text, else the edit is cancelled.
inline bool TRPR_TypeTrapTint(TRPR_TrapColorsTable& table, std::int32_t row, const char* text)
{
    TREE_Grid& grid = *table.GetCore()->Grid();
    grid.DoubleClick(row, TRPR_TrapColorsTable::kTrapColumn);
    TREE_EditControl* edit = TREE_EditControl::FromWindow(table.GetCore()->GetEditor());
    if (!edit)
        return false;
    edit->SetText(text);
    grid.Notify(TREE_Notification::kEditConfirmed);
    const bool taken = table.GetCore()->GetEditor() == nullptr;
    if (!taken)
        grid.Notify(TREE_Notification::kEditCancelled);
    return taken;
}
