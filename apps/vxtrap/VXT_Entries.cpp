#include "VXT_Entries.h"

namespace {

// One row per entry.
const VXT_Entry kEntries[] = {
    {"CreateDisplayList",
     [](VXT_PageJob& j) { return j.factory.CreateDisplayList(&j.list, &j.options, &j.basePage, 0); }},
    {"CreateBasePage", [](VXT_PageJob& j) { return j.factory.CreateBasePage(&j.list, &j.options, &j.basePage); }},
    {"TrapPage",
     [](VXT_PageJob& j) {
         return j.factory.TrapPage(j.parameters, &j.list, &j.options, &j.basePage, nullptr, j.selection);
     }},
    // Every trap of the page: the command line holds no selection.
    {"DeleteTraps",
     [](VXT_PageJob& j) { return j.factory.DeleteTraps(&j.list, nullptr, &j.options, &j.basePage, nullptr, 1); }},
    // Keep-away traps from the trap set of --params in place of every trap.
    {"KeepAway",
     [](VXT_PageJob& j) {
         return j.factory.KeepAway(j.parameters, &j.list, &j.options, &j.basePage, nullptr, j.selection);
     }},
    {"ScanForScreen", [](VXT_PageJob& j) { return j.factory.ScanForScreen(&j.list); }},
    // Every screen of the page, with an empty selection list.
    {"DeleteScreens",
     [](VXT_PageJob& j) { return j.factory.DeleteScreens(&j.list, &j.noSelection, nullptr, false); }},
    // The plate streams stay in the plates document, so that its saved copy
    // holds them.
    {"SeparatePage",
     [](VXT_PageJob& j) {
         return j.factory.SeparatePage(&j.source, j.colorantNames, j.colorantColors, 0, &j.separated, 0);
     }},
    {"CommitScreening",
     [](VXT_PageJob& j) {
         return j.factory.CommitScreening(&j.list, &j.options, &j.basePage, TPDF_ObjectKeyMaker());
     }},
};

// The progress title and cancel-button text of each operation type, in type
// order (the plug-in loads the same texts from its string table).
const wchar_t* const kTitles[TINF_OperationFactory::kOperationTypeCount] = {
    L"Applying Properties", L"Preparing Display Page", L"Analyzing Page", L"Preparing Selection Page",
    L"Separating Page", L"Deleting Traps", L"Deleting All Traps", L"Editing Trap Shape", L"Applying Keep Away",
    L"Reverting Page", L"Trapping Selection", L"Trapping Page", L"Selecting", L"Selecting", L"Applying Screen",
    L"Applying Default Screen", L"Deleting Selected Screens", L"Deleting All Screens",
    L"Applying Tessela changes to page", L"Debugging", L"Scanning page for Screens"};

} // namespace

void VXT_SetOperationTexts(TINF_OperationFactory& factory)
{
    for (int32_t type = 0; type < TINF_OperationFactory::kOperationTypeCount; ++type)
        factory.SetOperationText(type, kTitles[type], type == 1 || type == 3 || type == 4 ? L"Stop" : L"Cancel");
}

const VXT_Entry* VXT_FindEntry(const std::string& name)
{
    for (const VXT_Entry& entry : kEntries)
        if (name == entry.name)
            return &entry;
    return nullptr;
}

std::vector<std::string> VXT_EntryNames()
{
    std::vector<std::string> names;
    for (const VXT_Entry& entry : kEntries)
        names.emplace_back(entry.name);
    return names;
}
