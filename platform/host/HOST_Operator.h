#pragma once
// The operator's table: how the plug-ins' dialogs, boxes and progress reach
// the person (or the script) at the host, and how the answers come back.
//
// Each plug-in library links its own copies of the dialog manager, the window
// system and the grid control (platform/adm, platform/win, platform/tree), so
// the host cannot see their dialogs. The host publishes one table under
// HOST_kOperatorTableName, version 1, whose entry 1 answers the address of a
// HOST_OperatorTable; the viewer framework hands it to the library's window
// system at the handshake (WIN_ConnectOperator), and the library's copies ask
// it whenever they would wait for a person:
//   - out: a modal dialog, a message box, a file dialog, the colour picker, a
//     popup menu, a progress report of a long run;
//   - in: the answers (item values and the item pressed, a button, a path or
//     cancel, a colour, a pick, Cancel at a progress report, an interrupt).
// In the other direction each library offers its open floating dialogs
// (addDialogSource), so that the host can press, set, click and drag in them.
//
// Both sides are compiled from this header and share no code: every record
// starts with its size, and the host checks it before it reads a member, so
// members added at the end later (pictures of a dialog, progress groups) keep
// old libraries working.

#include <cstdint>

inline constexpr const char* HOST_kOperatorTableName = "VAXO_Operator";
inline constexpr std::uint32_t HOST_kOperatorTableVersion = 1;

// Modifier keys and the mouse button of a press, click or drag.
enum : std::uint32_t
{
    HOST_kOperatorAlt = 1,
    HOST_kOperatorShift = 2,
    HOST_kOperatorCtrl = 4,
    HOST_kOperatorRightButton = 8
};

// What an action on a dialog came to.
enum HOST_OperatorResult : std::int32_t
{
    HOST_kOperatorDone = 0,
    HOST_kOperatorNoSuchItem = 1,  // the dialog has no item of that number (or no such cell)
    HOST_kOperatorRefused = 2,     // the item does not take the value (or the action)
    HOST_kOperatorDisabled = 3     // the item is disabled or hidden
};

// One dialog that a library shows, as the operator acts on it. The context is
// the library's own; every procedure runs the dialog's handlers as an
// operator's input would (the item is told it changed).
struct HOST_OperatorDialog
{
    std::uint32_t size = sizeof(HOST_OperatorDialog);
    void* context = nullptr;
    const char* name = "";         // the dialog's name, such as "VAXO:TrapEditor"
    std::int32_t defaultItem = 0;  // the item that confirms it (0: none)
    std::int32_t cancelItem = 0;   // the item that cancels it (0: none)
    // An item's value as typed or chosen: text into a text item, a number into
    // a number item, "on"/"off" (also "1"/"0", "true"/"false") for a check box,
    // an entry of a list by its text or by "#N" (counted from 0).
    HOST_OperatorResult (*setItem)(void* context, std::int32_t item, const char* value) = nullptr;
    // A cell of the grid in a table item (or of the grid of that control
    // number, for a table whose item has no number of its own), typed and
    // confirmed; row 0 is the
    // header row (the value is then ignored: its title is clicked), the rows of
    // the table count from 1, columns from 0.
    HOST_OperatorResult (*setCell)(void* context, std::int32_t item, std::int32_t row, std::int32_t column,
                                   const char* value) = nullptr;
    // A push of the item with the modifier keys held.
    HOST_OperatorResult (*press)(void* context, std::int32_t item, std::uint32_t modifiers) = nullptr;
    // A click on a user item at item coordinates (down, then up).
    HOST_OperatorResult (*click)(void* context, std::int32_t item, std::int32_t x, std::int32_t y,
                                 std::uint32_t modifiers) = nullptr;
    // A drag on a user item from one point to another, in item coordinates.
    HOST_OperatorResult (*drag)(void* context, std::int32_t item, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                std::int32_t y2, std::uint32_t modifiers) = nullptr;
    // The dialog is still up: a press that does not end it (Load, a button
    // refused while a cell is wrong) leaves it open for more answers.
    bool (*isOpen)(void* context) = nullptr;
    // The dialog's window as it shows now, with its items composed, written
    // as a PNG file at the path; false with the reason (up to size - 1 bytes
    // and a zero) when it cannot be written.
    bool (*writePicture)(void* context, const char* path, char* reason, std::int32_t size) = nullptr;
    // The texts the dialog shows, as lines (host/HOST_OperatorText.h): at
    // most size - 1 bytes and a zero into the buffer; the length of the whole
    // text, so that a caller can ask again with room for it. A record smaller
    // than this member has none (a library built before it).
    std::int32_t (*describe)(void* context, char* text, std::int32_t size) = nullptr;
    // Later members go after this line.
};

// The floating dialogs of one library: find fills the record for the open
// (not modal) dialog of the name and answers true; false when it has none.
// names writes the names of its open floating dialogs, one a line, as
// describe writes texts (at most size - 1 bytes and a zero; the length of the
// whole text); a record smaller than that member has none.
struct HOST_OperatorDialogSource
{
    std::uint32_t size = sizeof(HOST_OperatorDialogSource);
    void* context = nullptr;
    bool (*find)(void* context, const char* name, HOST_OperatorDialog* dialog) = nullptr;
    std::int32_t (*names)(void* context, char* text, std::int32_t size) = nullptr;
};

// Kinds of message box, from its icon.
enum HOST_OperatorBoxKind : std::int32_t
{
    HOST_kOperatorBoxError = 1,
    HOST_kOperatorBoxWarning = 2,
    HOST_kOperatorBoxNote = 3,
    HOST_kOperatorBoxQuestion = 4
};

// Buttons of a message box: the answers are the window system's button
// numbers (1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No).
enum HOST_OperatorBoxButtons : std::int32_t
{
    HOST_kOperatorBoxOK = 0,
    HOST_kOperatorBoxOKCancel = 1,
    HOST_kOperatorBoxAbortRetryIgnore = 2,
    HOST_kOperatorBoxYesNoCancel = 3,
    HOST_kOperatorBoxYesNo = 4,
    HOST_kOperatorBoxRetryCancel = 5
};

struct HOST_OperatorTable
{
    std::uint32_t size = sizeof(HOST_OperatorTable);
    // A modal dialog is up (after its initialisation): the host acts on it
    // through the record and answers true once it pressed the item that ends
    // it; false leaves it unanswered, and it ends with its cancel item.
    bool (*modalDialog)(const HOST_OperatorDialog* dialog) = nullptr;
    // A message box: kind, text, caption, buttons and the default button
    // (counted from 0); the button number answered.
    std::int32_t (*messageBox)(HOST_OperatorBoxKind kind, const char* text, const char* caption,
                               HOST_OperatorBoxButtons buttons, std::int32_t defaultButton) = nullptr;
    // A standard open-file (save: save-file) dialog: true with the chosen path
    // in the buffer (cut to size - 1 bytes and a zero); false: cancelled. On
    // the way in the buffer holds the folder the dialog opens at (empty: the
    // process's current folder).
    bool (*fileDialog)(bool save, const char* title, char* path, std::int32_t size) = nullptr;
    // The colour picker, starting at the colour: true with the chosen colour
    // (16 bits a channel) in place; false: cancelled.
    bool (*chooseColor)(const char* title, std::uint16_t rgb[3]) = nullptr;
    // A popup menu: the positions picked from the top menu down, into the
    // array; the number of positions (0: cancelled).
    std::int32_t (*popupMenu)(std::int32_t* path, std::int32_t capacity) = nullptr;
    // A progress report of a long run: the group (its operation's name) and
    // the whole per cent of its bar; true when the operator presses the
    // running dialog's Cancel (or Stop) now.
    bool (*progress)(const char* group, std::int32_t percent) = nullptr;
    // A library offers its floating dialogs, and takes them back as it ends.
    void (*addDialogSource)(const HOST_OperatorDialogSource* source) = nullptr;
    void (*removeDialogSource)(const HOST_OperatorDialogSource* source) = nullptr;
    // The operator asked to stop the running work (Ctrl-C at the host, or a
    // run the operator ended): true from then on. A library asks it at every
    // event pump of a long run and presses the running dialog's Cancel (or
    // Stop) then.
    bool (*interrupted)() = nullptr;
    // Later members (pictures) go after this line.
};

// The procedure of the published table's entry 1.
using HOST_OperatorTableProc = const HOST_OperatorTable* (*)();
