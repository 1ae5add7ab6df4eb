// Reads any bytes as an operator's dialog script, and the bytes after the
// first line break as the value of each command-line dialog action. Every run
// must end in a script or in a script error with a line number inside the
// text; every dialog entry of a script it accepts has a pressed item.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/HOST_DialogScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    int lines = 1;
    for (char c : text)
        lines += c == '\n';
    try
    {
        HOST_DialogScript script = HOST_DialogScript::Parse(text);
        for (const HOST_DialogScriptEntry& entry : script.entries)
            if (entry.kind == HOST_DialogScriptEntry::kDialog && entry.press <= 0)
                std::abort();
    }
    catch (const HOST_DialogScriptError& error)
    {
        if (error.line < 1 || error.line > lines || error.message.empty())
            std::abort();
    }
    const std::string value = text.substr(text.find('\n') == std::string::npos ? 0 : text.find('\n') + 1);
    for (const char* option : {"press", "set", "click", "drag"})
    {
        try
        {
            HOST_DialogAction action = HOST_DialogScript::ParseAction(option, value);
            if (action.dialog.empty() || action.item <= 0)
                std::abort();
        }
        catch (const HOST_DialogScriptError& error)
        {
            if (error.line != 0 || error.message.empty())
                std::abort();
        }
    }
    return 0;
}
