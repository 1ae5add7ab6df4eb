#include "TRPR/dialogs/TRPR_TrapSetDialogHost.h"

#include "ADMW/ADMW_Utils.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "TRPR/dialogs/TRPR_AdvTrapSetDialog.h"
#include "TRPR/TRPR_OperationType.h"
#include "TRPR/dialogs/TRPR_SimpleTrapSetDialog.h"
#include "TRPR/dialogs/TRPR_TrapSetDefs.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "XCHG/XCHG_PluginPreferences.h"

namespace
{
constexpr const char* kTrapSetAdvKey = "TrapSetAdv";
constexpr std::uint32_t kAdvancedEditorBit = 4;

std::string HostString(std::int64_t id) { return ADMW_GetResourceString(XCHG_GetPluginModule(), id); }
}  // namespace

TRPR_TrapSetDialogHost::TRPR_TrapSetDialogHost() : m_Info(static_cast<const GLOB_Doc*>(nullptr)) {}
TRPR_TrapSetDialogHost::~TRPR_TrapSetDialogHost() = default;

std::string TRPR_TrapSetDialogHost::GetSettingsName() { return "TrapSet"; }

void TRPR_TrapSetDialogHost::Create(std::uint32_t toolMode)
{
    m_Info = TPDF_TrappingInfo(static_cast<const GLOB_Doc*>(nullptr));
    m_AdvancedShown = false;
    m_Advanced = std::make_unique<TRPR_AdvTrapSetDialog>(GetSettingsName());
    m_Simple = std::make_unique<TRPR_SimpleTrapSetDialog>(GetSettingsName());
    XCHG_AVCall386(false, 0);  // the wait state off
    const bool advancedEditor = (toolMode & kAdvancedEditorBit) != 0;
    m_Advanced->SetAdvancedEditor(advancedEditor);
    m_Simple->SetAdvancedEditor(advancedEditor);
}

bool TRPR_TrapSetDialogHost::Run(const TPDF_TrappingInfo& pageInfo, const TPDF_TrappingParameters& defaults,
                                 std::int32_t operation)
{
    m_Info = TPDF_TrappingInfo(pageInfo.GetObject().CopyToDefaultDoc());
    ADMW_ResetResourceContext();
    const bool selection = operation == TRPR_kTrapSelection;
    const std::string okText = HostString(selection ? 10189 : 10188);
    const std::string deleteText = HostString(selection ? 10184 : 10183);

    std::int32_t status = TRPR_kTrapSetDefault;
    if (m_Info.HasTrapParams())
        status = m_Info.GetTrapParams().IsEqual(defaults) ? TRPR_kTrapSetDefault : TRPR_kTrapSetFromPDF;
    else if (m_Info.HasParameterSet("JTPPARAMS"))
    {
        status = TRPR_kTrapSetProcessPlan;
        m_Info.SetTrapParams(m_Info.GetParameterSet("JTPPARAMS"));
    }
    else
        m_Info.SetTrapParams(defaults);

    std::string name;
    std::int32_t x = 0, y = 0;
    std::int32_t result = TRPR_ModalTrapSetDialog::kResultCancel;
    for (;;)
    {
        TRPR_ModalTrapSetDialog& dialog =
            m_AdvancedShown ? static_cast<TRPR_ModalTrapSetDialog&>(*m_Advanced) : *m_Simple;
        result = dialog.Run(m_Info, x, y, okText, deleteText, selection, status, name);
        m_Info = dialog.GetTrappingInfo();
        x = dialog.GetLastBounds().left;
        y = dialog.GetLastBounds().top;
        if (result != TRPR_ModalTrapSetDialog::kResultSwitch)
            break;
        m_AdvancedShown = !m_AdvancedShown;
    }
    return result == TRPR_ModalTrapSetDialog::kResultOK;
}

void TRPR_TrapSetDialogHost::SaveSettings(XCHG_PluginPreferences& store)
{
    const std::string key = GetSettingsName();
    GLOB_Object dict = store.GetOr(key.c_str(), GLOB_MakeDict());
    if (dict.GetType() != GLOB_TypeDict)  // a damaged entry is written anew
        dict = GLOB_MakeDict();
    dict.PutBoolean(kTrapSetAdvKey, m_AdvancedShown);
    store.SetObject(key.c_str(), dict);
    // Both write into the same dictionary: the values of the dialog shown last win.
    TRPR_ModalTrapSetDialog& shown = m_AdvancedShown ? static_cast<TRPR_ModalTrapSetDialog&>(*m_Advanced) : *m_Simple;
    TRPR_ModalTrapSetDialog& other = m_AdvancedShown ? static_cast<TRPR_ModalTrapSetDialog&>(*m_Simple) : *m_Advanced;
    other.SaveSettings(store);
    shown.SaveSettings(store);
}

void TRPR_TrapSetDialogHost::RestoreSettings(XCHG_PluginPreferences& store)
{
    const GLOB_Object dict = store.Get(GetSettingsName().c_str());
    if (!dict.IsEmpty() && dict.GetType() == GLOB_TypeDict)
    {
        const GLOB_Object flag = dict.Get(kTrapSetAdvKey);
        if (!flag.IsEmpty() && flag.GetType() == GLOB_TypeBoolean)
            m_AdvancedShown = dict.GetRequiredBoolean(std::string(kTrapSetAdvKey));
    }
    m_Simple->RestoreSettings(store);
    m_Advanced->RestoreSettings(store);
}

void TRPR_TrapSetDialogHost::ApplySettings(const GLOB_Object& dict)
{
    m_Advanced->ApplySettings(dict);
    m_Simple->ApplySettings(dict);
}
