#pragma once
// TINF_ApplyPageScreenOp: gives the page a new page screen record (page
// screen, default screen and per-object screens) in memory and marks the
// screening dirty for the commit. Records operation type 15 and its time;
// the first operation of a run stores the screening memento.

#include <string>

#include "GNRC/GNRC_OperationCore.h"
#include "TINF/TINF_DisplayList.h"
#include "TPDF/screen/TPDF_PageScreenInfo.h"

class TINF_ApplyPageScreenOp : public GNRC_OperationCore {
public:
    TINF_ApplyPageScreenOp(const std::string& title, const std::wstring& button, const TPDF_PageScreenInfo& record,
                           const TINF_DisplayList* list);
    ~TINF_ApplyPageScreenOp() override;

    bool Execute(GNRC_AtomDict* results) override;

private:
    TINF_DisplayList m_List;
    TPDF_PageScreenInfo m_Record;
};
