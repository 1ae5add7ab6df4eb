#pragma once
// TPDF_OverprintApplier: applies overprint decisions already taken: objects
// whose ID is in the overprint-on list get fill and stroke overprint (a grey
// becoming the CMYK black of its darkness), objects in the overprint-off
// list lose both flags. An ID in both lists overprints; elements without an
// ID pass unchanged. For a text object each of its strings is judged by its
// own ID. Copies share the two lists (ascending, never changed here).

#include "CPDE/CPDE_ElementProcessorBase.h"
#include "TPDF/TPDF_SharedLists.h"

class CPDF_GraphicsState;

class TPDF_OverprintApplier : public CPDE_ElementProcessorBase {
public:
    TPDF_OverprintApplier(const TPDF_ObjectIDList& overprintOn, const TPDF_ObjectIDList& overprintOff);
    TPDF_OverprintApplier(const TPDF_OverprintApplier& other);
    ~TPDF_OverprintApplier() override;

    void ProcessTextObject(CPDE_Element& element) override;
    void ProcessElement(CPDE_Element& element) override;
    CPDE_ElementProcessorBase* Clone() const override;

private:
    // Sets or clears the element's overprint by its ID.
    void Apply(CPDE_Element& element) const;

    TPDF_ObjectIDList m_On;
    TPDF_ObjectIDList m_Off;
};

// Whether the side's overprint may be set automatically: its flag is off,
// or it paints in DeviceGray, or in DeviceCMYK with overprint mode 0.
bool TPDF_CanAutoOverprint(const CPDF_GraphicsState& state, bool fill);
