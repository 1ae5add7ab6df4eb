#pragma once
// Rendering a blend into one indexed image. The steps of a blend, in painting
// order, are scan-converted at the engine's sampling resolution into a grid
// of step values (later steps over earlier ones, every touched pixel
// painted), the painted area is bled outward so that traps along the blend's
// edge find a colour, and the grid becomes an image XObject element whose
// Indexed colour space holds the step colours. Up to 255 steps get one
// palette entry each; longer blends share the 255 entries evenly.
//
// The grid is centred on the blend's box. When the blend has a clip whose
// box reaches a little (up to 3 pixels) past the grid, the grid is widened to
// it; when it reaches further, the steps are clipped to the grid instead.
//
// A grid wider or taller than 32,767 pixels, more than 32,767 steps, or a
// grid of more than TENG_kMaxBlendPixels pixels is not rendered: the call
// logs an ERROR line and returns false, leaving the output untouched.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "CPDE/CPDE_Element.h"
#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "GLOB/GLOB_Doc.h"
#include "TENG/geometry/TENG_Box.h"

class TENG_EngineContext;
class TENG_PathGeometry;
class TENG_PathSet;
struct TENG_BlendGrid;

// The largest grid of a blend: 64 Mi pixels, one byte each for the grid and
// one for the bleed's distances.
inline constexpr int64_t TENG_kMaxBlendPixels = int64_t{1} << 26;

// The sub-paths of one step: count sub-paths from first on.
struct TENG_BlendStepRange {
    int32_t count;
    int32_t first;
};

// What the rendering takes beyond the steps.
struct TENG_BlendRenderInput {
    TENG_Box objectBox;            // the united blend's box
    double pardlim = 0.03;         // flatness of curves, tolerances of clipping
    double zeroTolerance = 0.0;
    double sameDirOverlapFactor = -1.0;
    double oppositeDirOverlapFactor = -1.0;
    double resolution = 100.0;     // dots per inch
    double bleed = 15.0;           // in page units
};

// Renders the steps of paths (its clip outline before groupSplit, then the
// step ranges) with their colours in space. clipBox is widened or replaced
// as described above; scratch receives the grid's box outline when steps are
// clipped. out becomes the image element (made in doc) and coverage the
// fraction of painted pixels. False, with an ERROR line, for a blend that
// cannot be rendered.
bool TENG_RenderBlend(const TENG_BlendRenderInput& input, const GLOB_Doc& doc, int32_t steps, TENG_PathSet& paths,
                      const TENG_BlendStepRange* ranges, const CPDF_ColorSpace& space,
                      const std::vector<CPDF_Color>& colors, TENG_PathSet& scratch, TENG_Box& clipBox,
                      CPDE_Element& out, double& coverage);
// The same for the blend entered as object of the context (its box and
// tolerances).
bool TENG_RenderBlend(TENG_EngineContext& context, const GLOB_Doc& doc, int32_t object, int32_t steps,
                      TENG_PathSet& paths, const TENG_BlendStepRange* ranges, const CPDF_ColorSpace& space,
                      const std::vector<CPDF_Color>& colors, double resolution, double bleed, TENG_PathSet& scratch,
                      TENG_Box& clipBox, CPDE_Element& out, double& coverage);

// The value step n of steps paints: n + 1 below 256 steps, else spread over 1 .. 255.
uint8_t TENG_BlendStepValue(int32_t n, int32_t steps);
// The step palette entry k (>= 1) shows.
int32_t TENG_BlendPaletteStep(int32_t k, int32_t steps);
// True when a blend of that many steps shows each step in the colour of its
// palette entry within two bytes: fewer steps than entries, or steps whose
// colours change so little between neighbours that the steps sharing an
// entry look alike (a long smooth gradient). Otherwise the blend is rendered
// into an image of its steps' own colours.
bool TENG_BlendPaletteHoldsSteps(int32_t steps, const std::vector<CPDF_Color>& colors, int32_t components);
// Palette entries: steps + 1 below 256 steps, else 256.
int32_t TENG_BlendPaletteSize(int32_t steps);

// Copies each empty pixel's nearest painted value (4-neighbour distance, two
// passes); with 0 < limit < 254, pixels farther than limit are emptied again.
// Returns the number of pixels left empty.
std::size_t TENG_BleedIndices(TENG_BlendGrid& grid, int32_t limit);

// Intersects the sub-paths of paths with the regions of clip. With a box
// that holds them all, nothing changes. Otherwise paths is replaced by the
// intersection (groupSplit 0); clip is cut back to its own sub-paths either
// way. Returns whether the intersection succeeded.
bool TENG_ClipToBox(TENG_PathSet& paths, TENG_PathSet& clip, const TENG_Box* box);
