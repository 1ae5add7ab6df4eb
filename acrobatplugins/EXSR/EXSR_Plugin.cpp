#include "EXSR/EXSR_Plugin.h"

#include "PDFL/PDFL_CorCalls5.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "XCHG/XCHG_MainToolBar.h"

namespace
{
constexpr unsigned kNotEditableString = 128;
constexpr unsigned kToolTitle = 1106;
constexpr unsigned kHelpTitle = 1107;
constexpr unsigned kAboutTitle = 1108;
constexpr unsigned kToolIcon = 1001;
const char* const kHelpFile = "Platemend.pdf";
}  // namespace

EXSR_Plugin::EXSR_Plugin() { m_Palette.SetPageTool(&m_PageTool); }
EXSR_Plugin::~EXSR_Plugin() = default;

bool EXSR_Plugin::Initialize()
{
    if (!PDFL_CorCall11(PDFL_CorCall5("CanEdit")))
    {
        char text[256];
        XCHG_LoadResourceString(kNotEditableString, text, sizeof text);
        XCHG_AVCall5(text);
        return true;
    }
    m_PageTool.Register();
    XCHG_MainToolBar& bar = XCHG_GetMainToolBar();
    if (bar.IsRoomFor(1, 1))
    {
        m_Button.Create(&m_PageTool, "VAXO:EXSR_ToolButton", kToolIcon, kToolTitle);
        bar.InsertButtonBefore(m_Button, "endToolsGroup");
    }
    else if (!XCHG_IsHostVersionAbove5())
    {
        const HOST_Word menu = XCHG_AVCall71(XCHG_AVCall16(), "Tools");
        if (!menu)
            return false;
        m_MenuItem = std::make_unique<EXSR_PageToolMenuItem>(&m_PageTool);
        m_MenuItem->Create(kToolTitle, "VAXO:EXSR_PlatemendToolButton", 0, 0, kToolIcon);
        XCHG_AVCall89(menu, m_MenuItem->GetMenuItem(), 9999);
        XCHG_AVCall80(menu);
    }
    m_HelpItem.Create(kHelpTitle, kHelpFile);
    m_AboutItem.CreateWithDialog(kAboutTitle, &m_AboutDialog);
    m_Installed = true;
    return true;
}

void EXSR_Plugin::InitializeFinished()
{
    XCHG_Plugin::InitializeFinished();
    if (!m_Installed || !XCHG_IsHostVersionAbove5())
        return;
    m_MenuItem = std::make_unique<EXSR_PageToolMenuItem>(&m_PageTool);
    m_MenuItem->Create(kToolTitle, "VAXO:EXSR_PlatemendToolButton", 0, 0, kToolIcon);
    XCHG_GetMainToolBar().AddMenuItem(*m_MenuItem);
}

bool EXSR_Plugin::Unload()
{
    if (m_Installed)
    {
        m_Button.Release();
        m_PageTool.Unregister();
        m_HelpItem.Release();
        m_AboutItem.Release();
    }
    if (m_MenuItem)
        m_MenuItem->Release();
    m_MenuItem.reset();
    m_Installed = false;
    return true;
}
