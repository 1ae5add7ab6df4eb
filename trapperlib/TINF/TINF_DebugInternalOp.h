#pragma once
// TINF_DebugInternalOp: a developer's view into the trap engine. The
// engine's diagnostic reader (driven by its developer control file) answers
// one path, which the operation draws on a fresh overlay page that the page
// view shows over the page. It reads no file itself and writes no results.

#include <cstdint>
#include <string>

#include "CPDF/document/CPDF_Doc.h"
#include "GNRC/GNRC_OperationCore.h"
#include "TINF/TINF_DisplayList.h"
#include "TINF/TINF_PageWriteSettings.h"

class TPDF_PageReference;

class TINF_DebugInternalOp : public GNRC_OperationCore {
public:
    // The settings give the overlay stream's filter and parameters; their
    // resource context is held but not used.
    TINF_DebugInternalOp(const std::string& title, const std::wstring& button, const std::string& command,
                         const TINF_DisplayList* list, const CPDF_Doc* overlayDoc, int32_t overlayPageIndex,
                         TPDF_PageReference* reference, const TINF_PageWriteSettings& settings);
    ~TINF_DebugInternalOp() override;

    // Replaces the overlay page at the index, draws the engine's path there
    // (nothing when it has none), saves the document and points the
    // reference at the page. Always true; nothing is caught.
    bool Execute(GNRC_AtomDict* results) override;

private:
    std::string m_Command;
    TINF_DisplayList m_List;
    CPDF_Doc m_OverlayDoc;
    int32_t m_OverlayPageIndex;
    TPDF_PageReference* m_Reference;
    TINF_PageWriteSettings m_Settings;
};
