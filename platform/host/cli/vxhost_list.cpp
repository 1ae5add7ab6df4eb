#include "vxhost_list.h"

#include "host/HOST_DialogScript.h"
#include "host/HOST_MenuBar.h"
#include "host/HOST_ScriptedOperator.h"
#include "host/HOST_ToolBarSet.h"
#include "host/HOST_ViewerModel.h"

#include <cstdio>

const char* VXHOST_ListHelp()
{
    return "  --list               after the commands, print every menu item (\"menu NAME\"),\n"
           "                       tool button (\"button NAME\") and open floating dialog\n"
           "                       (\"dialog NAME\", then its items as --show prints them)\n";
}

std::string VXHOST_PrintList(HOST_ViewerModel& viewer, HOST_ScriptedOperator& person)
{
    std::string out;
    for (const std::string& name : viewer.Menus().ChoosableNames())
        out += "menu " + name + "\n";
    for (const std::string& name : viewer.ToolBars().PressableNames())
        out += "button " + name + "\n";
    for (const std::string& name : person.OpenDialogs())
    {
        out += "dialog " + name + "\n";
        HOST_DialogAction show;
        show.kind = HOST_DialogAction::kShow;
        show.dialog = name;
        const std::string reason = person.Act(show, &out);
        if (!reason.empty())
        {
            std::fputs(out.c_str(), stdout);
            return reason;
        }
    }
    std::fputs(out.c_str(), stdout);
    return "";
}
