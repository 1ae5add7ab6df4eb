#pragma once
// TENG_PendingObjects: the last few filled and stroked paths of a page held
// back from the planar map while input reads on, so that an object wholly
// hidden under a later one never enters the map. A page that draws one dot a
// hundred times, or a fill and its outline again and again in one place,
// otherwise splits every copy along every other; the page looks the same
// without the hidden copies, and so do its traps.
//
// A later object hides a held one only when it really paints over it: a
// plain fill or stroke (no text, image, mask, shading, pattern or form, no
// "All"/"None" colorant) that paints every separation (no overprint that
// keeps an ink, the trap set's black overprint included, which reaches
// input in the element's state), in the normal blend mode without
// transparency or a soft mask, on a page without Transparent separations;
// and its region (path within its clip) holds the whole region of the held
// object: first by their boxes, then by the planar analysis, which must
// leave nothing of the held region outside it. Held objects hidden that way
// are dropped; the others enter the map in painting order, with their
// screens, when the window is full, before any other element, and when the
// build flushes.
//
// Holding runs only between Begin and End (the build driver's calls);
// elsewhere every object enters the map at once. Process-wide, like input's
// scratch: not reentrant.

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/input/TENG_InputObjectRecord.h"
#include "TPDF/screen/TPDF_PageScreenInfo.h"

class TENG_EngineContext;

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

    // Objects dropped since Begin.
    int64_t Dropped() const { return m_Dropped; }

private:
    struct Held;

    std::unique_ptr<Held> Acquire();
    void Release(std::unique_ptr<Held> held);
    void Enter(Held& held, TENG_EngineContext& context);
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
