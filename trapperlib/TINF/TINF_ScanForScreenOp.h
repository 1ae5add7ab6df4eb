#pragma once
// TINF_ScanForScreenOp: establishes the screening state of a page when the
// screening feature starts work on it. A page that carries screening
// information of this system only has its page screen record read back
// from its page screen; any other page is read once for the halftones its
// content uses, and the findings go into its trap information. The record
// goes to the display list's page screening state.
//
// Writes only "UnexpectedDefaultHTs" (after a read of the content), no
// operation type, time or memento. A cancel returns false; what was written
// before it stays.

#include <string>

#include "GLOB/progress/GLOB_StreamReadOperation.h"
#include "TINF/TINF_DisplayList.h"

class TINF_ScanForScreenOp : public GLOB_StreamReadOperation {
public:
    TINF_ScanForScreenOp(const std::string& title, const std::wstring& button, const TINF_DisplayList* list);
    ~TINF_ScanForScreenOp() override;

    bool Execute(GNRC_AtomDict* results) override;

private:
    TINF_DisplayList m_List;
};
