#pragma once
// Small operations of the plug-in object that its handlers and tool modes
// share with no state of the object: whether a file changed since the last
// time it was looked at, and an error text shown the way the host version
// asks for.

#include <string>

// Compares path and file size with those of the previous call and remembers
// the new ones. first is set when no call came before (nothing remembered
// yet); the first call never counts as a change. A file that cannot be
// opened throws the file layer's exception.
bool TRPR_FileChangedSinceLastLoad(const std::string& path, bool& first);
// Forgets the remembered path and size (tests).
void TRPR_ResetFileChangeCheck();

// The text in an error box: the dialog manager's on hosts above version 5,
// the host's note alert otherwise.
void TRPR_ShowErrorText(const std::string& text);
// A string of the plug-in's table with one text put in.
std::string TRPR_FormatWithText(unsigned id, const std::string& text);

class GLOB_Object;

// Lets the host see that a page changed behind its back: a small stamp
// annotation is added to the page and removed again, so the page's
// annotations end as they began. A page of a document that the host does not
// hold is left alone; any failure passes on after the page is released.
void TRPR_TouchPage(const GLOB_Object& page);
