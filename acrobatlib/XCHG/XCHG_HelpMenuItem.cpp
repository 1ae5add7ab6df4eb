#include "XCHG/XCHG_HelpMenuItem.h"

#include "GLIB/GLIB_Exception.h"
#include "PDFL/PDFL_ASCalls5.h"
#include "PDFL/PDFL_PDCalls5.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "XCHG/XCHG_Plugin.h"
#include "XCHG/XCHG_Utils.h"

#include <cstdio>

namespace
{
// "Unable to find the help file:" and the path. Paths here are POSIX paths:
// they are shown as they are, with no drive letter to restore.
void ReportMissing(const std::string& path)
{
    std::string text = "Unable to find the help file:\r\r" + path;
    XCHG_AVCall5(text.c_str());
}
}  // namespace

XCHG_HelpMenuItem::~XCHG_HelpMenuItem()
{
    try
    {
        Release();
    }
    catch (...)
    {
    }
    m_HelpFile = nullptr;
}

void XCHG_HelpMenuItem::Create(unsigned titleId, const char* helpFile)
{
    XCHG_Plugin* plugin = XCHG_GetPlugin();
    char name[256];
    std::snprintf(name, sizeof name, "ExtensionHelp%s", plugin ? plugin->GetExtensionName() : "");
    XCHG_AVMenuItemObj::Create(titleId, name, 0, 0, 0);
    m_HelpFile = helpFile;
    HOST_Word menu = XCHG_AVCall71(XCHG_AVCall16(), "UsingExtensions");
    if (menu)
    {
        XCHG_AVCall89(menu, GetMenuItem(), 9999);
        XCHG_AVCall80(menu);
    }
}

void XCHG_HelpMenuItem::OnExecute()
{
    if (!m_HelpFile)
        return;
    std::string path = XCHG_GetPluginDirectory() + "Help/" + XCHG_GetLanguageCode() + "/" + m_HelpFile;
    HOST_FileSysRec* fileSys = PDFL_ASCall21();
    HOST_Path hostPath = PDFL_ASCall23(fileSys, path.c_str(), 0);
    if (!hostPath)
    {
        ReportMissing(path);
        return;
    }
    try
    {
        HOST_PDDoc doc = PDFL_PDCall66(hostPath, fileSys, 0, 0);
        PDFL_ASCall25(fileSys, hostPath);
        hostPath = nullptr;
        XCHG_AVCall45(reinterpret_cast<HOST_Word>(doc), 0);
    }
    catch (const GLIB_Exception&)
    {
        if (hostPath)
            PDFL_ASCall25(fileSys, hostPath);
        ReportMissing(path);
    }
}
