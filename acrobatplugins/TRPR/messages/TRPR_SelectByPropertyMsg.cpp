#include "TRPR/messages/TRPR_SelectByPropertyMsg.h"

#include "GLIB/GLIB_New.h"
#include "TRPR/messages/iTRPR_MessageText.h"

std::string TRPR_SelectByPropertyMsg::Describe() const
{
    return iTRPR_FormatText(256, "TRPR_SelectByPropertyMsg type %d action %d", static_cast<int>(type),
                            static_cast<int>(action));
}

XCHG_ContextItemDataBase* TRPR_SelectByPropertyMsg::Clone() const { return GLIB_NEW TRPR_SelectByPropertyMsg(*this); }
