#pragma once
// CPDF_HighlightAnnot: a highlight ("Subtype" "Highlight") over the
// quadrilaterals of "QuadPoints", eight numbers each.

#include "CPDF/annot/CPDF_AnnotBase.h"

class CPDF_HighlightAnnot : public CPDF_AnnotBase {
public:
    CPDF_HighlightAnnot() = default;
    explicit CPDF_HighlightAnnot(const GLOB_Object& dict) : CPDF_AnnotBase(dict) {}
    // A new highlight with count values; throws "Invalid number of QuadPoints"
    // when count is not a multiple of 8.
    CPDF_HighlightAnnot(GLOB_Doc& doc, const GRPH_Rect& rect, const double* values, int32_t count, const char* flag);
    ~CPDF_HighlightAnnot() override;

    int32_t GetQuadPointCount() const;
    // Fills GetQuadPointCount() values.
    void GetQuadPoints(double* out) const;
    // Appends count values (a multiple of 8); otherwise throws and appends nothing.
    void AppendQuadPoints(const double* values, int32_t count) const;
};

// "Subtype" "Highlight" with an own "QuadPoints" array whose length is a multiple of 8.
bool CPDF_IsHighlightAnnot(const GLOB_Object& object);
