#pragma once
// TPDF_ScreenTrapsProcessor: gives every trap element the page screen, so
// that traps print with the screen of the page they lie on. The page screen
// comes from the page's trap information when it is built; without one
// every element passes unchanged. A text object is judged by its own marks,
// and then its strings get the screen with it.

#include "CPDE/CPDE_ElementProcessorBase.h"
#include "GLOB/GLOB_Object.h"

class CPDF_Page;

class TPDF_ScreenTrapsProcessor : public CPDE_ElementProcessorBase {
public:
    explicit TPDF_ScreenTrapsProcessor(const CPDF_Page& page);
    TPDF_ScreenTrapsProcessor(const TPDF_ScreenTrapsProcessor& other);
    ~TPDF_ScreenTrapsProcessor() override;

    void ProcessElement(CPDE_Element& element) override;
    CPDE_ElementProcessorBase* Clone() const override;

    // The halftone object traps get; empty when the page has no screen.
    const GLOB_Object& GetPageScreen() const { return m_PageScreen; }

private:
    void SetHalftone(CPDE_Element& element) const;

    GLOB_Object m_PageScreen;
};
