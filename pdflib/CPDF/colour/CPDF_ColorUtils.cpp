// Conversions of colours to process colour and RGB, transfers and the
// neutral density. The painted-colorant analysis is in
// CPDF_ColorUtilsColorants.cpp.

#include "CPDF/colour/CPDF_ColorUtils.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CPDF/CPDF_Exception.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/colour/iCPDF_ColorSpaceNesting.h"
#include "CPDF/colour/iCPDF_ColorUtilsSupport.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_ObjectType.h"
#include "MATH/MATH_Matrix3.h"
#include "MATH/MATH_Vector3.h"

namespace {

constexpr double kToeEnd = 0.00304;
constexpr double kToeSlope = 12.92321;

double Clamp01(double v)
{
    if (!(v > 0.0))  // NaN included
        return 0.0;
    return v < 1.0 ? v : 1.0;
}

bool IsIdentityTransfer(const GLOB_Object& entry)
{
    if (entry.IsEmpty() || entry.GetType() == GLOB_TypeNull)
        return true;
    const GLOB_Object identity = CPDF_GraphicsState::IdentityFunction();
    GLOB_Impl* impl = entry.GetImpl();
    return impl == identity.GetImpl() && impl->IsSameObject(entry, identity);
}

// The transfer entry of one component: element index of an array (an entry
// the array lacks stands for the identity), else the transfer itself; names
// resolved.
GLOB_Object TransferEntry(const GLOB_Object& transfer, int32_t index)
{
    GLOB_Object entry = transfer;
    if (transfer.GetType() == GLOB_TypeArray) {
        if (index >= transfer.GetImpl()->ArrayLength(transfer))
            return CPDF_GraphicsState::IdentityFunction();
        entry = transfer.GetAt(index);
    }
    if (entry.GetType() == GLOB_TypeName)
        entry = CPDF_ColorUtils::ResolveTransferName(entry.GetNameValue());
    return entry;
}

// The additive value through one transfer entry.
double Transfer(const GLOB_Object& entry, double value)
{
    if (IsIdentityTransfer(entry))
        return value;
    return iCPDF_EvaluateAt(CPDF_Function(entry), value);
}

enum class Target { Process, RGB };

// The CIE families read their dictionaries on every conversion; one that
// does not pass its family's check (a white point of two numbers, say)
// cannot be converted.
void CheckCieSpace(const CPDF_ColorSpace& space)
{
    std::string report;
    if (!space.GetCore()->IsValidObject(space.GetCore()->GetObject(), &report))
        throw CPDF_Exception(1128003, "Unusable " + space.GetFamilyName() + " colorspace: " + report, __FILE__,
                             __LINE__);
}

CPDF_Color Convert(const CPDF_Color& color, const CPDF_ColorSpace& space, const CPDF_Function& ucr,
                   const CPDF_Function& bg, Target target)
{
    // Alternates lead from space to space; a chain that leads back to
    // itself through references ends in 1128003.
    iCPDF_ColorSpaceNesting nesting;
    CPDF_Color c = color;
    CPDF_ColorSpace s = space;
    CPDF_ColorSpaceType family = s.GetFamily();

    if (family == CPDF_CST_Indexed) {
        CPDF_ColorSpace base;
        if (s.GetCore()->HasBaseColorSpace(&base)) {
            c = iCPDF_IndexedLookup(s, c);
            s = base;
            family = s.GetFamily();
        }
    }
    if (family == CPDF_CST_Separation) {
        const CPDF_SeparationColorSpace separation = s.GetSeparationColorSpace();
        c = separation.ConvertToAlternateColor(iCPDF_FitColor(c, 1));
        s = separation.GetAlternateColorSpace();
        family = s.GetFamily();
    } else if (family == CPDF_CST_DeviceN) {
        const CPDF_DeviceNColorSpace deviceN = s.GetDeviceNColorSpace();
        c = deviceN.ConvertToAlternateColor(iCPDF_FitColor(c, deviceN.GetNumComponents()));
        s = deviceN.GetAlternateColorSpace();
        family = s.GetFamily();
    }

    switch (family) {
    case CPDF_CST_ICCBased: {
        const CPDF_ColorSpace alternate = s.GetICCBasedColorSpace().GetAlternateColorSpace();
        if (alternate.GetFamily() == CPDF_CST_ICCBased) {
            CPDF_Exception error(1128003,
                                 std::string("An ICCBased colorspace cannot specify ") +
                                     "another ICCBased colorspace as an " + "alternate colorspace",
                                 __FILE__, __LINE__);
            error.SetParameter(0, s.GetFamilyName());
            throw error;
        }
        return Convert(c, alternate, ucr, bg, target);
    }
    case CPDF_CST_CalGray:
        CheckCieSpace(s);
        c = CPDF_ColorUtils::GammaEncodeColor(
            CPDF_ColorUtils::XYZToRGB(s.GetCalGrayColorSpace().ConvertToXYZ(iCPDF_FitColor(c, 1))));
        family = CPDF_CST_DeviceRGB;
        break;
    case CPDF_CST_CalRGB:
        CheckCieSpace(s);
        c = CPDF_ColorUtils::GammaEncodeColor(
            CPDF_ColorUtils::XYZToRGB(s.GetCalRGBColorSpace().ConvertToXYZ(iCPDF_FitColor(c, 3))));
        family = CPDF_CST_DeviceRGB;
        break;
    case CPDF_CST_Lab:
        CheckCieSpace(s);
        c = CPDF_ColorUtils::GammaEncodeColor(
            CPDF_ColorUtils::XYZToRGB(s.GetLabColorSpace().ConvertToXYZ(iCPDF_FitColor(c, 3))));
        family = CPDF_CST_DeviceRGB;
        break;
    default:
        break;
    }

    if (target == Target::Process) {
        switch (family) {
        case CPDF_CST_DeviceGray: return CPDF_ColorUtils::GrayToCMYK(c);
        case CPDF_CST_DeviceRGB: return CPDF_ColorUtils::RGBToCMYK(c, ucr, bg);
        case CPDF_CST_DeviceCMYK: return iCPDF_FitColor(c, 4);
        default: return c;
        }
    }
    switch (family) {
    case CPDF_CST_DeviceCMYK: return CPDF_ColorUtils::CMYKToRGB(c);
    case CPDF_CST_DeviceGray: return CPDF_ColorUtils::GrayToRGB(c);
    case CPDF_CST_DeviceRGB: return iCPDF_FitColor(c, 3);
    default: return c;
    }
}

}  // namespace

CPDF_Color CPDF_ColorUtils::ConvertToDeviceColor(const CPDF_Color& color, const CPDF_ColorSpace& space,
                                                 const CPDF_Function& undercolorRemoval,
                                                 const CPDF_Function& blackGeneration)
{
    return Convert(color, space, undercolorRemoval, blackGeneration, Target::Process);
}

CPDF_Color CPDF_ColorUtils::ConvertToRGBColor(const CPDF_Color& color, const CPDF_ColorSpace& space)
{
    return Convert(color, space, CPDF_Function(), CPDF_Function(), Target::RGB);
}

CPDF_Color CPDF_ColorUtils::GrayToCMYK(const CPDF_Color& gray)
{
    const double values[4] = {0.0, 0.0, 0.0, 1.0 - iCPDF_Component(gray, 0)};
    return CPDF_Color(values, 4);
}

CPDF_Color CPDF_ColorUtils::GrayToRGB(const CPDF_Color& gray)
{
    const double g = iCPDF_Component(gray, 0);
    const double values[3] = {g, g, g};
    return CPDF_Color(values, 3);
}

CPDF_Color CPDF_ColorUtils::RGBToCMYK(const CPDF_Color& rgb, const CPDF_Function& undercolorRemoval,
                                      const CPDF_Function& blackGeneration)
{
    const double c = 1.0 - iCPDF_Component(rgb, 0);
    const double m = 1.0 - iCPDF_Component(rgb, 1);
    const double y = 1.0 - iCPDF_Component(rgb, 2);
    const double k0 = std::min(c, std::min(m, y));
    const double k = iCPDF_EvaluateAt(blackGeneration, k0);
    const double u = iCPDF_EvaluateAt(undercolorRemoval, k0);
    const double values[4] = {Clamp01(c - u), Clamp01(m - u), Clamp01(y - u), Clamp01(k)};
    return CPDF_Color(values, 4);
}

CPDF_Color CPDF_ColorUtils::CMYKToRGB(const CPDF_Color& cmyk)
{
    const double k = iCPDF_Component(cmyk, 3);
    double values[3];
    for (int32_t i = 0; i < 3; ++i)
        values[i] = 1.0 - std::min(1.0, iCPDF_Component(cmyk, i) + k);
    return CPDF_Color(values, 3);
}

CPDF_Color CPDF_ColorUtils::XYZToRGB(const CPDF_Color& xyz)
{
    static const MATH_Matrix3 toRGB(3.240479, -1.53715, -0.498535,    //
                                    -0.969256, 1.875992, 0.041556,    //
                                    0.055648, -0.204043, 1.057311);
    const MATH_Vector3 v(iCPDF_Component(xyz, 0), iCPDF_Component(xyz, 1), iCPDF_Component(xyz, 2));
    return CPDF_Color(toRGB.Transform(v));
}

double CPDF_ColorUtils::GammaEncode(double linear)
{
    double v;
    if (linear <= kToeEnd)
        v = kToeSlope * linear;
    else
        v = 1.055 * std::pow(linear, 0.45454545454545453) - 0.055;
    return Clamp01(v);
}

CPDF_Color CPDF_ColorUtils::GammaEncodeColor(const CPDF_Color& rgb)
{
    double values[3];
    for (int32_t i = 0; i < 3; ++i)
        values[i] = GammaEncode(iCPDF_Component(rgb, i));
    return CPDF_Color(values, 3);
}

double CPDF_ColorUtils::NeutralDensity(const CPDF_Color& densities, const CPDF_Color& tints)
{
    double sum = 0.0;
    const int32_t n = densities.GetNumComponents();
    for (int32_t i = 0; i < n; ++i) {
        const double d = densities.GetComponent(i);
        const double t = iCPDF_Component(tints, i);
        sum += -1.7 * std::log10(1.0 - t * (1.0 - std::pow(10.0, -0.6 * d)));
    }
    return sum;
}

GLOB_Object CPDF_ColorUtils::ResolveTransferName(const std::string& name)
{
    if (name == "Default")
        return CPDF_GraphicsState::DefaultTransfer();
    if (name == "Identity")
        return CPDF_GraphicsState::IdentityFunction();
    const std::string text =
        "Invalid name value '" + name + "' found for transfer function. Using /Default instead.";
    GLIB_LogMessage(3, text.c_str(), __FILE__, __LINE__);
    return CPDF_GraphicsState::DefaultTransfer();
}

void CPDF_ColorUtils::ApplyTransferToCMYK(const GLOB_Object& transfer, const double source[4], double result[4])
{
    const bool array = transfer.GetType() == GLOB_TypeArray;
    if (!array) {
        const GLOB_Object entry = TransferEntry(transfer, 0);
        if (IsIdentityTransfer(entry)) {
            std::copy(source, source + 4, result);
            return;
        }
        const CPDF_Function f(entry);
        for (int32_t i = 0; i < 4; ++i)
            result[i] = 1.0 - iCPDF_EvaluateAt(f, 1.0 - source[i]);
        return;
    }
    for (int32_t i = 0; i < 4; ++i) {
        const GLOB_Object entry = TransferEntry(transfer, i);
        result[i] = IsIdentityTransfer(entry) ? source[i] : 1.0 - Transfer(entry, 1.0 - source[i]);
    }
}

void CPDF_ColorUtils::ApplyTransferToGray(const GLOB_Object& transfer, double gray, double& result)
{
    result = Transfer(TransferEntry(transfer, 3), gray);
}

CPDF_Color CPDF_ColorUtils::ApplyTransfer(const CPDF_GraphicsState& state, const CPDF_ColorSpace& space,
                                          const CPDF_Color& color)
{
    CPDF_ColorSpace s = space;
    CPDF_Color c = color;
    if (s.GetFamily() == CPDF_CST_Indexed) {
        CPDF_ColorSpace base;
        if (s.GetCore()->HasBaseColorSpace(&base)) {
            c = iCPDF_IndexedLookup(s, c);
            s = base;
        }
    } else if (s.GetFamily() == CPDF_CST_Pattern) {
        s = s.GetBaseColorSpace();
    }
    const GLOB_Object& transfer = state.GetTransfer();
    switch (s.GetFamily()) {
    case CPDF_CST_DeviceGray: {
        c = iCPDF_FitColor(c, 1);
        double g = 0.0;
        ApplyTransferToGray(transfer, c.GetComponent(0), g);
        c.SetComponent(0, g);
        return c;
    }
    case CPDF_CST_DeviceRGB:
    case CPDF_CST_DeviceCMYK: {
        const int32_t n = s.GetFamily() == CPDF_CST_DeviceRGB ? 3 : 4;
        c = iCPDF_FitColor(c, n);
        for (int32_t i = 0; i < n; ++i)
            c.SetComponent(i, Transfer(TransferEntry(transfer, i), c.GetComponent(i)));
        return c;
    }
    default:
        return c;
    }
}

CPDF_Color CPDF_ColorUtils::EvaluateFunction(const CPDF_Function& function, const CPDF_Color& color)
{
    const CPDF_FunctionCore* core = function.GetCore();
    if (!core)
        return color;
    std::vector<double> outputs(static_cast<std::size_t>(std::max(0, core->GetNumOutputs())));
    iCPDF_EvaluatePoint(*core, color.GetComponents(), color.GetNumComponents(), outputs.data(),
                        static_cast<int32_t>(outputs.size()));
    return CPDF_Color(outputs);
}
