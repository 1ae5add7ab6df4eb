#pragma once
// CPDF_PopupAnnot: a popup window that shows another annotation's text annotation ("Subtype" "Popup").

#include "CPDF/annot/CPDF_AnnotBase.h"

class CPDF_PopupAnnot : public CPDF_AnnotBase {
public:
    CPDF_PopupAnnot() = default;
    explicit CPDF_PopupAnnot(const GLOB_Object& dict) : CPDF_AnnotBase(dict) {}
    // A new annotation dictionary of this subtype in the document.
    CPDF_PopupAnnot(GLOB_Doc& doc, const GRPH_Rect& rect, const char* flag);
    ~CPDF_PopupAnnot() override;

    // The annotation the popup belongs to ("Parent"); not checked.
    CPDF_AnnotBase GetParent() const;
    void SetParent(const CPDF_AnnotBase& parent) const;
    // The own "Open" entry when it is a Boolean; false otherwise.
    bool IsOpen() const;
    void SetOpen(bool open) const;
    void RemoveOpen() const;
};

// An annotation dictionary whose "Subtype" is "Popup".
bool CPDF_IsPopupAnnot(const GLOB_Object& object);
