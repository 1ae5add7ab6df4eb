#pragma once
// CPDF_SeparationInfo: the view of a plate page's "SeparationInfo"
// dictionary: which colorant the page holds (/DeviceColorant), the pages of
// every plate of the same source page (/Pages, one shared array) and, when
// the colorant's look is known, a Separation colour space giving its CMYK
// equivalent (/ColorSpace). A value handle over the dictionary with no state
// of its own; wrapping an existing object validates it first.

#include <string>

#include "CPDF/colour/CPDF_ColorSpace.h"
#include "GLOB/GLOB_Object.h"

class GLOB_Doc;

class CPDF_SeparationInfo {
public:
    // A new indirect dictionary in the process-wide memory document, or in
    // the given one, with /Pages [ ] and /DeviceColorant /Black. It does not
    // pass Validate until /Pages is filled.
    CPDF_SeparationInfo();
    explicit CPDF_SeparationInfo(const GLOB_Doc& doc);
    // Wraps the object; 1128014 "Invalid SeparationInfo object " followed by
    // the report when it fails Validate.
    explicit CPDF_SeparationInfo(const GLOB_Object& object);

    // Writes the first rule the object breaks to the report and returns
    // false; true when it breaks none.
    static bool Validate(const GLOB_Object& object, std::string& report);

    const GLOB_Object& GetDict() const { return m_Dict; }
    GLOB_Object GetPages() const;
    // Copies the array in when it lives in another document.
    void SetPages(const GLOB_Object& pages) const;
    // The name's value, or the string's text.
    std::string GetDeviceColorant() const;
    // The string form stores a PDF string, the text form a name.
    void SetDeviceColorant(const std::string& colorant) const;
    void SetDeviceColorant(const char* colorant) const;
    // The null colour space without /ColorSpace.
    CPDF_ColorSpace GetColorSpace() const;
    void SetColorSpace(const CPDF_ColorSpace& space) const;

private:
    void MakeNew(const GLOB_Doc& doc);

    GLOB_Object m_Dict;
};
