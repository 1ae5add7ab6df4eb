#pragma once
// CPDF_ColorUtils: the colour computations that trapping and separation ask
// of every painted object.
//
// - Conversion of a colour of any family to process colour (DeviceCMYK, with
//   black generation and undercolour removal) or to DeviceRGB. Indexed,
//   Separation and DeviceN colours go through their base or alternate space,
//   ICCBased ones through their alternate (the profile is never read), and
//   the CIE-based families through CIE XYZ and a fixed sRGB-like matrix and
//   gamma.
// - Transfer functions of a graphics state applied to colour values.
// - Which plates of a job a colour marks and with what tint
//   (GetPaintedColorants), and the reverse: a colour space and colour that
//   paint exactly a set of plate tints, for the traps (MakeColorantColorSpace).
//
// Colours come from pages and are not trusted: a colour with fewer
// components than its space reads the missing ones as 0 and extra ones are
// ignored, so nothing reads past a colour's components. Every function works
// on copies and returns a new value.

#include <cstdint>
#include <string>
#include <vector>

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/function/CPDF_Function.h"
#include "CPDF/colour/CPDF_PaintedColorant.h"
#include "GLOB/GLOB_Object.h"

class CPDF_GraphicsState;
class CPDF_ResourcesDict;
class CPDF_SeparationColorSpace;
class GLOB_Doc;

class CPDF_ColorUtils {
public:
    // --- Conversion to process colour -------------------------------------

    // Four process components. The functions are applied to the black of an
    // RGB colour; a null function stands for the identity. An ICCBased space
    // whose alternate is ICCBased raises 1128003.
    static CPDF_Color ConvertToDeviceColor(const CPDF_Color& color, const CPDF_ColorSpace& space,
                                           const CPDF_Function& undercolorRemoval,
                                           const CPDF_Function& blackGeneration);
    // Three RGB components for the device and CIE families; DeviceRGB,
    // Pattern and colours of an Indexed space without base come back as given.
    static CPDF_Color ConvertToRGBColor(const CPDF_Color& color, const CPDF_ColorSpace& space);

    // (0, 0, 0, 1 - g).
    static CPDF_Color GrayToCMYK(const CPDF_Color& gray);
    // (g, g, g).
    static CPDF_Color GrayToRGB(const CPDF_Color& gray);
    // c, m, y less the undercolour removal of their common black, and the
    // black generation of it as k; each clamped to 0..1.
    static CPDF_Color RGBToCMYK(const CPDF_Color& rgb, const CPDF_Function& undercolorRemoval,
                                const CPDF_Function& blackGeneration);
    // (1 - min(1, c + k), 1 - min(1, m + k), 1 - min(1, y + k)).
    static CPDF_Color CMYKToRGB(const CPDF_Color& cmyk);
    // Linear RGB of CIE XYZ, not clamped.
    static CPDF_Color XYZToRGB(const CPDF_Color& xyz);
    // One linear value gamma-encoded (exponent 1/2.2 with a linear toe) and
    // clamped to 0..1. The two pieces do not meet at the toe's end.
    static double GammaEncode(double linear);
    // GammaEncode of the first three components.
    static CPDF_Color GammaEncodeColor(const CPDF_Color& rgb);

    // The neutral density of tints of colorants of the given full-tint
    // densities: the sum over the densities of
    // -1.7 log10(1 - t (1 - 10^(-0.6 d))). A missing tint counts as 0.
    static double NeutralDensity(const CPDF_Color& densities, const CPDF_Color& tints);

    // --- Transfer functions ------------------------------------------------

    // The transfer object a name stands for: "Default" and "Identity" the
    // graphics state's shared objects; any other name is logged as a warning
    // and taken as "Default".
    static GLOB_Object ResolveTransferName(const std::string& name);
    // The transfer applied to four subtractive values: each is complemented,
    // transferred and complemented back. An array gives one entry per
    // component; a single function or name serves all four.
    static void ApplyTransferToCMYK(const GLOB_Object& transfer, const double source[4], double result[4]);
    // The gray entry (the fourth of an array, or the transfer itself) applied
    // to an additive gray value.
    static void ApplyTransferToGray(const GLOB_Object& transfer, double gray, double& result);
    // The state's transfer applied to the colour's own values, after an
    // Indexed colour is looked up in its base and a Pattern space gives way to
    // its underlying space. Only DeviceGray, DeviceRGB and DeviceCMYK values
    // are transferred.
    static CPDF_Color ApplyTransfer(const CPDF_GraphicsState& state, const CPDF_ColorSpace& space,
                                    const CPDF_Color& color);

    // The function's outputs for the colour's components (missing inputs 0).
    static CPDF_Color EvaluateFunction(const CPDF_Function& function, const CPDF_Color& color);

    // --- Painted colorants ---------------------------------------------------

    // One record per colorant of the list, in its order: what the colour
    // paints on that plate. The records start as {0, !overprint, 0}; the
    // colour then sets the plates it names. The transfer (the state's TR)
    // applies to DeviceCMYK and DeviceGray values only; the overprint mode
    // applies to DeviceCMYK when overprint is on and the tag is 0.
    // 1128002: a DeviceN colorant off the list with a tint above 1/65535;
    // 1128003: a family that needs colour matching first (DeviceRGB, CIE
    // based, ICCBased, Pattern) or an Indexed space without base.
    // The records may be partly written when it throws.
    static void GetPaintedColorants(std::vector<CPDF_PaintedColorant>& answers,
                                    const std::vector<std::string>& colorants, const CPDF_ColorSpace& space,
                                    const CPDF_Color& color, const GLOB_Object& transfer, bool overprint,
                                    int32_t overprintMode, int32_t tag);

    // Sets the fill (or stroke) colour space, colour, overprint and overprint
    // mode of the state so that the paint marks exactly the painted records'
    // plates with their tints. spaces and colours give each colorant of the
    // list its own colour at full tint. Process plates alone use DeviceCMYK
    // with overprint mode 1; anything else a Separation or DeviceN space
    // found in, or added to, the resources under a "CS" name. 1128029 for
    // more than 8 colorants; the state and the resources are then unchanged.
    static void MakeColorantColorSpace(bool fill, const std::vector<std::string>& colorants,
                                       const std::vector<CPDF_PaintedColorant>& answers,
                                       const std::vector<CPDF_ColorSpace>& spaces,
                                       const std::vector<CPDF_Color>& colours, CPDF_ResourcesDict& resources,
                                       CPDF_GraphicsState& state);

    // A Separation space, made in doc, that paints colorant index of the
    // space alone.
    static CPDF_SeparationColorSpace MakeColorantSeparation(const CPDF_ColorSpace& space, int32_t index,
                                                            const GLOB_Doc& doc);

    // DeviceCMYK, Separation, DeviceN, and ICCBased of four components.
    static bool IsInkColorSpace(const CPDF_ColorSpace& space);
    // True when every colorant the space paints is a process colorant, All
    // or None.
    static bool HasProcessColorantsOnly(const CPDF_ColorSpace& space);
    // The names joined by ", ".
    static std::wstring JoinColorantNames(const std::vector<std::string>& names);
};
