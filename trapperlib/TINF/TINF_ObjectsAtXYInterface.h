#pragma once
// TINF_ObjectsAtXYInterface: what the trap editor's page view asks of the
// trapping plug-in before it builds a context menu: the objects under a page
// point, the nearest trap or border, what the current selection allows and
// the display colours of the page's colorants. The plug-in answers from the
// display list and selection list of the page it is bound to; the page view
// holds the interface without owning it.

#include <cstdint>
#include <vector>

#include "CPDF/colour/CPDF_Color.h"
#include "TPDF/TPDF_BoundaryID.h"
#include "TPDF/TSIF_ObjectSpec.h"

class TINF_ObjectsAtXYInterface {
public:
    virtual ~TINF_ObjectsAtXYInterface() = default;

    // Fills one object record per object under the page point, topmost
    // first; objects marked not selectable are included on request.
    virtual void GetObjectsAtXY(const double& x, const double& y, bool includeUnselectable,
                                std::vector<TSIF_ObjectSpec>& objects) = 0;
    // True when a trap or border lies within the selection distance of the
    // point; the lists receive the traps and borders of the nearest boundary
    // and the side lists the objects on its two sides (left untouched when
    // nothing was found).
    virtual bool GetBoundaryAtXY(const double& x, const double& y, std::vector<TPDF_BoundaryID>& traps,
                                 std::vector<TPDF_BoundaryID>& borders, std::vector<int32_t>& firstSide,
                                 std::vector<int32_t>& secondSide) = 0;
    // Whether the selected objects have traps, borders, and whether a group
    // of the selection is one-sided.
    virtual void QuerySelectionAtXY(bool& hasTraps, bool& hasBorders, bool& hasOneSidedGroup) = 0;
    // A copy of the display colour of each colorant of the page, in colorant order.
    virtual std::vector<CPDF_Color> GetColorantColors() const = 0;
};
