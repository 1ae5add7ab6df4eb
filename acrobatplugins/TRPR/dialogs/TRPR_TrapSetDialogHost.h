#pragma once
// TRPR_TrapSetDialogHost: owns the simple and the advanced trap set dialog for
// the lifetime of a trapper tool mode and runs them before a page or a
// selection is trapped. The operator switches between the two dialogs; the
// parameters, their status and the dialog's position travel along, and the
// dialog shown last opens first the next time ("TrapSetAdv"). The page's
// own trapping info is never changed here: the caller takes the confirmed
// parameters from GetTrappingInfo after a true result.

#include "TPDF/parameters/TPDF_TrappingInfo.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"

#include <cstdint>
#include <memory>
#include <string>

class GLOB_Object;
class TRPR_AdvTrapSetDialog;
class TRPR_SimpleTrapSetDialog;
class XCHG_PluginPreferences;

class TRPR_TrapSetDialogHost
{
public:
    TRPR_TrapSetDialogHost();
    ~TRPR_TrapSetDialogHost();
    TRPR_TrapSetDialogHost(const TRPR_TrapSetDialogHost&) = delete;
    TRPR_TrapSetDialogHost& operator=(const TRPR_TrapSetDialogHost&) = delete;

    // Makes both dialogs. The tool mode word's bit 2 (value 4, the advanced
    // trap editor) lets the advanced dialog change the trap shape.
    void Create(std::uint32_t toolMode);
    // "TrapSet": the preference key of the host and of both dialogs.
    static std::string GetSettingsName();

    // Runs the dialogs on a copy of the page's trapping info; true when the
    // operator confirmed with OK. Operation 10 traps the selection, anything
    // else the page.
    bool Run(const TPDF_TrappingInfo& pageInfo, const TPDF_TrappingParameters& defaults, std::int32_t operation);
    TPDF_TrappingInfo GetTrappingInfo() const { return m_Info; }

    void SaveSettings(XCHG_PluginPreferences& store);
    void RestoreSettings(XCHG_PluginPreferences& store);
    void ApplySettings(const GLOB_Object& dict);

    bool IsAdvancedShown() const { return m_AdvancedShown; }
    TRPR_AdvTrapSetDialog* GetAdvancedDialog() const { return m_Advanced.get(); }
    TRPR_SimpleTrapSetDialog* GetSimpleDialog() const { return m_Simple.get(); }

private:
    TPDF_TrappingInfo m_Info;
    bool m_AdvancedShown = false;
    std::unique_ptr<TRPR_AdvTrapSetDialog> m_Advanced;
    std::unique_ptr<TRPR_SimpleTrapSetDialog> m_Simple;
};
