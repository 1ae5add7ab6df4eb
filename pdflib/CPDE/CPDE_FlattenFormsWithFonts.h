#pragma once
// CPDE_FlattenFormsWithFonts: flattens a form XObject exactly when its
// resources carry a Font entry, so that text hidden in forms is read as text.

#include "CPDE/CPDE_ElementPredicateBase.h"

class CPDE_FlattenFormsWithFonts : public CPDE_ElementPredicateBase {
public:
    // True for a form element whose form has Resources with a Font entry that
    // is not null; false for every other element.
    bool ShouldFlatten(const CPDE_Element& element) override;
    CPDE_ElementPredicateBase* Clone() const override;
};
