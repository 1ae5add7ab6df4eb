#pragma once
// TINF_TrapperMemento: the undo snapshot of what a trapping command changes
// on one page: its /Contents, its resources, its trap information, and the
// trapping details, bitmap mode and complex-bitmap timeout that the page's
// display list built its engine with.
//
// Content streams are shared with the page, never copied: the commands give
// a page new streams and leave the old ones alone. A /Contents array and the
// resources are copied one level deep, so that streams or resources added
// to the page later do not reach the snapshot. The trapping details and the
// trap information are deep copies in the default in-memory document.
//
// A snapshot never changes; it can be restored any number of times, and
// each restore takes fresh copies of the saved containers.

#include <cstdint>

#include "GLOB/GLOB_Object.h"
#include "TINF/TINF_BaseMemento.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"

class TINF_TrapperMemento : public TINF_BaseMemento {
public:
    // Empty: nothing saved, bitmap mode 1, timeout 30 s.
    TINF_TrapperMemento() = default;
    // Takes the snapshot of the page; an object-layer error passes on.
    TINF_TrapperMemento(const CPDF_Doc& doc, int32_t pageIndex, const TPDF_ColorantDetails& details,
                        int32_t bitmapMode, double complexBitmapTimeout);
    TINF_TrapperMemento(const TINF_TrapperMemento&) = default;
    TINF_TrapperMemento& operator=(const TINF_TrapperMemento&) = default;

    // True when no contents were saved (a page without /Contents included).
    bool IsUnchanged() const override;

    // The saved /Contents: the stream itself, or a new one-level copy of the
    // saved array.
    GLOB_Object GetContents() const;
    // A new copy of the saved resources (made as the snapshot was); the
    // empty object when the page had none.
    GLOB_Object GetResources() const;
    // Trapping details over a new deep copy of the saved ones; empty
    // details when nothing was saved.
    TPDF_ColorantDetails GetTrappingParameters() const;
    int32_t GetBitmapMode() const { return m_BitmapMode; }
    double GetComplexBitmapTimeout() const { return m_ComplexBitmapTimeout; }
    // A new deep copy of the saved trap information (the page's "VAXO_Tools"
    // entry, of whatever kind it was); the empty object when the page had
    // none.
    GLOB_Object GetTrapInfo() const;

    // The saved objects as stored, for comparisons.
    const GLOB_Object& GetSavedContents() const { return m_Contents; }
    const GLOB_Object& GetSavedResources() const { return m_Resources; }

private:
    GLOB_Object m_Contents;
    GLOB_Object m_Resources;
    GLOB_Object m_Parameters;
    int32_t m_BitmapMode = 1;
    double m_ComplexBitmapTimeout = 30.0;
    GLOB_Object m_TrapInfo;
};
