// A plug-in for the tool-bar tests, built twice with different extension
// names (XCHG_TOOLBAR_PLUGIN_NAME). At initialisation it notes which main tool
// bar it got, whether the suite's named tool bar existed before it asked and
// whether the bar ends in the suite's end separator:
//   "<name>: main tool bar <host|VAXO:XCHG_VaxoToolBar> <handle>, existed before: <yes|no>, end separator: <yes|no>"
// Then it puts a tool button "VAXO:<name>Button" that selects its tool on the
// main tool bar; the tool notes "<name>: tool active, persistent: <yes|no>"
// when activated. ToolBarB's tool says it stays active by itself.
#include "PDFL/PDFL_CorCalls5.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_AVToolObj.h"
#include "XCHG/XCHG_MainToolBar.h"
#include "XCHG/XCHG_Plugin.h"
#include "XCHG/XCHG_ToolButtonTool.h"

#include <string>

namespace
{
const std::string kToolBarPluginName = XCHG_TOOLBAR_PLUGIN_NAME;

class NoteTool : public XCHG_AVToolObj
{
public:
    HOST_Atom GetToolType() override { return PDFL_CorCall5(("VAXO:" + kToolBarPluginName + "Tool").c_str()); }
    void OnActivate(bool persistent) override
    {
        XCHG_AVToolObj::OnActivate(persistent);
        XCHG_AVCall5((kToolBarPluginName + ": tool active, persistent: " + (persistent ? "yes" : "no")).c_str());
    }
    bool OnIsPersistent() override { return kToolBarPluginName == "ToolBarB"; }
};

class ToolBarPlugin : public XCHG_Plugin
{
public:
    const char* GetExtensionName() override { return m_Extension.c_str(); }
    bool Initialize() override
    {
        bool above5 = XCHG_IsHostVersionAbove5();
        bool existed = above5 && XCHG_AVCall383(reinterpret_cast<HOST_Word>(gXCHG_VaxoToolBarName)) != 0;
        XCHG_MainToolBar& bar = XCHG_GetMainToolBar();
        HOST_Word host = bar.GetHostToolBar();
        std::string separator = std::string(gXCHG_VaxoToolBarName) + ":" + gXCHG_EndToolBarSeparatorName;
        bool endSeparator = XCHG_AVCall163(host, PDFL_CorCall5(separator.c_str())) != 0;
        std::string text = kToolBarPluginName + ": main tool bar " +
                           (host == XCHG_AVCall17() ? std::string("host") : std::string(gXCHG_VaxoToolBarName)) +
                           " " + std::to_string(host) + ", existed before: " + (existed ? "yes" : "no") +
                           ", end separator: " + (endSeparator ? "yes" : "no");
        XCHG_AVCall5(text.c_str());
        m_Tool.Register();
        m_Button.Create(&m_Tool, ("VAXO:" + kToolBarPluginName + "Button").c_str(), 0, 0);
        bar.AppendButton(m_Button);
        return true;
    }
    bool Unload() override
    {
        m_Button.Release();
        m_Tool.Unregister();
        return true;
    }

private:
    std::string m_Extension = "VAXO_" + kToolBarPluginName;
    NoteTool m_Tool;
    XCHG_ToolButtonTool m_Button;
};
}  // namespace

extern "C" const char* XCHG_PluginResourceText() { return "VXRES 1\n"; }

XCHG_Plugin* XCHG_CreatePlugin()
{
    static ToolBarPlugin plugin;
    return &plugin;
}
