#pragma once
// TPDF_ObjectKeyBase: the maker of the keys that name selection groups. The
// one virtual operation makes the key of an object from its description and
// its colour index; this base makes the null key for every object, so a
// list built with it keeps all objects in one group. The trap editor and
// the screening feature derive their own makers. Boundary and
// trapped-boundary keys, and turning a key back into the description of a
// whole group, do not depend on the derived class.
//
// The process-wide base key maker is made on first use; default selection
// lists share it.

#include <cstdint>

#include "TMPL/TMPL_ReferenceCountPointer.h"
#include "TPDF/selection/TPDF_ObjectKey.h"
#include "TPDF/TPDF_TintRecord.h"
#include "TPDF/TSIF_ObjectSpec.h"

class iTPDF_SelectedObjectProps;

class TPDF_ObjectKeyBase {
public:
    TPDF_ObjectKeyBase() = default;
    TPDF_ObjectKeyBase(const TPDF_ObjectKeyBase&) = delete;
    TPDF_ObjectKeyBase& operator=(const TPDF_ObjectKeyBase&) = delete;
    virtual ~TPDF_ObjectKeyBase();

    // {0, 0, 0, 0, 0, -1} here.
    virtual TPDF_ObjectKey MakeKey(const TSIF_ObjectSpec& spec, uint16_t colorIndex) const;

    // {3, low, high, 0, 0, -1}: the caller orders the two colour indices.
    static TPDF_ObjectKey MakeBoundaryKey(uint16_t low, uint16_t high);
    // {trap-list number, low, high, 0, 0, -1}.
    static TPDF_ObjectKey MakeTrappedBoundaryKey(uint16_t trapListNumber, uint16_t low, uint16_t high);
    // The description of a whole group: kind 1 keys give an element type
    // (word 1, as a signed 16-bit value), the colour, the summary's op-mask
    // as mode and no screen (-3); kind 2 keys a kind, the colour and the
    // summary's screen record; other keys the default description.
    static TSIF_ObjectSpec MakeObjectSpec(const TPDF_ObjectKey& key, const iTPDF_SelectedObjectProps& summary,
                                          const TPDF_TintList& colors);
};

using TPDF_ObjectKeyMaker = TMPL_ReferenceCountPointer<TPDF_ObjectKeyBase>;

// The process-wide base key maker.
TPDF_ObjectKeyMaker TPDF_GetBaseKeyMaker();
// For tests: the next TPDF_GetBaseKeyMaker makes a new one.
void TPDF_ResetBaseKeyMaker();
