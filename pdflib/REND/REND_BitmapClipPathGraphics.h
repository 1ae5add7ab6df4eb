#pragma once
// Bitmap graphics that also record the outline of what they paint, as a path
// in device coordinates. Every polygon that reaches one of the two polygon
// fills becomes a closed subpath, all of them in one orientation (clockwise
// by REND_IsClockwiseFixed); a radial shading adds the outline of its
// circles: the hull of two separate circles (the other orientation in device
// space, whatever the CTM) with, for two overlapping circles without
// extension, the region common to both discs in the opposite sense to the
// hull, or for nested circles the larger circle (or the whole target when it
// is extended) with the smaller one in the opposite sense.
//
// Two uses: attach a bitmap with SetBitmap to get raster and outline, or
// call SetNullTarget to get the outline alone; the polygon fills then skip
// their pixel work. The path grows over several shading operations; GetPath
// hands out a handle that shares it.

#include "CPDF/content/CPDF_Path.h"
#include "REND/REND_BitmapGraphics.h"
#include "REND/REND_NullBitmap.h"

#include <cstdint>

class REND_BitmapClipPathGraphics : public REND_BitmapGraphics {
public:
    REND_BitmapClipPathGraphics();
    ~REND_BitmapClipPathGraphics() override;

    // Records the radial outline, then paints through the base fill, whose
    // polygons are recorded too unless the whole target was recorded.
    void FillRadial(const GRPH_Point& c0, double r0, const GRPH_Point& c1, double r1, const REND_ColorMap& map,
                    bool extendStart, bool extendEnd) override;
    // Record the polygon, then paint it unless in path-only mode.
    void FillShadedPolygon(const REND_ShadedVertex* vertices, const REND_ColorMap& map, int count) override;
    void FillPolygon(const REND_FixedPoint2* points, const REND_FixedPoint* colour, int count) override;
    // Attaches a real target: the polygon fills paint from now on.
    void SetBitmap(REND_Bitmap* bitmap) override;

    // Sizes the owned null bitmap and makes it the target with the clip
    // 0..width - 1, 0..height - 1; path-only mode is left as it is.
    void SetNullTarget(std::uint32_t width, std::uint32_t height);

    // A handle sharing the recorded path.
    CPDF_Path GetPath() const { return m_Path; }
    bool IsPathOnly() const { return m_PathOnly; }
    bool IsRecording() const { return m_Recording; }

    // n curve-tos approximating the arc of the user-space circle from angle
    // a0 to a1, transformed by the CTM; no move-to.
    void AppendArc(const GRPH_Point& centre, double radius, double a0, double a1, int n);
    // The arc from the angle of p to the angle of q about the centre,
    // counter-clockwise or clockwise in user space.
    void AppendArcBetween(const GRPH_Point& centre, double radius, const GRPH_Point& p, const GRPH_Point& q,
                          bool clockwise, int n);

private:
    template <class P>
    void RecordPolygon(const P* points, int count);
    void MoveTo(const GRPH_Point& user);
    void LineTo(const GRPH_Point& user);
    // A whole circle from angle a0 to a1, starting at the device image of
    // (centre.x + radius, centre.y) rounded to 16.16.
    void RecordCircle(const GRPH_Point& centre, double radius, double a0, double a1);

    CPDF_Path m_Path;
    bool m_Recording = true;
    bool m_PathOnly = true;
    REND_NullBitmap m_NullTarget;
};
