#pragma once
// The factory entries vxtrap runs on a page (--run ENTRY), by name. An entry
// is one row of the table in VXT_Entries.cpp: its name and the call that asks
// the operation factory for its list, from what the page's job holds.

#include <string>
#include <vector>

#include "TINF/TINF_DisplayList.h"
#include "TINF/TINF_OperationFactory.h"
#include "TPDF/display/TPDF_DisplayOptions.h"
#include "TPDF/display/TPDF_DisplayPageReference.h"
#include "TPDF/TPDF_PageReference.h"
#include "TPDF/selection/TPDF_SelectionList.h"
#include "TPDF/page/TPDF_SeparatedPage.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"

// What the entries of one page work with; the lists share it by pointer, so
// it outlives the run.
struct VXT_PageJob {
    const TINF_OperationFactory& factory;
    TINF_DisplayList& list;
    TPDF_TrappingParameters parameters;
    TPDF_DisplayOptions options;
    TPDF_DisplayPageReference basePage;
    TPDF_SelectionList* selection = nullptr;
    // The command line selects nothing: the screen entries that take a
    // selection list get this empty one.
    TPDF_SelectionList noSelection;
    // SeparatePage: the page, the plates beside the process plates with the
    // colours they are shown in, and the plates it made.
    TPDF_PageReference source;
    std::vector<std::string> colorantNames;
    std::vector<CPDF_Color> colorantColors;
    TPDF_SeparatedPage separated;
};

using VXT_ListBuilder = TINF_OperationList (*)(VXT_PageJob& job);

struct VXT_Entry {
    const char* name;
    VXT_ListBuilder build;
};

// Gives the factory's rows their English progress titles and button texts.
void VXT_SetOperationTexts(TINF_OperationFactory& factory);
// The entry of that name, or null.
const VXT_Entry* VXT_FindEntry(const std::string& name);
// The names of every entry, in table order.
std::vector<std::string> VXT_EntryNames();
