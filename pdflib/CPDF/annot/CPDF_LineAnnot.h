#pragma once
// CPDF_LineAnnot: a line annotation ("Subtype" "Line") with its end points in "L".

#include "CPDF/annot/CPDF_AnnotBase.h"
#include "CPDF/annot/CPDF_Border.h"

class CPDF_LineAnnot : public CPDF_AnnotBase {
public:
    CPDF_LineAnnot() = default;
    explicit CPDF_LineAnnot(const GLOB_Object& dict) : CPDF_AnnotBase(dict) {}
    // A new line annotation from (x1, y1) to (x2, y2).
    CPDF_LineAnnot(GLOB_Doc& doc, const GRPH_Rect& rect, double x1, double y1, double x2, double y2, const char* flag);
    ~CPDF_LineAnnot() override;

    CPDF_Border GetBorderStyle() const;
    void SetBorderStyle(CPDF_Border border) const;
};

// "Subtype" "Line" with an own "L" array of exactly four elements.
bool CPDF_IsLineAnnot(const GLOB_Object& object);
