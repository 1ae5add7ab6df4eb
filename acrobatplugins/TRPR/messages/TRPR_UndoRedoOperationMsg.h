#pragma once
// TRPR_UndoRedoOperationMsg: the trap editor's undo (button 1347) or redo
// (button 1352). The plug-in restores the page from its undo history.

#include "GLIB/GLIB_Message.h"

class TRPR_UndoRedoOperationMsg : public GLIB_Message
{
public:
    TRPR_UndoRedoOperationMsg() = default;
    explicit TRPR_UndoRedoOperationMsg(bool value) : undo(value) {}

    // "TRPR_UndoRedoOperationMsg 0" or "... 1", at most 511 characters.
    std::string Describe() const override;

    // True for undo, false for redo.
    bool undo = false;
};
