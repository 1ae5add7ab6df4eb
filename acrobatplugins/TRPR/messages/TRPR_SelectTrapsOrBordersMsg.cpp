#include "TRPR/messages/TRPR_SelectTrapsOrBordersMsg.h"

#include "GLIB/GLIB_New.h"
#include "TRPR/messages/iTRPR_MessageText.h"

std::string TRPR_SelectTrapsOrBordersMsg::Describe() const
{
    return iTRPR_FormatText(256, "TRPR_SelectTrapsOrBordersMsg type %d action %d", static_cast<int>(type),
                            static_cast<int>(action));
}

XCHG_ContextItemDataBase* TRPR_SelectTrapsOrBordersMsg::Clone() const
{
    return GLIB_NEW TRPR_SelectTrapsOrBordersMsg(*this);
}
