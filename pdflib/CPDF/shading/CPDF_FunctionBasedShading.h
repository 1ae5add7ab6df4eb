#pragma once
// CPDF_FunctionBasedShading: ShadingType 1, colours given by a function of
// the two coordinates over Domain (xmin xmax ymin ymax), mapped into the
// shading's space by Matrix.

#include <string>

#include "CPDF/shading/CPDF_ShadingCore.h"
#include "GRPH/GRPH_Matrix.h"

class GLOB_Doc;

class CPDF_FunctionBasedShading : public CPDF_ShadingCore {
public:
    // Writes a new dictionary: ShadingType, ColorSpace, Function (copied into
    // the document) and Domain. Matrix takes its default.
    CPDF_FunctionBasedShading(const GLOB_Doc& doc, const CPDF_ColorSpace& colorSpace, const GLOB_Object& function,
                              const GRPH_Rect& domain);
    // Validates the object; throws 1128012 with the messages.
    explicit CPDF_FunctionBasedShading(const GLOB_Object& object);

    GRPH_Rect ComputeBounds() const override;
    std::string TypeName() const override { return "FunctionBased"; }
    std::ostream& Dump(std::ostream& out) const override;
    bool Validate(const GLOB_Object& object, std::string* messages) const override;

    // Domain as a rectangle (x0 xmin, y0 ymin, x1 xmax, y1 ymax).
    bool FindDomain(GRPH_Rect* domain) const;
    GRPH_Rect GetDomain() const;
    void SetDomain(const GRPH_Rect& domain);
    bool FindMatrix(GRPH_Matrix* matrix) const;
    GRPH_Matrix GetMatrix() const;
    void SetMatrix(const GRPH_Matrix& matrix);

    static bool IsValid(const GLOB_Object& object, std::string* messages);
};
