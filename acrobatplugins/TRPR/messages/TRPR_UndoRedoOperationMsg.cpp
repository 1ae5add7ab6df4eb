#include "TRPR/messages/TRPR_UndoRedoOperationMsg.h"

#include "TRPR/messages/iTRPR_MessageText.h"

std::string TRPR_UndoRedoOperationMsg::Describe() const
{
    return iTRPR_FormatText(512, "TRPR_UndoRedoOperationMsg %d", undo ? 1 : 0);
}
