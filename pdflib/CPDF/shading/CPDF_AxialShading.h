#pragma once
// CPDF_AxialShading: ShadingType 2, a colour blend along the axis from the
// start point to the end point of Coords (x0 y0 x1 y1).

#include <string>

#include "CPDF/shading/CPDF_ShadingCore.h"
#include "CPDF/shading/CPDF_ShadingExtend.h"
#include "GRPH/GRPH_Point.h"

class GLOB_Doc;

class CPDF_AxialShading : public CPDF_ShadingCore {
public:
    static constexpr double kDefaultDomain[2] = {0.0, 1.0};

    // Writes a new dictionary: ShadingType, ColorSpace, Function (copied into
    // the document) and Coords. Domain and Extend take their defaults.
    CPDF_AxialShading(const GLOB_Doc& doc, const CPDF_ColorSpace& colorSpace, const GLOB_Object& function,
                      const GRPH_Point& start, const GRPH_Point& end);
    // Validates the object; throws 1128012 with the messages.
    explicit CPDF_AxialShading(const GLOB_Object& object);

    GRPH_Rect ComputeBounds() const override;
    std::string TypeName() const override { return "Axial"; }
    std::ostream& Dump(std::ostream& out) const override;
    bool Validate(const GLOB_Object& object, std::string* messages) const override;

    GRPH_Point GetStartPoint() const;
    void SetStartPoint(const GRPH_Point& point);
    GRPH_Point GetEndPoint() const;
    void SetEndPoint(const GRPH_Point& point);

    bool FindDomain(double* domain) const;
    void GetDomain(double* domain) const;
    void SetDomain(const double* domain);
    bool FindExtend(CPDF_ShadingExtend* extend) const;
    CPDF_ShadingExtend GetExtend() const;
    void SetExtend(const CPDF_ShadingExtend& extend);
    GLOB_Object GetFunctionObject() const;

    static bool IsValid(const GLOB_Object& object, std::string* messages);
};
