#pragma once
// CPDF_Type1Halftone: a screen given by frequency, angle and spot function.
// The Angle entry holds ConvertAngle of the interface's angle (0 is stored
// as 90); the conversion is its own inverse on [0, 180).

#include <iosfwd>
#include <string>

#include "CPDF/function/CPDF_Function.h"
#include "CPDF/gstate/CPDF_HalftoneCore.h"
#include "GLOB/GLOB_Doc.h"

class CPDF_Type1Halftone : public CPDF_HalftoneCore {
public:
    explicit CPDF_Type1Halftone(const GLOB_Object& object) : CPDF_HalftoneCore(object) {}
    // A new indirect halftone dictionary in doc.
    CPDF_Type1Halftone(const GLOB_Doc& doc, double frequency, double angle, const std::string& spotFunctionName,
                       const std::string& halftoneName);
    CPDF_Type1Halftone(const GLOB_Doc& doc, double frequency, double angle, const GLOB_Object& spotFunction,
                       const std::string& halftoneName);

    std::ostream& Dump(std::ostream& out) const override;
    bool Validate(const GLOB_Object& object, std::string* report) const override;

    double GetFrequency() const;
    double GetAngle() const;
    GLOB_Object GetSpotFunction() const;
    bool GetAccurateScreens() const;
    GLOB_Object GetTransferFunction() const;

    void SetFrequency(int32_t frequency) const;
    void SetFrequency(double frequency) const;
    void SetAngle(int32_t angle) const;
    void SetAngle(double angle) const;
    void SetSpotFunctionName(const std::string& name) const;
    // A null object removes the entry; an object that is no name must be a function.
    void SetSpotFunction(const GLOB_Object& spotFunction) const;
    void SetSpotFunction(const CPDF_Function& spotFunction) const;
    void SetAccurateScreens(bool accurate) const;
    void SetIdentityTransferFunction() const;
    // A null object removes the entry; any name stores Identity; others must be functions.
    void SetTransferFunction(const GLOB_Object& transfer) const;
    void SetTransferFunction(const CPDF_Function& transfer) const;
    void SetHalftoneName(const std::string& name) const;

    static bool ValidateObject(const GLOB_Object& object, std::string* report);
    static double ConvertAngle(double angle);
    // One of the 21 standard spot-function names, or "Default".
    static bool IsStandardSpotFunctionName(const std::string& name);

private:
    void Init(const GLOB_Doc& doc, double frequency, double angle, const std::string& halftoneName);
};
