#pragma once
// CPDE_DontFlattenEmbeddingForms: flattens every form except those that
// stand for an image: OPI placeholders (CPDE_IsEmbeddingForm) and the
// maker's own raster-image, CEPS-region and bypass-proxy forms, which must
// stay whole to be found again, and transparency groups that are composited
// otherwise than their objects drawn one by one (painted see-through,
// isolated or knockout with see-through graphics states of their own, or
// blended in RGB or grey).

#include "CPDE/CPDE_ElementPredicateBase.h"

class CPDE_DontFlattenEmbeddingForms : public CPDE_ElementPredicateBase {
public:
    // allOPIForms: every form with an OPI entry is an embedding form.
    // resolutionLimit (image samples per user-space unit): within 1/720 of
    // 0, no image-based placeholder test is made.
    CPDE_DontFlattenEmbeddingForms(bool allOPIForms, double resolutionLimit)
        : m_ResolutionLimit(resolutionLimit), m_AllOPIForms(allOPIForms)
    {
    }

    // False for elements other than form XObjects.
    bool ShouldFlatten(const CPDE_Element& element) override;
    CPDE_ElementPredicateBase* Clone() const override;

    double GetResolutionLimit() const { return m_ResolutionLimit; }
    bool GetAllOPIForms() const { return m_AllOPIForms; }

private:
    double m_ResolutionLimit;
    bool m_AllOPIForms;
};
