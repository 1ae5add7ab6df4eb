#pragma once
// TENG_EngineServices: the entries through which the page-level engine
// (build driver, context set-up, selection and boundary queries, debug
// commands) reaches the object insertion, the page input and trap
// generation. Each entry is a plain function pointer under the name of the
// operation it stands for; the units that provide an operation install it
// here, and tests install doubles. An entry left empty reports failure where
// its operation can fail (a rebuild, a boundary that cannot be placed) and
// does nothing otherwise, so a missing provider is never mistaken for a
// success that changed the map.
//
// Process-wide, like the engine context it serves; not reentrant.

#include <cstdint>
#include <string>
#include <vector>

class CPDE_ContentRewriter;
class CPDE_Element;
class CPDF_Path;
class GNRC_CancelCallback;
class GRPH_Matrix;
class TPDF_TrapMark;
struct TENG_KeepAwaySettings;
struct TENG_TrapSettings;
class TENG_EngineContext;
class TENG_PathSet;
class TPDF_BoundaryID;
struct TENG_GVec;

struct TENG_EngineServices {
    // Rebuilds the geometry of objects 1..last from their stored paths; 0
    // when the rebuild failed (the map is then unusable).
    int (*reboot_allgeo)(TENG_EngineContext& context, int32_t last, int finalFlag) = nullptr;

    // Hands one object element (or one text string) to the page input, with
    // the trap element held back for it as its paint (or null), the running
    // painting order, the working path sets A and B and the per-separation
    // colour scratch; 1 when the element was handled.
    int (*TENG_InputElement)(const CPDE_Element& element, const CPDE_Element* paintElement,
                             TENG_EngineContext& context, int32_t objectId, int32_t& paintingOrder,
                             const std::vector<std::string>& separationNames, TENG_PathSet& a, TENG_PathSet& b,
                             float* colours, uint8_t* painted) = nullptr;

    // Page input's holding back of objects that a later one may hide, for
    // one build: from the first call on it holds; the second enters what is
    // held (at a flush of the build, and before the complexity check); the
    // third stops holding, entering what is held (keep) or dropping it (a
    // build that failed).
    void (*TENG_BeginHolding)() = nullptr;
    void (*TENG_FlushHeld)(TENG_EngineContext& context) = nullptr;
    void (*TENG_EndHolding)(TENG_EngineContext& context, bool keep) = nullptr;

    // Places a boundary in the map: the object that carries it, the regions
    // of its two sides and its side flag; false when it cannot be placed.
    bool (*TENG_ResolveBoundaryID)(const TPDF_BoundaryID& id, TENG_EngineContext& context, int32_t& owner,
                                   int32_t& regionA, int32_t& regionB, int32_t& side) = nullptr;

    // The trap colours of the two sides of a boundary between two regions,
    // changed in place; 1 when both were filled.
    int (*TENG_SideColors)(TENG_EngineContext& context, int32_t boundaryObject, int32_t regionA, int32_t regionB,
                           float* colourA, float* colourB, int mode) = nullptr;

    // Appends a TENG_BoundaryRun {spath, first arc, end arc} to `runs` for
    // every run of the object's outline between regions b and c.
    void (*TENG_CollectBoundaryRuns)(TENG_EngineContext& context, int32_t object, int32_t b, int32_t c,
                                     TENG_GVec& runs) = nullptr;

    // Follows the border of the objects marked with `key` from the arc, as
    // one closed sub-path into `result`, stamping every arc it passes; 1 on
    // success, 0 when a step fails.
    int (*TENG_TraceVisibleOutline)(int32_t key, TENG_EngineContext& context, TENG_PathSet& result, int32_t arc,
                                    int32_t spath) = nullptr;

    // Trap generation's entries: each writes its traps through the sink and
    // answers the number of distinct boundaries trapped.
    int32_t (*TENG_TrapPage)(TENG_EngineContext& context, const TENG_TrapSettings& settings,
                             CPDE_ContentRewriter& sink, GNRC_CancelCallback* callback) = nullptr;
    int32_t (*TENG_TrapBoundaries)(TENG_EngineContext& context, const TENG_TrapSettings& settings,
                                   const std::vector<TPDF_BoundaryID>& boundaries, CPDE_ContentRewriter& sink,
                                   GNRC_CancelCallback* callback) = nullptr;
    int32_t (*TENG_KeepAway)(TENG_EngineContext& context, const TENG_KeepAwaySettings& settings,
                             CPDE_ContentRewriter& sink, GNRC_CancelCallback* callback) = nullptr;
    void (*TENG_WriteTrapRecords)(TENG_EngineContext& context, const std::vector<TPDF_TrapMark>& records,
                                  CPDE_ContentRewriter& sink, GNRC_CancelCallback* callback) = nullptr;
    // Writes new trap records and rewrites edited ones (trap elements run
    // parallel to the rewritten records); the number of failed rewrites.
    int32_t (*TENG_ApplyTrapEdits)(TENG_EngineContext& context, const std::vector<TPDF_TrapMark>& newRecords,
                                   const std::vector<TPDF_TrapMark>& editedRecords,
                                   const std::vector<std::vector<CPDE_Element>>& trapElements,
                                   CPDE_ContentRewriter& sink, GNRC_CancelCallback* callback) = nullptr;
    // Adds a drawn shape to one trap or cuts it away; true when rewritten.
    bool (*TENG_EditTrapShape)(TENG_EngineContext& context, bool add, const CPDF_Path& path, const GRPH_Matrix& matrix,
                               const std::vector<CPDE_Element>& trapElements, CPDE_ContentRewriter& sink,
                               GNRC_CancelCallback* callback) = nullptr;

    static TENG_EngineServices& Instance();
    // The built-in entries again; the others empty.
    static void ResetForTests();
};
