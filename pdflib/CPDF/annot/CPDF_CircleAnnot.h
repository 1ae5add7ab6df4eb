#pragma once
// CPDF_CircleAnnot: a circle annotation ("Subtype" "Circle").

#include "CPDF/annot/CPDF_AnnotBase.h"
#include "CPDF/annot/CPDF_Border.h"

class CPDF_CircleAnnot : public CPDF_AnnotBase {
public:
    CPDF_CircleAnnot() = default;
    explicit CPDF_CircleAnnot(const GLOB_Object& dict) : CPDF_AnnotBase(dict) {}
    // A new annotation dictionary of this subtype in the document.
    CPDF_CircleAnnot(GLOB_Doc& doc, const GRPH_Rect& rect, const char* flag);
    ~CPDF_CircleAnnot() override;

    // The "BS" border style; throws "Invalid border object" when it is missing or invalid.
    CPDF_Border GetBorderStyle() const;
    void SetBorderStyle(CPDF_Border border) const;
};

// An annotation dictionary whose "Subtype" is "Circle".
bool CPDF_IsCircleAnnot(const GLOB_Object& object);
