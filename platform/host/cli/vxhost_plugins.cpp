#include "vxhost_plugins.h"

#include "host/HOST_ToolBarSet.h"

#include <filesystem>
#include <optional>
#include <system_error>

bool VXHOST_FindPlugin(const std::string& argument, const std::string& pluginDir, std::string* file,
                       std::string* reason)
{
    namespace fs = std::filesystem;
    std::error_code error;
    if (argument.find('/') != std::string::npos || argument.empty() || fs::exists(argument, error))
    {
        *file = argument;
        return true;
    }
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    const std::string name = argument.ends_with(".api") ? argument : argument + ".api";
    const fs::path folder = error ? fs::path(pluginDir) : program.parent_path().parent_path() / pluginDir;
    const fs::path candidate = folder / name;
    if (fs::is_regular_file(candidate, error))
    {
        *file = candidate.string();
        return true;
    }
    *reason = "no such file, and no " + name + " in " + folder.lexically_normal().string();
    return false;
}

std::string VXHOST_ToolButtonLine(HOST_ToolBarSet& bars, const std::string& name)
{
    const HOST_ToolBarSet::Button* button = bars.FindByName(name);
    const std::string tip = button ? button->toolTip : "";
    std::string line = name + " button";
    if (const std::optional<bool> marked = bars.IsMarked(name))
        line += *marked ? " on" : " off";
    if (!bars.IsEnabled(name))
        line += " disabled";
    return line + ": " + tip + "\n";
}
