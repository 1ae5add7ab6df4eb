#pragma once
// TENG_PendingObjects: the last few filled and stroked paths and painted
// masks of a page held back from the planar map while input reads on, so
// that an object wholly hidden under a later one never enters the map. A
// page that draws one dot a hundred times (as a path, or as a glyph that is
// a stencil mask), or a fill and its outline again and again in one place,
// otherwise splits every copy along every other; the page looks the same
// without the hidden copies, and so do its traps.
//
// A later object hides a held one only when it really paints over it: a
// plain fill or stroke (no text, image, shading, pattern or form, no
// "All"/"None" colorant), or a stencil mask painted with a colour, that
// paints every separation (no overprint that keeps an ink, the trap set's
// black overprint included, which reaches input in the element's state), in
// the normal blend mode without transparency or a soft mask, on a page
// without Transparent separations; and its region (path, or traced mask or
// its rectangle, within its clip) holds the whole region of the held
// object: first by their boxes, then by the planar analysis, which must
// leave nothing of the held region outside it; and both must have the same
// colour: regions keep the objects that make them up, and trap shaping walks
// them by those objects, so a piece of another colour left out under it
// would change the shaped traps beside it. Held objects hidden that way are
// dropped; the others enter the map in painting order, with their
// screens (a mask with its processor), when the window is full, before any
// other element, and when the build flushes.
//
// Holding runs only between Begin and End (the build driver's calls);
// elsewhere every object enters the map at once. Process-wide, like input's
// scratch: not reentrant.

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "GRPH/GRPH_Matrix.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/input/TENG_ImageProcessor.h"
#include "TENG/input/TENG_InputObjectRecord.h"
#include "TPDF/screen/TPDF_PageScreenInfo.h"

class TENG_EngineContext;

// What a held stencil mask enters the map with (TENG_EnterProcessorObject).
struct TENG_HeldMask {
    TENG_ImageProcessor processor;
    GRPH_Matrix matrix;         // the mask's CTM, the processor's placement
    int32_t separations = 0;    // colours the object gets
    int32_t optionA = -1, optionB = -1;
    bool paintsAll = false;     // its nominal colour paints every separation
    bool clock = false;         // the bitmap clock runs while it enters
    double imageMatrix[6] = {}; // the tracer's, for the rectangle of a retry
    std::vector<float> colours; // its nominal colour, one per separation
};

class TENG_PendingObjects {
public:
    // Objects held at most; the oldest enters the map when one more comes.
    static constexpr std::size_t kWindow = 4;

    static TENG_PendingObjects& Instance();
    TENG_PendingObjects();
    ~TENG_PendingObjects();

    // Starts holding objects (whatever an earlier build left is dropped).
    void Begin();
    // Stops holding: with keep, the held objects enter the map first, else
    // they are dropped (a build that failed).
    void End(TENG_EngineContext& context, bool keep);
    bool Holding() const { return m_Holding; }
    // Every held object enters the map, in painting order.
    void Flush(TENG_EngineContext& context);

    // Holds a filled or stroked path as input would insert it (the path set
    // with its clip group, crossing options -1 and -1, non-zero rules), with
    // the screen to register once it is entered; first drops every held
    // object that it hides. Without Begin, it enters the map at once.
    void Hold(TENG_PathSet& paths, TENG_EngineContext& context, int32_t externalId,
              const TENG_InputObjectRecord& record, int32_t order, const float* colours, const uint8_t* painted,
              const TPDF_PageScreenInfo& screen);
    // Holds a stencil mask painted with a colour as input would insert it
    // (the path set with its clip group and traced outline or rectangle,
    // rules 1 and 1; its record not seen through), the same way: first drops
    // every held object that it hides (when it paints every separation).
    void HoldMask(TENG_PathSet& paths, TENG_EngineContext& context, int32_t externalId,
                  const TENG_InputObjectRecord& record, int32_t order, const TENG_HeldMask& mask,
                  const TPDF_PageScreenInfo& screen);

    // Objects dropped since Begin.
    int64_t Dropped() const { return m_Dropped; }

private:
    struct Held;

    // A held object made of paths, its box and whether it may hide and be
    // hidden still to be set.
    std::unique_ptr<Held> Take(TENG_PathSet& paths, int32_t externalId, const TENG_InputObjectRecord& record,
                               int32_t order, const TPDF_PageScreenInfo& screen);
    // Sets its box, drops what it hides when `paintsAll`, holds it, and lets
    // the oldest in when the window is full.
    void Admit(std::unique_ptr<Held> held, TENG_EngineContext& context, bool paintsAll);
    std::unique_ptr<Held> Acquire();
    void Release(std::unique_ptr<Held> held);
    void Enter(Held& held, TENG_EngineContext& context);
    // Whether `upper` may hide `lower` by their colours.
    static bool MayHide(const Held& upper, const Held& lower);
    // True when the region of `upper` holds the whole region of `lower`.
    bool Covers(Held& upper, Held& lower, const TENG_EngineContext& context);
    // The object's region as a planar set; null when it cannot be made.
    const TENG_PathSet* Region(Held& held);

    std::deque<std::unique_ptr<Held>> m_Held;
    std::vector<std::unique_ptr<Held>> m_Free;
    bool m_Holding = false;
    int64_t m_Dropped = 0;
    TENG_PathSet m_Work;
    TENG_PathSet m_Difference;
};
