#pragma once
// iCPDF_CPTextStateBase: the operators that act the same in the page
// description, a text object and a path object: general graphics state,
// colour, text state, marked content and Do.

#include <string>

#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/content/iCPDF_CPStateBase.h"

class CPDF_ResourcesDict;

// The colour space a name stands for: the device and Pattern family names
// directly, any other name through the ColorSpace resources; the null space
// when unresolved.
CPDF_ColorSpace CPDF_ResolveColorSpaceName(const std::string& name, const CPDF_ResourcesDict& resources);

class iCPDF_CPTextStateBase : public iCPDF_CPStateBase {
public:
    using iCPDF_CPStateBase::iCPDF_CPStateBase;

    void OnSetLineDash() override;
    void OnSetExtGState() override;
    void OnSetFlatness() override;
    void OnSetLineJoin() override;
    void OnSetLineCap() override;
    void OnSetMiterLimit() override;
    void OnSetRenderingIntent() override;
    void OnSetLineWidth() override;
    void OnConcatMatrix() override;
    void OnSetFillColorSpace() override;
    void OnSetStrokeColorSpace() override;
    void OnSetFillGray() override;
    void OnSetStrokeGray() override;
    void OnSetFillCMYK() override;
    void OnSetStrokeCMYK() override;
    void OnSetFillRGB() override;
    void OnSetStrokeRGB() override;
    void OnSetFillColor() override;
    void OnSetStrokeColor() override;
    void OnSetFillColorN() override;
    void OnSetStrokeColorN() override;
    void OnSetCharSpacing() override;
    void OnSetFont() override;
    void OnSetLeading() override;
    void OnSetTextRenderMode() override;
    void OnSetTextRise() override;
    void OnSetWordSpacing() override;
    void OnSetHorizontalScaling() override;
    void OnBeginMarkedContentWithProperties() override;
    void OnBeginMarkedContent() override;
    void OnMarkPointWithProperties() override;
    void OnEndMarkedContent() override;
    void OnMarkPoint() override;
    void OnPaintXObject() override;

protected:
    void SetFillColorFromOperands(int32_t n);
    void SetStrokeColorFromOperands(int32_t n);
    // The top operand as a number; raises "number operand required" otherwise.
    double TopNumber() const;
    // The top operand as an integer in 0..max.
    int32_t TopInteger(int32_t max) const;
    const std::string& TopName() const;
    // Checks the operands of a text-showing operator and makes the parse's
    // text-show record of it.
    void Show(int32_t code);
    // Reads n numeric operands (the deepest first); "message" otherwise.
    void ReadNumbers(double* values, size_t n, const char* message) const;

private:
    void ReadComponents(int32_t n, bool fill);
    void SetColorSpace(bool fill);
    void SetDeviceColor(bool fill, const CPDF_ColorSpace& space, int32_t n);
    void SetColorN(bool fill);
    void LogClamped(double value, double used, bool range, double low, double high);
};
