#pragma once
// TENG_DisplayList: the trap engine's public face, a value handle shared by
// copying over one iTENG_DisplayListCore. The core remembers how to build
// the engine for one page and holds the engine once built; every operation
// forwards to the core and from there to one plain engine function. The
// last holder destroys the core, and with it the engine.
//
// The trapping operations derive their page display list from this class
// and override the destructor, IsNull, SetObjectOverprint, ClearTrapIDs and
// RemoveTrapIDs. Every operation from GetObjectKinds on needs a built engine
// (HasEngine). Points are page coordinates; rectangles x0, y0, x1, y1.
//
// Output lists and paths: the handle empties the output list before the six
// operations from SelectAtPoint to GetObjectsInBox (and returns whether it
// ends up non-empty), both lists before GetSimilarBoundaries, and the path
// before GetObjectOutline and GetObjectsOutline.

#include <cstdint>
#include <vector>

#include "TMPL/TMPL_ReferenceCountPointer.h"
#include "TPDF/TPDF_BoundaryID.h"
#include "TPDF/TPDF_TintRecord.h"

class CPDE_ElementParser;
class GNRC_CancelCallback;
class GRPH_Path;
class TPDF_ColorantDetails;
class TSIF_ObjectSpec;
class iTENG_DisplayListCore;

class TENG_DisplayList
{
public:
    using IDList = std::vector<int32_t>;
    using BoundaryList = std::vector<TPDF_BoundaryID>;

    TENG_DisplayList();
    TENG_DisplayList(const double pageBox[4], const TPDF_ColorantDetails& parameters, int32_t bitmapMode,
                     double complexBitmapTimeout);
    TENG_DisplayList(const TENG_DisplayList& other);
    TENG_DisplayList& operator=(const TENG_DisplayList& other);

    iTENG_DisplayListCore& GetCore();
    const iTENG_DisplayListCore& GetCore() const;
    bool HasEngine() const;
    TPDF_ColorantDetails GetTrappingParameters() const;
    int32_t GetBitmapMode() const;
    double GetComplexBitmapTimeout() const;

    virtual ~TENG_DisplayList();
    virtual bool IsNull() const;
    virtual void SetTrappingParameters(const TPDF_ColorantDetails& parameters);
    virtual void Build(CPDE_ElementParser* source, GNRC_CancelCallback* callback);
    virtual void GetObjectKinds(uint32_t& kinds) const;
    virtual void GetObjectProperties(int32_t objectId, TSIF_ObjectSpec& spec) const;
    virtual bool GetObjectOutline(int32_t objectId, GRPH_Path& path) const;
    virtual bool GetObjectsOutline(const IDList& ids, GRPH_Path& path) const;
    virtual void GetObjectsHighlight(const IDList& ids, BoundaryList& trapped, BoundaryList* untrapped) const;
    virtual void GetObjectsBoundaries(const IDList& ids, BoundaryList* trapped, BoundaryList* untrapped) const;
    virtual bool GetVisibleBounds(const IDList& ids, GRPH_Path& path) const;
    virtual void SetObjectOverprint(const IDList& overprint, const IDList& knockout);
    virtual bool SelectAtPoint(double x, double y, IDList& ids) const;
    virtual bool SelectInRect(const double rect[4], IDList& ids) const;
    virtual bool FindByProperties(const TSIF_ObjectSpec& spec, IDList& ids) const;
    virtual bool FindSimilarObjects(bool matchColour, bool matchType, bool matchOverprint, bool keepTransparent,
                                    const TSIF_ObjectSpec& spec, IDList& ids) const;
    virtual bool GetObjectsAtPoint(double x, double y, bool keepAll, IDList& ids) const;
    virtual bool GetObjectsInBox(const double rect[4], bool keepAll, IDList& ids) const;
    virtual void GetBoundaryColours(const TPDF_BoundaryID& id, TPDF_TintList& first, TPDF_TintList& second,
                                    bool trapColour) const;
    virtual bool IsBoundaryTrapped(const TPDF_BoundaryID& id) const;
    virtual bool HasTraps() const;
    virtual void ClearTrapIDs();
    virtual void RemoveTrapIDs(const BoundaryList& ids);
    virtual bool GetBoundariesOutline(const BoundaryList& ids, GRPH_Path& path) const;
    virtual bool BoundaryNearestTo(double x, double y, const double rect[4], double searchDistance,
                                   BoundaryList& trapped, BoundaryList* untrapped) const;
    virtual bool GetBoundariesInRect(const double rect[4], BoundaryList& trapped, BoundaryList* untrapped) const;
    virtual bool GetSimilarBoundaries(const TPDF_BoundaryID& id, bool allSeparations, BoundaryList* trapped,
                                      BoundaryList* untrapped) const;

private:
    TMPL_ReferenceCountPointer<iTENG_DisplayListCore> m_Core;
};
