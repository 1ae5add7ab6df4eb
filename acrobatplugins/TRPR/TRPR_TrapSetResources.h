#pragma once
// The resources of the trap set dialogs: the dialog templates 1700 (simple)
// and 1701 (advanced), registered with the dialog manager on first use, and
// the texts of the trap set dialogs in resource bundle form, which the
// plug-in's string table carries.

// Registers both templates once.
void TRPR_RegisterTrapSetDialogs();
// "STRING" lines of the trap set dialogs' texts (a bundle body without header).
const char* TRPR_TrapSetStringLines();
