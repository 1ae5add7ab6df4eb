#pragma once
// CPDF_WidgetAnnot: a form field's widget annotation ("Subtype" "Widget").

#include "CPDF/annot/CPDF_AnnotBase.h"

class CPDF_WidgetAnnot : public CPDF_AnnotBase {
public:
    CPDF_WidgetAnnot() = default;
    explicit CPDF_WidgetAnnot(const GLOB_Object& dict) : CPDF_AnnotBase(dict) {}
    // A new annotation dictionary of this subtype in the document.
    CPDF_WidgetAnnot(GLOB_Doc& doc, const GRPH_Rect& rect, const char* flag);
    ~CPDF_WidgetAnnot() override;

    void SetFieldType(const std::string& type) const;   // "FT"
    void SetFieldName(const std::string& name) const;   // "T"
    void SetFieldFlags(int32_t flags) const;            // "Ff"
};

// An annotation dictionary whose "Subtype" is "Widget".
bool CPDF_IsWidgetAnnot(const GLOB_Object& object);
