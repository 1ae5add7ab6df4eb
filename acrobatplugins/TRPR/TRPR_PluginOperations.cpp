// Running operations on the bound page: the trap editor's page operations,
// the run of an operation list under the progress dialog, the results and
// undo steps it leaves, and handing the outcome to the trap editor.

#include "TRPR/TRPR_PerformOperationMsg.h"
#include "TRPR/TRPR_Plugin.h"

void TRPR_Plugin::OnPerformOperation(const TRPR_PerformOperationMsg&) {}

TINF_OperationList TRPR_Plugin::MakeTrapOperations(std::int32_t, bool, TINF_PageState&, TPDF_PageReference&)
{
    return {};
}

bool TRPR_Plugin::PromptForTrapSet(std::int32_t, TPDF_TrappingInfo&, bool& recreateDisplayList,
                                   bool& deleteExistingTraps)
{
    recreateDisplayList = deleteExistingTraps = false;
    return false;
}

TINF_OperationList TRPR_Plugin::MakeKeepAwayOperations(bool, TINF_PageState&, TPDF_PageReference&) { return {}; }

std::int32_t TRPR_Plugin::RecordOperationResults(const TINF_OperationList&, bool) { return -1; }

std::int32_t TRPR_Plugin::ApplyOperationResults(TINF_PageState&, TPDF_PageReference&, TPDF_SeparatedPage&,
                                                TINF_OperationList& operations, bool, bool, bool, bool, bool, bool,
                                                bool, bool withProgress)
{
    return operations.empty() ? -1 : RecordOperationResults(operations, withProgress);
}

void TRPR_Plugin::UpdateEditorFromResults(const TINF_PageState&, const TPDF_SeparatedPage&, bool, bool) {}

void TRPR_Plugin::UpdateSelectionStatus(const TPDF_PageReference&, bool, bool, bool) {}

TRPR_ProgressMonitorDialog& TRPR_Plugin::GetProgressDialog()
{
    if (!m_ProgressDialog)
        m_ProgressDialog = std::make_unique<TRPR_ProgressMonitorDialog>();
    return *m_ProgressDialog;
}
