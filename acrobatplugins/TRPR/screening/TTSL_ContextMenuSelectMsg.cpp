#include "TRPR/screening/TTSL_ContextMenuSelectMsg.h"

#include "GLIB/GLIB_New.h"
#include "TRPR/messages/iTRPR_MessageText.h"

std::string TTSL_ContextMenuSelectMsg::Describe() const
{
    return iTRPR_FormatText(256, "TTSL_ContextMenuSelectMsg type %d action %d", static_cast<int>(type),
                            static_cast<int>(action));
}

XCHG_ContextItemDataBase* TTSL_ContextMenuSelectMsg::Clone() const
{
    return GLIB_NEW TTSL_ContextMenuSelectMsg(*this);
}
