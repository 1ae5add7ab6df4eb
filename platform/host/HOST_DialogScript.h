#pragma once
// HOST_DialogScript: the operator's answers written down, read from a file
// (vxhost --dialog-script) and from the command line's dialog actions
// (--press, --set, --click, --drag, --show). Parsing only: HOST_ScriptedOperator
// plays the answers.
//
// The script is lines of words; "#" at the start of a word starts a comment
// (inside a value it is the value's, as in "set 2638=#2"), blank lines count
// for nothing. In order of the dialogs they answer:
//   dialog NAME                   the next modal dialog, by its name; the
//     set ITEM=VALUE              lines up to its "press" set its items: text,
//     cell ITEM:ROW:COLUMN=VALUE  number, on/off, an entry's text or #N; a grid
//     press ITEM[+alt|+shift|+ctrl]  cell (row 0 the header); the item pressed
//     try-set ITEM=VALUE          as set and cell, but a refusal is told in one
//     try-cell ITEM:ROW:COLUMN=VALUE  line and the script goes on (a refused
//                                 cell stays in edit, as a person's does)
//   box BUTTON                    the next message box: ok, cancel, yes, no,
//                                 abort, retry or ignore
//   file PATH | file cancel       the next file dialog
//   color R G B | color cancel    the next colour picker (0 to 65535 each)
//   menu N[,N...] | menu cancel   the next popup menu: positions from the top
//   cancel N                      press Cancel (or Stop) at the N-th progress
//                                 report, whenever it comes
//   stop N                        the same, and the run goes on: what the
//                                 button stops (a render, an operation) is
//                                 the plug-in's, the operator stays
// A dialog that its press leaves open (Load, a button held back by a wrong
// cell) takes the next dialog entry of the same name as more answers; a file
// PATH that is not absolute is taken in the folder the file dialog opens at.
// A malformed line is an error naming its line number; nothing of the script
// is played then.

#include <cstdint>
#include <string>
#include <vector>

struct HOST_DialogScriptError
{
    int line = 0;  // 0: a command-line action
    std::string message;
};

// An item value of a dialog entry: a plain item (row -1) or a grid cell.
struct HOST_DialogItemValue
{
    std::int32_t item = 0;
    std::int32_t row = -1;
    std::int32_t column = -1;
    std::string value;
    bool tried = false;  // try-set, try-cell: a refusal does not end the run
};

struct HOST_DialogScriptEntry
{
    enum Kind
    {
        kDialog,
        kBox,
        kFile,
        kColor,
        kMenu
    };
    Kind kind = kDialog;
    int line = 0;
    std::string name;                         // kDialog: the dialog; kFile: the path
    std::vector<HOST_DialogItemValue> items;  // kDialog
    std::int32_t press = 0;                   // kDialog: the item pressed
    std::uint32_t modifiers = 0;              // kDialog: HOST_kOperator* bits
    std::int32_t button = 0;                  // kBox: the window system's button number
    bool cancel = false;                      // kFile, kColor, kMenu
    std::uint16_t color[3] = {0, 0, 0};       // kColor
    std::vector<std::int32_t> path;           // kMenu
};

// One action on an open floating dialog, from the command line.
struct HOST_DialogAction
{
    enum Kind
    {
        kPress,
        kSet,
        kClick,
        kDrag,
        kShow  // the dialog's texts, printed
    };
    Kind kind = kPress;
    std::string dialog;
    std::int32_t item = 0;
    std::string value;  // kSet
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::uint32_t modifiers = 0;
};

struct HOST_DialogScript
{
    std::vector<HOST_DialogScriptEntry> entries;  // in order
    std::vector<std::int32_t> cancelAt;           // progress reports to cancel at
    std::vector<std::int32_t> stopAt;             // progress reports to press Stop at and go on

    // Parses the whole text; throws HOST_DialogScriptError.
    static HOST_DialogScript Parse(const std::string& text);
    // Parses the value of --press, --set, --click, --drag or --show (the
    // option's name without dashes); throws HOST_DialogScriptError with line 0.
    static HOST_DialogAction ParseAction(const std::string& option, const std::string& text);
    // Splits "TEXT+alt+shift+ctrl[+right]" into the text and HOST_kOperator*
    // bits; throws HOST_DialogScriptError with line 0 for another name.
    static std::string SplitModifiers(const std::string& text, std::uint32_t& bits, bool rightAllowed);
};
