#include "CPDF/gstate/iCPDF_GraphicsStateCore.h"

#include "CPDF/gstate/CPDF_GraphicsState.h"

namespace {

bool IsNullObject(const GLOB_Object& object)
{
    return object.IsEmpty() || object.GetType() == GLOB_TypeNull;
}

// Deeply equal; an object without back end equals only a Null object.
bool SameObjectValue(const GLOB_Object& a, const GLOB_Object& b)
{
    if (a.IsEmpty() || b.IsEmpty())
        return IsNullObject(a) && IsNullObject(b);
    return GLOB_Object::CompareDeep(a, b);
}

bool IsDeviceOrNull(CPDF_ColorSpaceType family)
{
    return family == CPDF_CST_DeviceCMYK || family == CPDF_CST_DeviceGray || family == CPDF_CST_DeviceRGB ||
           family == CPDF_CST_Null;
}

bool SameSpace(const CPDF_ColorSpace& a, const CPDF_ColorSpace& b)
{
    const CPDF_ColorSpaceType family = a.GetFamily();
    if (family != b.GetFamily())
        return false;
    return IsDeviceOrNull(family) || a.IsEqual(b);
}

}  // namespace

iCPDF_GraphicsStateCore::iCPDF_GraphicsStateCore()
    : blackGeneration(CPDF_GraphicsState::DefaultBlackGeneration()),
      halftone(CPDF_GraphicsState::DefaultHalftone()),
      transfer(CPDF_GraphicsState::DefaultTransfer()),
      undercolorRemoval(CPDF_GraphicsState::DefaultUndercolorRemoval()),
      fillColorSpace(CPDF_ColorSpace::MakeDeviceGray()),
      fillColor(fillColorSpace.GetInitialColor()),
      strokeColorSpace(CPDF_ColorSpace::MakeDeviceGray()),
      strokeColor(strokeColorSpace.GetInitialColor())
{
}

bool iCPDF_GraphicsStateCore::operator==(const iCPDF_GraphicsStateCore& o) const
{
    if (this == &o)
        return true;
    return ctm.IsEqual(o.ctm) && clip == o.clip &&
           strokeOverprint == o.strokeOverprint && fillOverprint == o.fillOverprint &&
           overprintMode == o.overprintMode &&
           SameSpace(fillColorSpace, o.fillColorSpace) && SameSpace(strokeColorSpace, o.strokeColorSpace) &&
           fillColor == o.fillColor && strokeColor == o.strokeColor && fillPattern.IsEqual(o.fillPattern) &&
           strokePattern.IsEqual(o.strokePattern) &&
           SameObjectValue(blackGeneration, o.blackGeneration) && SameObjectValue(transfer, o.transfer) &&
           SameObjectValue(undercolorRemoval, o.undercolorRemoval) && SameObjectValue(halftone, o.halftone) &&
           halftonePhaseX == o.halftonePhaseX && halftonePhaseY == o.halftonePhaseY && lineCap == o.lineCap &&
           lineJoin == o.lineJoin &&
           dash == o.dash &&
           lineWidth == o.lineWidth && miterLimit == o.miterLimit && smoothness == o.smoothness &&
           flatness == o.flatness && strokeAdjustment == o.strokeAdjustment &&
           renderingIntent == o.renderingIntent && SameObjectValue(otherExtGState, o.otherExtGState) &&
           softMaskCTM.IsEqual(o.softMaskCTM);
}
