#pragma once
// The built-in English resources of the screening dialogs: the string table
// lines and the dialog resources of the properties editor (3500) and the
// preferences dialog (3700), registered with the dialog manager on first use.

// The lines of the string table, in the resource bundle's text form.
const char* TTSL_ScreeningStringLines();
void TTSL_RegisterPropertiesDialog();
void TTSL_RegisterPrefsDialog();
