#pragma once
// TRPR_PageView: the geometry of the trap editor's page view: which page
// point sits at the middle of the view, at what magnification, in a view of
// what size, with the page turned by what rotation. It answers every
// transform between page space (points, y up) and view pixels (origin at the
// top-left corner, y down) and the scrolling and fitting rules of the view.
//
// A plain value: the render cache keeps a copy of the view it last drew and
// compares it with the current one (operator==, with small tolerances so that
// rounding noise does not cause a render).

#include "GRPH/GRPH_Point.h"
#include "GRPH/GRPH_Rect.h"
#include "TRPR/view/TRPR_Magnification.h"
#include "host/HOST_DocTypes.h"

#include <cstdint>

class TRPR_PageView
{
public:
    // The fit state; the fit codes travel as magnifications -1 and -2.
    enum FitState : int
    {
        kFitNone = 0,
        kFitPage = 1,
        kFitWidth = 2
    };
    static constexpr double kFitPageCode = -1.0;
    static constexpr double kFitWidthCode = -2.0;

    // Stores the view size, rotation and page, clamps the centre into the
    // page, marks the view valid and applies the magnification (or fit code).
    void SetUp(const GRPH_Point& centre, double magnification, const GRPH_Rect& pageRect, double width,
               double height, int rotation);
    // The view forgets its page.
    void Clear();
    // m, or a fit code; the centre is applied again.
    void SetMagnification(double m);
    // The centre becomes p, then the centring rules apply.
    void SetCenter(const GRPH_Point& p);
    void SetViewSize(double width, double height);
    void SetRotation(int rotation);

    // 1.0 while the view or its page is not valid.
    double GetFitWidthZoom() const;
    double GetFitHeightZoom() const;
    double GetFitPageZoom() const;

    // The page-space rectangle the view shows at the requested magnification;
    // all zero without a valid view.
    GRPH_Rect GetVisiblePageRect() const;
    // The page's rectangle in view pixels at the render magnification, clipped
    // to the view: x0 left, y0 top, x1 right, y1 bottom.
    GRPH_Rect GetPageRectInView() const;
    // The page-to-view matrix at the render magnification and the page-space
    // rectangle the view covers, both in 16.16 fixed point, for the host's
    // page drawing.
    void GetDeviceMatrix(HOST_FixedMatrix& matrix, HOST_FixedRect& rect) const;

    // Page point to view pixels, and back, at the requested magnification.
    GRPH_Point PageToView(const GRPH_Point& p) const;
    GRPH_Point ViewToPage(const GRPH_Point& v) const;

    // Moves a page point by a content displacement of (dx, dy) view pixels
    // (positive: content moves right and down).
    void ScrollBy(double dx, double dy, GRPH_Point& point, bool applyFitRules, bool clamp) const;
    // Limits a pan delta so that the centre stays on the page; false when the
    // view cannot pan at all.
    bool ClampScrollDelta(int& dx, int& dy) const;

    // Both ways at the requested magnification.
    bool FitsHorizontally() const { return GetMagnification() <= GetFitWidthZoom(); }
    bool FitsVertically() const { return GetMagnification() <= GetFitHeightZoom(); }

    bool IsValid() const { return m_Valid; }
    // The view and its page are both set.
    bool IsUsable() const { return m_Valid && m_Model.IsValid(); }
    int GetFitState() const { return m_FitState; }
    const GRPH_Point& GetCenter() const { return m_Center; }
    double GetMagnification() const { return m_Model.GetMagnification(); }
    double GetRenderMagnification() const { return m_Model.GetRenderMagnification(); }
    const TRPR_Magnification& GetMagnificationModel() const { return m_Model; }
    const GRPH_Rect& GetPageRect() const { return m_Model.GetPageRect(); }
    double GetViewWidth() const { return m_Width; }
    double GetViewHeight() const { return m_Height; }
    int GetRotation() const { return m_Rotation; }

    // Same validity and fit state, centres within 1/65535, equal models,
    // sizes within 0.000001, same rotation.
    bool operator==(const TRPR_PageView& other) const;

private:
    double ExtentOnScreen(bool alongX) const;
    void CenterHorizontally();
    void CenterVertically();
    void ClampCenterX();
    void ClampCenterY();
    // The point on screen at magnification m (FATAL on a bad rotation).
    GRPH_Point Map(const GRPH_Point& p, double m) const;

    bool m_Valid = false;
    int m_FitState = kFitNone;
    GRPH_Point m_Center;
    TRPR_Magnification m_Model;
    double m_Width = 0.0;
    double m_Height = 0.0;
    std::int16_t m_Rotation = 0;
};
