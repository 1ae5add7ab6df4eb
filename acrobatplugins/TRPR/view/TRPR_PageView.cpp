#include "TRPR/view/TRPR_PageView.h"

#include "TRPR/view/TRPR_FixedPoint.h"

#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_Log.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace
{
constexpr double kPageViewCenterTolerance = 1.0 / 65535.0;
constexpr double kPageViewSizeTolerance = 0.000001;

[[noreturn]] void PageViewBadRotation(const char* what, int rotation, int line)
{
    const std::string text = what + std::to_string(rotation);
    GLIB_LogMessage(GLIB_LOG_FATAL, text.c_str(), "TRPR_PageView", line);
    throw GLIB_FatalException(L"");  // the log has thrown already
}

constexpr const char* kUnexpectedRotate = "Unexpected value for page rotate: ";
constexpr const char* kInvalidRotate = "Invalid return value from PDFL_PDPageGetRotate: ";

bool PageViewIsRightAngle(int rotation) { return rotation == 0 || rotation == 90 || rotation == 180 || rotation == 270; }
}  // namespace

void TRPR_PageView::SetUp(const GRPH_Point& centre, double magnification, const GRPH_Rect& pageRect, double width,
                          double height, int rotation)
{
    m_Width = width;
    m_Height = height;
    m_Rotation = static_cast<std::int16_t>(rotation);
    m_Model.SetPageRect(pageRect);
    m_Center = centre;
    ClampCenterX();
    ClampCenterY();
    m_Valid = true;
    m_FitState = kFitNone;
    SetMagnification(magnification);
}

void TRPR_PageView::Clear()
{
    m_Valid = false;
    m_Model.Invalidate();
    m_Center = GRPH_Point();
    m_Width = m_Height = 0.0;
    m_Rotation = 0;
    m_FitState = kFitNone;
}

void TRPR_PageView::SetMagnification(double m)
{
    if (m == kFitPageCode)
    {
        m_FitState = kFitPage;
        m = GetFitPageZoom();
    }
    else if (m == kFitWidthCode)
    {
        m_FitState = kFitWidth;
        m = GetFitWidthZoom();
    }
    else
        m_FitState = kFitNone;
    m_Model.SetMagnification(m);
    SetCenter(m_Center);
}

void TRPR_PageView::SetCenter(const GRPH_Point& p)
{
    m_Center = p;
    const bool fitsH = FitsHorizontally();
    const bool fitsV = FitsVertically();
    if (m_FitState == kFitPage || (fitsH && fitsV))
    {
        CenterHorizontally();
        CenterVertically();
    }
    else if (m_FitState != kFitWidth && !fitsH)
    {
        if (fitsV)
            CenterVertically();
        ClampCenterX();
        ClampCenterY();
    }
    else
    {
        CenterHorizontally();
        ClampCenterY();
    }
}

void TRPR_PageView::SetViewSize(double width, double height)
{
    m_Width = width;
    m_Height = height;
    if (m_FitState == kFitPage)
        SetMagnification(kFitPageCode);
    else if (m_FitState == kFitWidth)
        SetMagnification(kFitWidthCode);
    else
    {
        const bool fitsH = FitsHorizontally();
        const bool fitsV = FitsVertically();
        if (fitsH && fitsV)
        {
            CenterHorizontally();
            CenterVertically();
        }
        else if (fitsH)
            CenterHorizontally();
        else if (fitsV)
            CenterVertically();
    }
}

void TRPR_PageView::SetRotation(int rotation)
{
    m_Rotation = static_cast<std::int16_t>(rotation);
    SetCenter(m_Center);
}

// The page's extent along the view's x axis (alongX) or y axis: a quarter
// turn exchanges the page's width and height.
double TRPR_PageView::ExtentOnScreen(bool alongX) const
{
    const GRPH_Rect& r = GetPageRect();
    switch (m_Rotation)
    {
    case 0:
    case 180:
        return alongX ? r.x1 - r.x0 : r.y1 - r.y0;
    case 90:
    case 270:
        return alongX ? r.y1 - r.y0 : r.x1 - r.x0;
    default:
        PageViewBadRotation(kUnexpectedRotate, m_Rotation, __LINE__);
    }
}

double TRPR_PageView::GetFitWidthZoom() const
{
    return IsUsable() ? (m_Width - 10.0) / ExtentOnScreen(true) : 1.0;
}

double TRPR_PageView::GetFitHeightZoom() const
{
    return IsUsable() ? (m_Height - 10.0) / ExtentOnScreen(false) : 1.0;
}

double TRPR_PageView::GetFitPageZoom() const
{
    if (!IsUsable())
        return 1.0;
    return std::min(GetFitWidthZoom(), GetFitHeightZoom());
}

GRPH_Rect TRPR_PageView::GetVisiblePageRect() const
{
    if (!IsUsable())
        return GRPH_Rect();
    const double m = GetMagnification();
    double hw = m_Width / m / 2.0;
    double hh = m_Height / m / 2.0;
    if (m_Rotation != 0 && m_Rotation != 180)
        std::swap(hw, hh);
    return GRPH_Rect(m_Center.x - hw, m_Center.y - hh, m_Center.x + hw, m_Center.y + hh);
}

GRPH_Point TRPR_PageView::Map(const GRPH_Point& p, double m) const
{
    const double dx = p.x - m_Center.x, dy = p.y - m_Center.y;
    const double w2 = m_Width / 2.0, h2 = m_Height / 2.0;
    switch (m_Rotation)
    {
    case 0:
        return {m * dx + w2, -m * dy + h2};
    case 90:
        return {m * dy + w2, m * dx + h2};
    case 180:
        return {-m * dx + w2, m * dy + h2};
    case 270:
        return {-m * dy + w2, -m * dx + h2};
    default:
        PageViewBadRotation(kUnexpectedRotate, m_Rotation, __LINE__);
    }
}

GRPH_Point TRPR_PageView::PageToView(const GRPH_Point& p) const { return Map(p, GetMagnification()); }

GRPH_Point TRPR_PageView::ViewToPage(const GRPH_Point& v) const
{
    const double m = GetMagnification();
    const double u = (v.x - m_Width / 2.0) / m, w = (v.y - m_Height / 2.0) / m;
    switch (m_Rotation)
    {
    case 0:
        return {m_Center.x + u, m_Center.y - w};
    case 90:
        return {m_Center.x + w, m_Center.y + u};
    case 180:
        return {m_Center.x - u, m_Center.y + w};
    case 270:
        return {m_Center.x - w, m_Center.y - u};
    default:
        PageViewBadRotation(kInvalidRotate, m_Rotation, __LINE__);
    }
}

GRPH_Rect TRPR_PageView::GetPageRectInView() const
{
    if (!PageViewIsRightAngle(m_Rotation))
        PageViewBadRotation(kUnexpectedRotate, m_Rotation, __LINE__);
    const double m = GetRenderMagnification();
    const GRPH_Rect& r = GetPageRect();
    GRPH_Point a = Map(GRPH_Point(r.x0, r.y0), m);
    GRPH_Point b = Map(GRPH_Point(r.x1, r.y1), m);
    auto clip = [](double v, double hi) { return std::clamp(v, 0.0, std::max(hi, 0.0)); };
    GRPH_Rect view(clip(a.x, m_Width), clip(a.y, m_Height), clip(b.x, m_Width), clip(b.y, m_Height));
    if (view.x0 > view.x1)
        std::swap(view.x0, view.x1);
    if (view.y0 > view.y1)
        std::swap(view.y0, view.y1);
    return view;
}

void TRPR_PageView::GetDeviceMatrix(HOST_FixedMatrix& matrix, HOST_FixedRect& rect) const
{
    const double m = GetRenderMagnification();
    const double cx = m_Center.x, cy = m_Center.y;
    const std::int64_t halfW = TRPR_FixedTruncated(m_Width / 2.0), halfH = TRPR_FixedTruncated(m_Height / 2.0);
    // Offsets of a centre near the end of a huge box are held in the range.
    auto offset = [](double v, std::int64_t half) { return TRPR_FixedHeld(TRPR_FixedTruncated(v) + half); };
    const HOST_Fixed plus = TRPR_FixedTruncated(m), minus = TRPR_FixedTruncated(-m);
    double w = m_Width, h = m_Height;
    switch (m_Rotation)
    {
    case 0:
        matrix = {plus, 0, 0, minus, offset(-cx * m, halfW), offset(cy * m, halfH)};
        break;
    case 90:
        matrix = {0, plus, plus, 0, offset(-cy * m, halfW), offset(-cx * m, halfH)};
        std::swap(w, h);
        break;
    case 180:
        matrix = {minus, 0, 0, plus, offset(cx * m, halfW), offset(-cy * m, halfH)};
        break;
    case 270:
        matrix = {0, minus, minus, 0, offset(cy * m, halfW), offset(cx * m, halfH)};
        std::swap(w, h);
        break;
    default:
        PageViewBadRotation(kUnexpectedRotate, m_Rotation, __LINE__);
    }
    rect.left = TRPR_FixedHeld(std::int64_t(TRPR_FixedTruncated(cx)) - TRPR_FixedTruncated(w / m / 2.0));
    rect.bottom = TRPR_FixedHeld(std::int64_t(TRPR_FixedTruncated(cy)) - TRPR_FixedTruncated(h / m / 2.0));
    rect.right = TRPR_FixedHeld(std::int64_t(rect.left) + TRPR_FixedTruncated(w / m));
    rect.top = TRPR_FixedHeld(std::int64_t(rect.bottom) + TRPR_FixedTruncated(h / m));
}

void TRPR_PageView::ScrollBy(double dx, double dy, GRPH_Point& point, bool applyFitRules, bool clamp) const
{
    const GRPH_Rect& r = GetPageRect();
    if (applyFitRules)
    {
        const bool fitsH = FitsHorizontally();
        const bool fitsV = FitsVertically();
        if (m_FitState == kFitPage || (fitsH && fitsV))
        {
            point = GRPH_Point(r.x0 + (r.x1 - r.x0) / 2.0, r.y0 + (r.y1 - r.y0) / 2.0);
            return;
        }
        if (m_FitState != kFitWidth && !fitsH)
        {
            if (fitsV)
            {
                point.y = r.y0 + (r.y1 - r.y0) / 2.0;
                dy = 0.0;
            }
        }
        else
        {
            point.x = r.x0 + (r.x1 - r.x0) / 2.0;
            dx = 0.0;
        }
    }
    const double m = GetMagnification();
    const double u = dx / m, v = dy / m;
    switch (m_Rotation)
    {
    case 0:
        point = GRPH_Point(point.x - u, point.y + v);
        break;
    case 90:
        point = GRPH_Point(point.x - v, point.y - u);
        break;
    case 180:
        point = GRPH_Point(point.x + u, point.y - v);
        break;
    case 270:
        point = GRPH_Point(point.x + v, point.y + u);
        break;
    default:
        PageViewBadRotation(kInvalidRotate, m_Rotation, __LINE__);
    }
    if (clamp)
    {
        point.x = std::clamp(point.x, std::min(r.x0, r.x1), std::max(r.x0, r.x1));
        point.y = std::clamp(point.y, std::min(r.y0, r.y1), std::max(r.y0, r.y1));
    }
}

bool TRPR_PageView::ClampScrollDelta(int& dx, int& dy) const
{
    if (!PageViewIsRightAngle(m_Rotation))
        PageViewBadRotation(kInvalidRotate, m_Rotation, __LINE__);
    const bool fitsH = FitsHorizontally();
    const bool fitsV = FitsVertically();
    if (m_FitState == kFitPage || (fitsH && fitsV))
        return false;
    if (m_FitState == kFitWidth || fitsH)
        dx = 0;
    if (fitsV)
        dy = 0;
    GRPH_Point trial = m_Center;
    ScrollBy(dx, dy, trial, false, false);

    // Which delta moves each page axis, and in which sense: x' = c + sign * d / m.
    const bool quarter = m_Rotation == 90 || m_Rotation == 270;
    int& xDelta = quarter ? dy : dx;
    int& yDelta = quarter ? dx : dy;
    const double xSign = (m_Rotation == 0 || m_Rotation == 90) ? -1.0 : 1.0;
    const double ySign = (m_Rotation == 0 || m_Rotation == 270) ? 1.0 : -1.0;
    const double m = GetMagnification();
    const GRPH_Rect& r = GetPageRect();
    auto pullBack = [m](double value, double centre, double lo, double hi, double sign, int& delta) {
        double edge;
        if (value < lo)
            edge = lo;
        else if (value > hi)
            edge = hi;
        else
            return;
        delta = static_cast<int>(std::trunc((edge - centre) * m / sign));
    };
    pullBack(trial.x, m_Center.x, r.x0, r.x1, xSign, xDelta);
    pullBack(trial.y, m_Center.y, r.y0, r.y1, ySign, yDelta);
    return true;
}

bool TRPR_PageView::operator==(const TRPR_PageView& other) const
{
    return m_Valid == other.m_Valid && m_FitState == other.m_FitState &&
           std::fabs(m_Center.x - other.m_Center.x) <= kPageViewCenterTolerance &&
           std::fabs(m_Center.y - other.m_Center.y) <= kPageViewCenterTolerance && m_Model == other.m_Model &&
           std::fabs(m_Width - other.m_Width) <= kPageViewSizeTolerance &&
           std::fabs(m_Height - other.m_Height) <= kPageViewSizeTolerance && m_Rotation == other.m_Rotation;
}

void TRPR_PageView::CenterHorizontally()
{
    const GRPH_Rect& r = GetPageRect();
    m_Center.x = r.x0 + (r.x1 - r.x0) / 2.0;
}

void TRPR_PageView::CenterVertically()
{
    const GRPH_Rect& r = GetPageRect();
    m_Center.y = r.y0 + (r.y1 - r.y0) / 2.0;
}

void TRPR_PageView::ClampCenterX()
{
    const GRPH_Rect& r = GetPageRect();
    m_Center.x = std::clamp(m_Center.x, std::min(r.x0, r.x1), std::max(r.x0, r.x1));
}

void TRPR_PageView::ClampCenterY()
{
    const GRPH_Rect& r = GetPageRect();
    m_Center.y = std::clamp(m_Center.y, std::min(r.y0, r.y1), std::max(r.y0, r.y1));
}
