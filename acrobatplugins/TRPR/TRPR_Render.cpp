#include "TRPR/TRPR_Render.h"

#include "GNRC/GNRC_GenCache.h"

std::unique_ptr<TRPR_Render>& TRPR_Render::Instance()
{
    static std::unique_ptr<TRPR_Render> instance;
    return instance;
}

TRPR_Render* TRPR_Render::GetInstance()
{
    std::unique_ptr<TRPR_Render>& instance = Instance();
    if (!instance)
    {
        try
        {
            instance.reset(new TRPR_Render());
        }
        catch (const std::bad_alloc&)
        {
            instance.reset();
        }
    }
    return instance.get();
}

void TRPR_ReleaseRenderCache() { TRPR_Render::Instance().reset(); }

TRPR_Render::TRPR_Render() {}

TRPR_Render::~TRPR_Render() {}

void TRPR_Render::SetCallbacks(GNRC_CancelCallback* cancel, std::function<void()> redraw)
{
    m_CancelRequester.SetCancelCallback(cancel);
    m_Redraw = std::move(redraw);
}

void TRPR_Render::SetHighlightColors(const TRPR_DisplayColors& colors, bool highlightMode)
{
    m_HighlightColors = colors;
    m_HighlightMode = highlightMode;
    m_HighlightColorsChanged = true;
}

void TRPR_Render::SetSelectionColors(const TRPR_DisplayColors& colors)
{
    m_SelectionColors = colors;
    m_SelectionColorsChanged = true;
}

bool TRPR_Render::RenderComposite(const TRPR_PageView&, const TPDF_PageReference&, const TPDF_PageReference&,
                                  const TPDF_PageReference&, const TPDF_PageReference&, bool, bool, bool, bool)
{
    return true;
}

bool TRPR_Render::RenderSeparations(const TRPR_PageView&, const TPDF_SeparatedPage&, std::vector<Separation>&,
                                    const TPDF_PageReference&, const TPDF_PageReference&, const TPDF_PageReference&,
                                    bool, bool)
{
    return true;
}

void TRPR_Render::DrawTrapPath(const GRPH_Path&, int, double, double) {}

XUTL_OffscreenImage& TRPR_Render::GetImage() { return m_PageImage; }

bool TRPR_Render::RenderPage(const TRPR_PageView&, const CPDF_Doc&, std::int32_t, XUTL_OffscreenImage&)
{
    return true;
}
