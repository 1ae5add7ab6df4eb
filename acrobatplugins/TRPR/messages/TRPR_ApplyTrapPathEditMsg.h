#pragma once
// TRPR_ApplyTrapPathEditMsg: the trap path drawn in the page view is to be
// merged into the selected trap ("Merge path", button 2825) or cut out of it
// ("Delete path", button 2831).

#include "GLIB/GLIB_Message.h"
#include "GRPH/GRPH_Path.h"

class TRPR_ApplyTrapPathEditMsg : public GLIB_Message
{
public:
    TRPR_ApplyTrapPathEditMsg() = default;
    TRPR_ApplyTrapPathEditMsg(const GRPH_Path& drawn, bool erase) : path(drawn), eraseMode(erase) {}

    // "TRPR_ApplyTrapPathEditMsg : path length <operators> erase mode <0|1>".
    std::string Describe() const override;

    // In page space.
    GRPH_Path path;
    // True for "Delete path", false for "Merge path".
    bool eraseMode = false;
};
