#pragma once
// TRPR_SelectByPropertyMsg: an entry of the page view's select-by-property
// context menu that selects objects like a given one. The entry carries the
// whole message as its item data: the menu sends a fresh copy (Clone) each
// time the entry is chosen, so a receiver never changes the entry's own.

#include "GLIB/GLIB_Message.h"
#include "TPDF/TSIF_ObjectSpec.h"
#include "XCHG/XCHG_ContextItemDataBase.h"

#include <cstdint>

class TRPR_SelectByPropertyMsg : public GLIB_Message, public XCHG_ContextItemDataBase
{
public:
    TRPR_SelectByPropertyMsg() = default;
    TRPR_SelectByPropertyMsg(std::int32_t query, std::int32_t how, const TSIF_ObjectSpec& spec)
        : type(query), action(how), objectSpec(spec)
    {
    }

    // "TRPR_SelectByPropertyMsg type .. action ..".
    std::string Describe() const override;
    // A new heap copy of the whole message.
    XCHG_ContextItemDataBase* Clone() const override;

    // The query, 0 to 6: which field of objectSpec the objects must share.
    std::int32_t type = 0;
    // 0 replaces the selection, 1 adds to it.
    std::int32_t action = 0;
    // The property filter of the chosen entry.
    TSIF_ObjectSpec objectSpec;
};
