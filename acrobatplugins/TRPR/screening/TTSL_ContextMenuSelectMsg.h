#pragma once
// TTSL_ContextMenuSelectMsg: an entry of the screening context menu of the
// page view that selects objects like a given one. As with the trapping
// select-by-property entries, the entry carries the whole message and the
// menu sends a fresh copy (Clone) each time it is chosen.

#include "GLIB/GLIB_Message.h"
#include "TPDF/TSIF_ObjectSpec.h"
#include "XCHG/XCHG_ContextItemDataBase.h"

#include <cstdint>

class TTSL_ContextMenuSelectMsg : public GLIB_Message, public XCHG_ContextItemDataBase
{
public:
    TTSL_ContextMenuSelectMsg() = default;
    TTSL_ContextMenuSelectMsg(std::int32_t query, std::int32_t how, const TSIF_ObjectSpec& spec)
        : type(query), action(how), objectSpec(spec)
    {
    }

    // "TTSL_ContextMenuSelectMsg type <replace or add> action <query>".
    std::string Describe() const override;
    // A new heap copy of the whole message.
    XCHG_ContextItemDataBase* Clone() const override;

    // The query, 0 to 5.
    std::int32_t type = 0;
    // 0 replaces the selection, 1 adds to it.
    std::int32_t action = 0;
    TSIF_ObjectSpec objectSpec;
};
