#pragma once
// CPDF_SquareAnnot: a square annotation ("Subtype" "Square").

#include "CPDF/annot/CPDF_AnnotBase.h"
#include "CPDF/annot/CPDF_Border.h"

class CPDF_SquareAnnot : public CPDF_AnnotBase {
public:
    CPDF_SquareAnnot() = default;
    explicit CPDF_SquareAnnot(const GLOB_Object& dict) : CPDF_AnnotBase(dict) {}
    // A new annotation dictionary of this subtype in the document.
    CPDF_SquareAnnot(GLOB_Doc& doc, const GRPH_Rect& rect, const char* flag);
    ~CPDF_SquareAnnot() override;

    // The "BS" border style; throws "Invalid border object" when it is missing or invalid.
    CPDF_Border GetBorderStyle() const;
    void SetBorderStyle(CPDF_Border border) const;
};

// An annotation dictionary whose "Subtype" is "Square".
bool CPDF_IsSquareAnnot(const GLOB_Object& object);
