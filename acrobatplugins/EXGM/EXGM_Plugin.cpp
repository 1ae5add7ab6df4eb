#include "EXGM/EXGM_Plugin.h"

#include "EXGM/EXGM_ParseNumber.h"
#include "PDFL/PDFL_CorCalls5.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "XCHG/XCHG_MainToolBar.h"

namespace
{
constexpr unsigned kNotEditableString = 128;
constexpr unsigned kGeomTitle = 1101;
constexpr unsigned kTrimTitle = 1102;
constexpr unsigned kHelpTitle = 1107;
constexpr unsigned kAboutTitle = 1108;
constexpr unsigned kGeomIcon = 1001;
constexpr unsigned kTrimIcon = 1002;
const char* const kHelpFile = "Geometry.pdf";
}  // namespace

EXGM_Plugin::EXGM_Plugin() = default;
EXGM_Plugin::~EXGM_Plugin() = default;

bool EXGM_Plugin::ImportReplaceAndRegister()
{
    XCHG_Plugin::ImportReplaceAndRegister();
    return true;
}

bool EXGM_Plugin::Initialize()
{
    if (!PDFL_CorCall11(PDFL_CorCall5("CanEdit")))
    {
        char text[256];
        XCHG_LoadResourceString(kNotEditableString, text, sizeof text);
        XCHG_AVCall5(text);
        return true;
    }
    m_GeomTool.Register();
    m_TrimTool.Register();

    XCHG_MainToolBar& bar = XCHG_GetMainToolBar();
    if (bar.IsRoomFor(1, 1))
    {
        m_Flyout.Create();
        m_GeomButton.Create(&m_GeomTool, "VAXO:EXGM_GeomToolButton", kGeomIcon, kGeomTitle);
        m_TrimButton.Create(&m_TrimTool, "VAXO:EXGM_TrimToolButton", kTrimIcon, kTrimTitle);
        m_Flyout.AttachToButton(m_TrimButton);
        m_Flyout.InsertButtonAfter(m_GeomButton, "");
        bar.InsertButtonBefore(m_TrimButton, "endToolsGroup");
    }
    else if (!XCHG_IsHostVersionAbove5())
    {
        const HOST_Word menu = XCHG_AVCall71(XCHG_AVCall16(), "Tools");
        if (!menu)
            return false;
        CreateMenuItems();
        XCHG_AVCall89(menu, m_GeomMenuItem->GetMenuItem(), 9999);
        XCHG_AVCall89(menu, m_TrimMenuItem->GetMenuItem(), 9999);
        XCHG_AVCall80(menu);
    }
    m_HelpItem.Create(kHelpTitle, kHelpFile);
    m_AboutItem.CreateWithDialog(kAboutTitle, &m_AboutDialog);
    m_Installed = true;
    return true;
}

void EXGM_Plugin::CreateMenuItems()
{
    m_GeomMenuItem = std::make_unique<EXGM_ToolMenuItem>(&m_GeomTool);
    m_GeomMenuItem->Create(kGeomTitle, "VAXO:EXGM_GeometryToolButton", 0, 0, kGeomIcon);
    m_TrimMenuItem = std::make_unique<EXGM_ToolMenuItem>(&m_TrimTool);
    m_TrimMenuItem->Create(kTrimTitle, "VAXO:EXGM_TrimToolButton", 0, 0, kTrimIcon);
}

void EXGM_Plugin::InitializeFinished()
{
    XCHG_Plugin::InitializeFinished();
    if (!m_Installed || !XCHG_IsHostVersionAbove5())
        return;
    CreateMenuItems();
    XCHG_GetMainToolBar().AddMenuItem(*m_GeomMenuItem);
    XCHG_GetMainToolBar().AddMenuItem(*m_TrimMenuItem);
}

bool EXGM_Plugin::Unload()
{
    if (m_Installed)
    {
        m_GeomButton.Release();
        m_TrimButton.Release();
        m_HelpItem.Release();
        m_AboutItem.Release();
        m_GeomTool.Unregister();
        m_TrimTool.Unregister();
    }
    if (m_GeomMenuItem)
        m_GeomMenuItem->Release();
    if (m_TrimMenuItem)
        m_TrimMenuItem->Release();
    m_GeomMenuItem.reset();
    m_TrimMenuItem.reset();
    m_Installed = false;
    EXGM_ReleaseNumberParser();
    return true;
}
