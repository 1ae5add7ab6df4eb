#pragma once
// TRPR_DebugTrapMsg: the page view's trap debug keys switched the debug mode
// on or off, or a command was typed into the page view while it is on.

#include "GLIB/GLIB_Message.h"

#include <string>

class TRPR_DebugTrapMsg : public GLIB_Message
{
public:
    TRPR_DebugTrapMsg() = default;
    TRPR_DebugTrapMsg(bool state, std::string text) : on(state), command(std::move(text)) {}

    // "TRPR_DebugTrapMsg <on> <command>", at most 511 characters.
    std::string Describe() const override;

    bool on = false;
    // Empty when the mode is switched off.
    std::string command;
};
