#pragma once
// The string-table lines of the trap editor and the separations palette: the
// window titles, the button tips, the status-line texts (selection summaries,
// operation results, progress) and the names of the undoable operations.
// Bundle text form, without a header line; the plug-in's resource text
// appends them to its own.

const char* TRPR_TrapEditorStringLines();
