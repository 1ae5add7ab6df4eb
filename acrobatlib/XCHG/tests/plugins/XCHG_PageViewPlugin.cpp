// A plug-in for the page-view tests through vxhost. Its tool button
// "VAXO:PageViewButton" selects its tool. Through a page-view draw procedure
// it outlines the page rectangle (50, 60)-(150, 120) in red, with device
// rectangles of XCHG_PageView's matrix; its tool notes a click in page
// points through the same matrix, one line each:
//   "press X,Y modifiers M", "move X,Y", ..., "release X,Y"
// and outlines the dragged page rectangle in blue through the host's own
// mapping (entry 413).
#include "GRPH/GRPH_Matrix.h"
#include "PDFL/PDFL_CorCalls5.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_AVToolObj.h"
#include "XCHG/XCHG_MainToolBar.h"
#include "XCHG/XCHG_PageView.h"
#include "XCHG/XCHG_PluginKit.h"
#include "XCHG/XCHG_Plugin.h"
#include "XCHG/XCHG_ToolButtonTool.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace
{
HOST_Fixed Fx(double v) { return static_cast<HOST_Fixed>(std::lround(v * 65536.0)); }

void SetColour(HOST_Word pageView, double r, double g, double b)
{
    HOST_ColorValue colour;
    colour.space = 1;  // RGB
    colour.value[0] = Fx(r);
    colour.value[1] = Fx(g);
    colour.value[2] = Fx(b);
    XCHG_AVCall114(pageView, reinterpret_cast<HOST_Word>(&colour));
}

// A device position of the view in page points, through XCHG_PageView.
std::string PagePoint(HOST_Word pageView, double x, double y)
{
    XCHG_PageView view(pageView);
    GRPH_Matrix toPage = view.GetDrawParams().GetMatrix().Invert();
    toPage.TransformPoint(x, y);
    char text[64];
    std::snprintf(text, sizeof text, "%.2f,%.2f", x, y);
    return text;
}

class OutlineTool : public XCHG_AVToolObj
{
public:
    HOST_Atom GetToolType() override { return PDFL_CorCall5("VAXO:PageViewTool"); }
    bool OnClick(HOST_Word pageView, std::int16_t x, std::int16_t y, HOST_Word modifiers, std::int32_t) override
    {
        XCHG_AVCall5(("press " + PagePoint(pageView, x, y) + " modifiers " + std::to_string(modifiers)).c_str());
        std::int16_t last[2] = {x, y};
        while (XCHG_AVCall157())
        {
            XCHG_AVCall132(pageView, reinterpret_cast<HOST_Word>(&last[0]), reinterpret_cast<HOST_Word>(&last[1]));
            XCHG_AVCall5(("move " + PagePoint(pageView, last[0], last[1])).c_str());
        }
        XCHG_AVCall5(("release " + PagePoint(pageView, last[0], last[1])).c_str());
        // The dragged rectangle, mapped by the host.
        XCHG_PageView view(pageView);
        GRPH_Matrix toPage = view.GetDrawParams().GetMatrix().Invert();
        double x0 = x, y0 = y, x1 = last[0], y1 = last[1];
        toPage.TransformPoint(x0, y0);
        toPage.TransformPoint(x1, y1);
        const HOST_FixedRect rect{Fx(std::min(x0, x1)), Fx(std::max(y0, y1)), Fx(std::max(x0, x1)),
                                  Fx(std::min(y0, y1))};
        HOST_DevRect device;
        XCHG_AVCall413(pageView, &rect, &device);
        SetColour(pageView, 0, 0, 1);
        XCHG_AVCall410(pageView, &device, 1, nullptr, 0);
        return true;
    }
};

class PageViewPlugin : public XCHG_Plugin
{
public:
    const char* GetExtensionName() override { return "PageViewTest"; }
    bool Initialize() override
    {
        m_Tool.Register();
        m_Button.Create(&m_Tool, "VAXO:PageViewButton", 0, 0);
        XCHG_GetMainToolBar().AppendButton(m_Button);
        m_DrawProc = PDFL_CorCall8(gXCHG_Kit.extension, reinterpret_cast<HOST_Proc>(&Draw));
        XCHG_AVCall397(m_DrawProc, this);
        return true;
    }
    bool Unload() override
    {
        XCHG_AVCall136(reinterpret_cast<HOST_Word>(m_DrawProc));
        PDFL_CorCall9(m_DrawProc);
        m_Button.Release();
        m_Tool.Unregister();
        return true;
    }

private:
    // The fixed rectangle's device corners through XCHG_PageView's matrix.
    static void Draw(HOST_Word pageView, void*)
    {
        XCHG_PageView view(pageView);
        const GRPH_Matrix m = view.GetDrawParams().GetMatrix();
        double x0 = 50, y0 = 60, x1 = 150, y1 = 120;
        m.TransformPoint(x0, y0);
        m.TransformPoint(x1, y1);
        HOST_DevRect device;
        device.left = static_cast<std::int16_t>(std::lround(std::min(x0, x1)));
        device.top = static_cast<std::int16_t>(std::lround(std::min(y0, y1)));
        device.right = static_cast<std::int16_t>(std::lround(std::max(x0, x1)));
        device.bottom = static_cast<std::int16_t>(std::lround(std::max(y0, y1)));
        SetColour(pageView, 1, 0, 0);
        XCHG_AVCall410(pageView, &device, 1, nullptr, 0);
    }

    OutlineTool m_Tool;
    XCHG_ToolButtonTool m_Button;
    HOST_Callback m_DrawProc = nullptr;
};
}  // namespace

extern "C" const char* XCHG_PluginResourceText() { return "VXRES 1\n"; }

XCHG_Plugin* XCHG_CreatePlugin()
{
    static PageViewPlugin plugin;
    return &plugin;
}
