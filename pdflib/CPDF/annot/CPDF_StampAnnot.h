#pragma once
// CPDF_StampAnnot: a rubber stamp annotation ("Subtype" "Stamp").

#include "CPDF/annot/CPDF_AnnotBase.h"

class CPDF_StampAnnot : public CPDF_AnnotBase {
public:
    CPDF_StampAnnot() = default;
    explicit CPDF_StampAnnot(const GLOB_Object& dict) : CPDF_AnnotBase(dict) {}
    // A new annotation dictionary of this subtype in the document.
    CPDF_StampAnnot(GLOB_Doc& doc, const GRPH_Rect& rect, const char* flag);
    ~CPDF_StampAnnot() override;
};

// An annotation dictionary whose "Subtype" is "Stamp".
bool CPDF_IsStampAnnot(const GLOB_Object& object);
