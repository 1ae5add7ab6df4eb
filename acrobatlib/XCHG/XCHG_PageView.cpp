#include "XCHG/XCHG_PageView.h"

#include "GLIB/GLIB_Log.h"
#include "PDFL/PDFL_ASExtraCalls5.h"
#include "PDFL/PDFL_PDCalls5.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "host/HOST_PageViewTypes.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
// Device coordinates must stay within this many pixels of the origin.
constexpr double kDeviceLimit = 31968.0;

double PageViewFromFixed(HOST_Fixed value) { return value / 65536.0; }

// A host rectangle (left, top, right, bottom) as (x0, y0, x1, y1).
GRPH_Rect ToRect(const HOST_FixedRect& r)
{
    return GRPH_Rect(PageViewFromFixed(r.left), PageViewFromFixed(r.bottom), PageViewFromFixed(r.right), PageViewFromFixed(r.top));
}
}  // namespace

XCHG_PageView::XCHG_PageView() { m_DrawParams.SetFlags(kDrawFlags); }

XCHG_PageView::XCHG_PageView(HOST_Word pageView) : m_PageView(pageView)
{
    Update(pageView);
    m_DrawParams.SetFlags(kDrawFlags);
}

GRPH_Rect XCHG_PageView::GetPageBox() const
{
    const HOST_Word page = XCHG_AVCall109(m_PageView);
    HOST_FixedRect media;
    HOST_FixedRect crop;
    PDFL_PDCall144(reinterpret_cast<HOST_PDPage>(page), &media);
    PDFL_PDCall146(page, reinterpret_cast<HOST_Word>(&crop));
    GRPH_Rect box = ToRect(media);
    box.Intersect(ToRect(crop));
    return box;
}

void XCHG_PageView::GetScales(double& xScale, double& yScale, double& xRatio, double& yRatio) const
{
    const double zoom = PageViewFromFixed(static_cast<HOST_Fixed>(XCHG_AVCall110(m_PageView)));
    const GRPH_Rect box = GetPageBox();
    const double extent = std::max({std::fabs(box.x0), std::fabs(box.y0), std::fabs(box.x1), std::fabs(box.y1)});
    const double limit = kDeviceLimit / extent;
    float sx = 0;
    float sy = 0;
    XCHG_AVCall537(m_PageView, &sx, &sy);
    if (zoom > limit)
    {
        xScale = yScale = limit;
        xRatio = limit / sx;
        yRatio = limit / sy;
    }
    else
    {
        xScale = sx;
        yScale = sy;
        xRatio = yRatio = 1.0;
    }
}

void XCHG_PageView::Update(HOST_Word pageView)
{
    m_PageView = pageView;
    HOST_DevRect device;
    XCHG_AVCall406(pageView, &device);
    HOST_FixedRect pageRect;
    XCHG_AVCall414(pageView, &device, &pageRect);
    GRPH_Rect update = ToRect(pageRect);
    const GRPH_Rect box = GetPageBox();
    update.Intersect(box);
    m_DrawParams.SetUpdateRect(update);

    double sx = 0, sy = 0, xRatio = 1, yRatio = 1;
    GetScales(sx, sy, xRatio, yRatio);

    HOST_DocViewRecord view;
    XCHG_AVCall402(XCHG_AVCall107(pageView), &view);
    const double dx = view.xOffset > 0 ? -static_cast<double>(view.xOffset) : 0.0;
    const double dy = view.yOffset > 0 ? static_cast<double>(view.yOffset) : 0.0;
    const double tx = dx * xRatio;
    const double ty = dy * yRatio;

    const auto page = reinterpret_cast<HOST_PDPage>(XCHG_AVCall109(pageView));
    const int rotation = PDFL_PDPageGetRotate(page);
    const double x0 = box.x0, y0 = box.y0, x1 = box.x1, y1 = box.y1;
    GRPH_Matrix m;
    switch (rotation)
    {
    case 0:
        m.Set(sx, 0, 0, -sy, tx - x0 * sx, y1 * sy - ty);
        break;
    case 90:
        m.Set(0, sx, sy, 0, tx - y0 * sy, -ty - x0 * sx);
        break;
    case 180:
        m.Set(-sx, 0, 0, sy, tx + x1 * sx, -ty - y0 * sy);
        break;
    case 270:
        m.Set(0, -sx, -sy, 0, tx + y1 * sy, x1 * sx - ty);
        break;
    default:
    {
        const std::string text = "Unexpected value for page rotate: " + std::to_string(rotation);
        GLIB_LogMessage(GLIB_LOG_FATAL, text.c_str(), __FILE__, __LINE__);
        return;
    }
    }
    m_DrawParams.SetMatrix(m);
}

std::string XCHG_GetWindowTitle(HOST_Word window)
{
    if (window == 0)
        return std::string();
    HOST_Text text = PDFL_ASExtraCall3();
    std::string title;
    try
    {
        XCHG_AVCall483(window, reinterpret_cast<HOST_Word>(text));
        // Roman script: UTF-16 into single bytes, '?' for what has none.
        const bool roman = XCHG_AVCall384() == 0;
        if (const char16_t* unicode = PDFL_ASExtraCall21(text))
            for (; *unicode; ++unicode)
                title.push_back(*unicode < (roman ? 0x100 : 0x80) ? static_cast<char>(*unicode) : '?');
    }
    catch (...)
    {
        PDFL_ASExtraCall12(text);
        throw;
    }
    PDFL_ASExtraCall12(text);
    return title;
}
