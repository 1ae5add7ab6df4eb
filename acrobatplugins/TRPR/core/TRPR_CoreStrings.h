#pragma once
// The strings of the plug-in's string table that its core and its small
// dialogs show: the display texts of the trapping enumerations and of tint
// values, the range note of number fields, the warning dialog's warnings,
// the preferences dialog's texts and the units. Bundle text form
// (WIN_ResourceBundle.h), header line first; the plug-in's resource text
// appends it (without the header line) to its own.

const char* TRPR_CoreStringsText();
