#pragma once
// The resources of the trapping dialogs: the dialog templates 1700 (simple)
// and 1701 (advanced trap set dialog), registered with the dialog manager on
// first use, and the texts of the trap set dialogs and of the properties
// editor's colour tables in resource bundle form, which the plug-in's string
// table carries.

// Registers both templates once.
void TRPR_RegisterTrapSetDialogs();
// Registers the properties editor's template (2100) once.
void TRPR_RegisterPropertiesDialog();
// "STRING" lines of the trap set dialogs' texts (a bundle body without header).
const char* TRPR_TrapSetStringLines();
// "STRING" lines of the colour tables' symbols and messages.
const char* TRPR_ColorTablesStringLines();
// "STRING" lines of the properties editor's captions, summaries and questions.
const char* TRPR_PropertiesStringLines();
