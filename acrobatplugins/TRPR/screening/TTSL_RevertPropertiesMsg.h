#pragma once
// TTSL_RevertPropertiesMsg: the screening properties editor drops its pending
// screen changes.

#include "GLIB/GLIB_Message.h"

#include <cstdint>

class TTSL_RevertPropertiesMsg : public GLIB_Message
{
public:
    TTSL_RevertPropertiesMsg() = default;
    explicit TTSL_RevertPropertiesMsg(std::int32_t group) : lastSelectedGroup(group) {}

    // "TTSL_RevertPropertiesMsg: last selected group : <group>".
    std::string Describe() const override;

    // The selection group that was current in the editor.
    std::int32_t lastSelectedGroup = 0;
};
