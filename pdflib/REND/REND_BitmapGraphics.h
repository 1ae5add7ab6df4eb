#pragma once
// Scan conversion of shadings into a REND_Bitmap. Every shading operation
// ends in one of the two convex polygon fills, which are conservative: a
// pixel is painted when the polygon reaches into it anywhere within its row,
// not only when it covers the centre, so coverage masks never miss a thin
// shape. Edges and parameters are walked in 16.16 fixed point, one sample
// line (y = integer) at a time; row r lies between lines r and r + 1.
//
// The device clip (xmin..xmax, ymin..ymax, inclusive) is the whole bitmap
// after SetBitmap. Pixels outside the bitmap are dropped by the bitmap. A
// colour map without outputs (a sampled map over a function without a body)
// paints nothing.

#include "REND/REND_Bitmap.h"
#include "REND/REND_Geometry.h"
#include "REND/REND_Graphics.h"
#include "REND/REND_ShadedVertex.h"

#include <cstddef>
#include <cstdint>

class REND_BitmapGraphics : public REND_Graphics {
public:
    REND_BitmapGraphics() = default;
    virtual ~REND_BitmapGraphics() = default;

    void FillAxial(const GRPH_Point& p0, const GRPH_Point& p1, const REND_ColorMap& map, bool extendStart,
                   bool extendEnd) override;
    void FillFunctionRect(const REND_ColorMap& map, const GRPH_Rect& domain, const GRPH_Matrix& matrix) override;
    void FillPatches(const REND_PatchList& patches, const CPDF_Color* colours, const REND_ColorMap& map) override;
    void FillRadial(const GRPH_Point& c0, double r0, const GRPH_Point& c1, double r1, const REND_ColorMap& map,
                    bool extendStart, bool extendEnd) override;
    void FillTriangle(const GRPH_Point* points, const CPDF_Color* colours, const REND_ColorMap& map) override;
    void DrawLine(double x0, double y0, double x1, double y1, const CPDF_Color& colour) override;

    // Conservative fill of a convex polygon in device space, colours through the map.
    virtual void FillShadedPolygon(const REND_ShadedVertex* vertices, const REND_ColorMap& map, int count);
    // Conservative fill of a convex polygon in device space with one colour.
    virtual void FillPolygon(const REND_FixedPoint2* points, const REND_FixedPoint* colour, int count);
    // Attaches the target and sets the clip to the whole bitmap.
    virtual void SetBitmap(REND_Bitmap* bitmap);

    REND_Bitmap* GetBitmap() const { return m_Bitmap; }
    double GetFlatness() const { return m_Flatness; }
    // Patch subdivision tolerance in device pixels.
    void SetFlatness(double flatness) { m_Flatness = flatness; }
    // Cuts of patches into pieces made so far.
    std::size_t GetPatchCutCount() const { return m_PatchCuts; }

protected:
    // A closed one-pixel outline of the device image of a user-space circle,
    // given the inverse CTM.
    void DrawCircleOutline(const GRPH_Matrix& inverse, const GRPH_Point& centre, double radius,
                           const REND_FixedPoint* colour);

    REND_Bitmap* m_Bitmap = nullptr;
    std::int32_t m_XMin = 0, m_XMax = -1;
    std::int32_t m_YMin = 0, m_YMax = -1;
    std::uint32_t m_RowWidth = 0;
    double m_Flatness = 0.5;
    std::size_t m_PatchCuts = 0;

private:
    // The device patch's control-point box lies wholly beside the clip.
    bool MissesClip(const REND_TensorPatch& device) const;
    template <class V, class Painter>
    void Walk(const V* v, int count, int n, Painter& painter);
    // Columns x0..x1 (either order) of a row, pixel by pixel through SetPixel.
    void PixelRun(std::int64_t row, std::int64_t x0, std::int64_t x1, const REND_FixedPoint* colour);
};
