#pragma once
// Fixtures of the blend tests: steps as outlines in a path set with their
// ranges, and the rendered image element read back through the image's own
// dictionary, stream and Indexed lookup (not through the renderer's grid).

#include <cstdint>
#include <string>
#include <vector>

#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_ImageXObjectElement.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/image/CPDF_Image.h"
#include "CPDF/colour/CPDF_IndexedColorSpace.h"
#include "TENG/input/TENG_RenderBlend.h"
#include "TENG_BooleanTestSupport.h"
#include "testsupport/VX_ObjectText.h"
#include "testsupport/VX_StreamBytes.h"

namespace teng_blend_test {

using teng_bool_test::AddOutline;
using teng_bool_test::Vertex;

// Steps, each one or more outlines appended after the clip group.
struct BlendSteps {
    TENG_PathSet paths{teng_bool_test::kBoolSteps};
    std::vector<TENG_BlendStepRange> ranges;

    void Add(const std::vector<std::vector<Vertex>>& outlines)
    {
        const int32_t first = paths.subPathCount;
        for (const auto& o : outlines)
            AddOutline(paths, o);
        ranges.push_back(TENG_BlendStepRange{paths.subPathCount - first, first});
    }
    // A clockwise rectangle (left side upward).
    void AddRect(double x0, double y0, double x1, double y1) { Add({{{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}}}); }
};

struct RenderedBlend {
    int32_t cols = 0, rows = 0;
    GRPH_Matrix ctm;
    std::string grid;    // rows top first
    std::string lookup;  // entries x components
    int32_t entries = 0;
    CPDF_ColorSpace base;
    bool interpolate = false;

    uint8_t At(int32_t col, int32_t rowFromBottom) const
    {
        return static_cast<uint8_t>(grid[static_cast<std::size_t>((rows - 1 - rowFromBottom) * cols + col)]);
    }
};

inline RenderedBlend ReadRendered(const CPDE_Element& element)
{
    RenderedBlend r;
    const CPDE_ImageXObjectElement* image = element.AsImageXObjectElement();
    if (!image)
        return r;
    const CPDF_Image im = image->GetImage();
    r.cols = im.GetWidth();
    r.rows = im.GetHeight();
    r.ctm = element.GetGraphicsState().GetCTM();
    r.grid = VX_ReadWholeStream(im.GetStreamData());
    const CPDF_ColorSpace space = im.GetColorSpace();
    if (space.GetFamily() == CPDF_CST_Indexed) {
        const CPDF_IndexedColorSpace indexed = space.GetIndexedColorSpace();
        r.entries = indexed.GetNumEntries();
        r.lookup = VX_ReadWholeStream(indexed.GetLookupData());
        r.base = space.GetBaseColorSpace();
    } else {
        r.base = space;
    }
    r.interpolate = VX_EntryText(im.GetObject(), "Interpolate") == "true";
    return r;
}

}  // namespace teng_blend_test
