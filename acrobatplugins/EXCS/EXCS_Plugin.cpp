#include "EXCS/EXCS_Plugin.h"

#include "EXCS/EXCS_ColorDialog.h"
#include "EXCS/EXCS_ViewWindow.h"
#include "XCHG/XCHG_MainToolBar.h"
#include "adm/ADM_Model.h"
#include "adm/ADM_Types.h"

namespace
{
constexpr unsigned kIcon = 1001;
constexpr unsigned kToolTipString = 1102;
constexpr unsigned kHelpTitleString = 1400;
constexpr unsigned kAboutTitleString = 1401;
}  // namespace

EXCS_Plugin::EXCS_Plugin() = default;
EXCS_Plugin::~EXCS_Plugin() = default;

bool EXCS_Plugin::Initialize()
{
    if (XCHG_IsHostVersionAbove5())
        return true;
    EXCS_AddDialogResources();
    XCHG_MainToolBar& bar = XCHG_GetMainToolBar();
    if (bar.IsRoomFor(1, 1))
    {
        m_Tool.Register();
        m_ToolRegistered = true;
        m_ToolButton.Create(&m_Tool, "VAXO:EXCS_ColorSepToolButton", kIcon, kToolTipString);
        m_Separator.CreateSeparator("VAXO:EXCS_Separator");
        bar.InsertButtonAfter(m_ToolButton, "endToolsGroup");
        bar.InsertButtonAfterButton(m_Separator, m_ToolButton);
    }
    m_HelpItem.Create(kHelpTitleString, "ColorSeparator.pdf");
    // The framework's about box shows the plug-in's version; string 1402
    // ("Separation Viewer v2.0") is carried for it.
    m_AboutItem.CreateWithDialog(kAboutTitleString, &m_AboutBox);
    return true;
}

bool EXCS_Plugin::Unload()
{
    if (XCHG_IsHostVersionAbove5())
        return true;
    if (m_ToolRegistered)
    {
        m_Tool.Unregister();
        m_ToolRegistered = false;
    }
    m_Tool.ReleaseAll();
    m_ToolButton.Release();
    m_Separator.Release();
    m_HelpItem.Release();
    m_AboutItem.Release();
    return true;
}

const char* EXCS_ResourceText()
{
    return "VXRES 1\n"
           "BITMAP 1001\n"
           "STRING 1 \"     Fit\"\n"
           "STRING 2 \"  150 dpi\"\n"
           "STRING 3 \"  300 dpi\"\n"
           "STRING 4 \"  600 dpi\"\n"
           "STRING 5 \" 1200 dpi\"\n"
           "STRING 6 \" 2400 dpi\"\n"
           "STRING 1101 \"Separate Page\"\n"
           "STRING 1102 \"Ostravel Separation Viewer Tool\"\n"
           "STRING 1400 \"Ostravel Separation Viewer...\"\n"
           "STRING 1401 \"Ostravel Separation Viewer...\"\n"
           "STRING 1402 \"Separation Viewer v2.0\"\n"
           "STRING 1403 \"Separating Page...\"\n"
           "STRING 1404 \"Rendering...\"\n"
           "STRING 1405 \"Needs Update\"\n"
           "STRING 1406 \"Ready\"\n"
           "STRING 1407 \"Stop\"\n"
           "STRING 1408 \"Update\"\n"
           "STRING 2001 \"An error occured reading a disk file. The system disk may be full.\"\n"
           "STRING 2002 \"An error occured trying to separate this page.\"\n"
           "STRING 2003 \"The Separation Viewer is not able to \\nseparate some objects on this page.  \\n\\nThe page "
           "must be run through the \\nOstravel Tonebridge before it can \\nbe viewed with the Separation "
           "Viewer.\"\n"
           "DATA PDCL 1301 01 00 00 00 ff 00 00 00 00 00\n";
}

void EXCS_AddDialogResources()
{
    // Dialog units become pixels at two per unit.
    auto px = [](int x, int y, int w, int h) { return ADM_Rect{2 * x, 2 * y, 2 * (x + w), 2 * (y + h)}; };
    ADM_Model& model = ADM_GetModel();
    ADM_DialogTemplate control;
    control.width = 2 * 124;
    control.height = 2 * 138;
    control.items = {{1001, kADMTextStaticType, px(37, 7, 33, 9), "Resolution", 0},
                     {EXCS_ColorDialog::kResolutionList, kADMPopupListType, px(76, 4, 45, 72), "", 0},
                     {1019, kADMTextStaticType, px(30, 21, 43, 9), "Magnification", 0},
                     {EXCS_ColorDialog::kMagnificationList, kADMPopupListType, px(76, 19, 45, 60), "", 0},
                     {EXCS_ColorDialog::kPlateList, kADMFrameType, px(2, 35, 121, 87), "", 0},
                     {EXCS_ColorDialog::kStatusText, kADMTextStaticType, px(3, 125, 64, 8), "Status", 0},
                     {EXCS_ColorDialog::kButton, kADMButtonType, px(70, 123, 50, 14), "Cancel", 0}};
    model.AddDialogResource(EXCS_ColorDialog::kResourceID, std::move(control));
    ADM_DialogTemplate viewer;
    viewer.width = 2 * 269;
    viewer.height = 2 * 274;
    viewer.items = {{EXCS_ViewWindow::kImageItem, kADMUserType, px(0, 0, 269, 274), "EXCS_ViewWindowImagePlaceHolder", 0}};
    model.AddDialogResource(EXCS_ViewWindow::kResourceID, std::move(viewer));
}
