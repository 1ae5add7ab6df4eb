#pragma once
// vxhost --list: the names a person can use on the command line, once the
// commands have run: every menu item (--menu), every tool button (--button)
// and every open floating dialog with its items as --show prints them
// (--press, --set, --click, --drag, --show, --dialog-png).

#include <string>

class HOST_ScriptedOperator;
class HOST_ViewerModel;

// The help lines of --list.
const char* VXHOST_ListHelp();
// Prints the names to standard output: lines "menu NAME", "button NAME",
// then for each open dialog "dialog NAME" and its --show lines. The empty
// text when done, else why the texts of a dialog could not be read.
std::string VXHOST_PrintList(HOST_ViewerModel& viewer, HOST_ScriptedOperator& person);
