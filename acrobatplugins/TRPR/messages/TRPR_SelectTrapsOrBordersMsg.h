#pragma once
// TRPR_SelectTrapsOrBordersMsg: an entry of the page view's select-by-property
// context menu that selects traps or borders. It carries the boundaries the
// entry stands for; the entry holds the whole message and the menu sends a
// fresh copy (Clone) each time it is chosen.

#include "GLIB/GLIB_Message.h"
#include "TPDF/TPDF_BoundaryID.h"
#include "XCHG/XCHG_ContextItemDataBase.h"

#include <cstdint>
#include <vector>

class TRPR_SelectTrapsOrBordersMsg : public GLIB_Message, public XCHG_ContextItemDataBase
{
public:
    TRPR_SelectTrapsOrBordersMsg() = default;
    TRPR_SelectTrapsOrBordersMsg(std::int32_t query, std::int32_t how, const std::vector<TPDF_BoundaryID>& trapList,
                                 const std::vector<TPDF_BoundaryID>& borderList)
        : type(query), action(how), traps(trapList), borders(borderList)
    {
    }

    // "TRPR_SelectTrapsOrBordersMsg type .. action ..".
    std::string Describe() const override;
    // A new heap copy of the whole message, both lists included.
    XCHG_ContextItemDataBase* Clone() const override;

    // The query, 0 to 6.
    std::int32_t type = 0;
    // 0 replaces the selection, 1 adds to it.
    std::int32_t action = 0;
    std::vector<TPDF_BoundaryID> traps;
    std::vector<TPDF_BoundaryID> borders;
};
