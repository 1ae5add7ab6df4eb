#pragma once
// CPDF_TextAnnot: a text note annotation ("Subtype" "Text").

#include "CPDF/annot/CPDF_AnnotBase.h"

class CPDF_TextAnnot : public CPDF_AnnotBase {
public:
    CPDF_TextAnnot() = default;
    explicit CPDF_TextAnnot(const GLOB_Object& dict) : CPDF_AnnotBase(dict) {}
    // A new annotation dictionary of this subtype in the document.
    CPDF_TextAnnot(GLOB_Doc& doc, const GRPH_Rect& rect, const char* flag);
    ~CPDF_TextAnnot() override;
};

// An annotation dictionary whose "Subtype" is "Text".
bool CPDF_IsTextAnnot(const GLOB_Object& object);
