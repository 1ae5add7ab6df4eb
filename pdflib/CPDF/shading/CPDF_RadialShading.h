#pragma once
// CPDF_RadialShading: ShadingType 3, a colour blend between the start circle
// and the end circle of Coords (x0 y0 r0 x1 y1 r1).

#include <string>

#include "CPDF/shading/CPDF_ShadingCore.h"
#include "CPDF/shading/CPDF_ShadingExtend.h"
#include "GRPH/GRPH_Point.h"

class GLOB_Doc;

class CPDF_RadialShading : public CPDF_ShadingCore {
public:
    static constexpr double kDefaultDomain[2] = {0.0, 1.0};

    // Writes a new dictionary: ShadingType, ColorSpace, Function (copied into
    // the document) and Coords. Domain and Extend take their defaults.
    CPDF_RadialShading(const GLOB_Doc& doc, const CPDF_ColorSpace& colorSpace, const GLOB_Object& function,
                       const GRPH_Point& startCentre, double startRadius, const GRPH_Point& endCentre,
                       double endRadius);
    // Validates the object; throws 1128012 with the messages.
    explicit CPDF_RadialShading(const GLOB_Object& object);

    GRPH_Rect ComputeBounds() const override;
    std::string TypeName() const override { return "Radial"; }
    std::ostream& Dump(std::ostream& out) const override;
    bool Validate(const GLOB_Object& object, std::string* messages) const override;

    GRPH_Point GetStartCentre() const;
    void SetStartCentre(const GRPH_Point& point);
    double GetStartRadius() const;
    void SetStartRadius(double radius);
    GRPH_Point GetEndCentre() const;
    void SetEndCentre(const GRPH_Point& point);
    double GetEndRadius() const;
    void SetEndRadius(double radius);

    bool FindDomain(double* domain) const;
    void GetDomain(double* domain) const;
    void SetDomain(const double* domain);
    bool FindExtend(CPDF_ShadingExtend* extend) const;
    CPDF_ShadingExtend GetExtend() const;
    void SetExtend(const CPDF_ShadingExtend& extend);
    GLOB_Object GetFunctionObject() const;

    static bool IsValid(const GLOB_Object& object, std::string* messages);
    static bool CheckRadius(double radius, std::string* messages);
};
