#include "TRPR/screening/TTSL_ContextMenuSelectMsg.h"

#include "GLIB/GLIB_New.h"
#include "TRPR/messages/iTRPR_MessageText.h"

std::string TTSL_ContextMenuSelectMsg::Describe() const
{
    // The text names the selection's type (replace or extend) first, then the query.
    return iTRPR_FormatText(256, "TTSL_ContextMenuSelectMsg type %d action %d", static_cast<int>(action),
                            static_cast<int>(type));
}

XCHG_ContextItemDataBase* TTSL_ContextMenuSelectMsg::Clone() const
{
    return GLIB_NEW TTSL_ContextMenuSelectMsg(*this);
}
