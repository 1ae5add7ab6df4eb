#pragma once
// TRPR_RevertPropertiesMsg: the trap properties editor drops its pending
// changes (revert, also when the operator declines to apply them).

#include "GLIB/GLIB_Message.h"

#include <cstdint>

class TRPR_RevertPropertiesMsg : public GLIB_Message
{
public:
    TRPR_RevertPropertiesMsg() = default;
    explicit TRPR_RevertPropertiesMsg(std::int32_t group) : lastSelectedGroup(group) {}

    // "TRPR_RevertPropertiesMsg: last selected group : <group>".
    std::string Describe() const override;

    // The selection group that was current in the editor.
    std::int32_t lastSelectedGroup = 0;
};
