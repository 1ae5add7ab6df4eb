#pragma once
// The renderer's drawing interface for shadings: one operation per kind of
// shading geometry and a line. The owner sets the transformation from the
// shading's space to device space (one unit per pixel, rows growing
// downwards) before drawing.

#include "GRPH/GRPH_Matrix.h"
#include "GRPH/GRPH_Point.h"
#include "GRPH/GRPH_Rect.h"
#include "REND/REND_TensorPatch.h"

#include <cstddef>

class CPDF_Color;
class REND_ColorMap;

class REND_Graphics {
public:
    // Axial shading: parameter 0 at p0, 1 at p1, constant along the images
    // of the perpendiculars of the axis; optionally extended past either end.
    virtual void FillAxial(const GRPH_Point& p0, const GRPH_Point& p1, const REND_ColorMap& map, bool extendStart,
                           bool extendEnd) = 0;
    // The domain rectangle mapped by the domain matrix and the CTM, with the
    // parameters (u, v) running from 0 to 1 across it.
    virtual void FillFunctionRect(const REND_ColorMap& map, const GRPH_Rect& domain, const GRPH_Matrix& matrix) = 0;
    // Each patch with four corner colours (u, v) = (0, 0), (0, 1), (1, 1),
    // (1, 0) in list order; their components are the map's parameters. The
    // patches filled since StartPatchMesh are cut within one budget:
    // REND_kPatchCutBudget, and REND_kPatchCutsPerPatch more for each patch.
    virtual void FillPatches(const REND_PatchList& patches, const CPDF_Color* colours, const REND_ColorMap& map) = 0;
    // The patches filled from now on belong to one mesh: a new budget of cuts.
    void StartPatchMesh() { m_PatchCutsLeft = REND_kPatchCutBudget; }
    // Radial shading between circle 0 (parameter 0) and circle 1 (parameter 1).
    virtual void FillRadial(const GRPH_Point& c0, double r0, const GRPH_Point& c1, double r1, const REND_ColorMap& map,
                            bool extendStart, bool extendEnd) = 0;
    // A triangle whose vertex parameters are the colours' components.
    virtual void FillTriangle(const GRPH_Point* points, const CPDF_Color* colours, const REND_ColorMap& map) = 0;
    // A one-pixel line between device points; the CTM does not apply.
    virtual void DrawLine(double x0, double y0, double x1, double y1, const CPDF_Color& colour) = 0;

    const GRPH_Matrix& GetCTM() const { return m_CTM; }
    void SetCTM(const GRPH_Matrix& ctm) { m_CTM = ctm; }

protected:
    REND_Graphics() = default;
    // Not deleted through this interface.
    ~REND_Graphics() = default;

    GRPH_Matrix m_CTM;
    // Cuts the patches of the current mesh may still make.
    std::size_t m_PatchCutsLeft = REND_kPatchCutBudget;
};
