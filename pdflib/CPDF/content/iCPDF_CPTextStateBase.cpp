#include "CPDF/content/iCPDF_CPTextStateBase.h"

#include "CPDF/gstate/CPDF_DashPattern.h"
#include "CPDF/font/CPDF_Font.h"
#include "CPDF/shading/CPDF_Pattern.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CPDF/content/iCPDF_ContentParserState.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"

namespace {

bool IsNumeric(const GLOB_Operand& operand)
{
    return operand.GetKind() == GLOB_OperandInteger || operand.GetKind() == GLOB_OperandReal;
}

double NumberOf(const GLOB_Operand& operand)
{
    return operand.GetKind() == GLOB_OperandInteger ? static_cast<double>(operand.GetInteger()) : operand.GetReal();
}

}  // namespace

CPDF_ColorSpace CPDF_ResolveColorSpaceName(const std::string& name, const CPDF_ResourcesDict& resources)
{
    switch (CPDF_ColorSpace::FamilyFromName(name)) {
    case CPDF_CST_DeviceCMYK: return CPDF_ColorSpace::MakeDeviceCMYK();
    case CPDF_CST_DeviceGray: return CPDF_ColorSpace::MakeDeviceGray();
    case CPDF_CST_DeviceRGB: return CPDF_ColorSpace::MakeDeviceRGB();
    case CPDF_CST_Pattern: return CPDF_ColorSpace::MakePatternSpace();
    default: break;
    }
    const GLOB_Object object = resources.GetResource("ColorSpace", name);
    if (object.IsEmpty() || object.GetType() == GLOB_TypeNull)
        return CPDF_ColorSpace();
    return CPDF_ColorSpace(object);
}

double iCPDF_CPTextStateBase::TopNumber() const
{
    RequireOperands(1);
    const GLOB_OperandStack& ops = m_Parse->m_Operands;
    const GLOB_Operand& top = ops.Get(ops.GetCount() - 1);
    if (!IsNumeric(top))
        m_Parse->RaiseError("number operand required");
    return NumberOf(top);
}

int32_t iCPDF_CPTextStateBase::TopInteger(int32_t max) const
{
    RequireOperands(1);
    const GLOB_OperandStack& ops = m_Parse->m_Operands;
    const GLOB_Operand& top = ops.Get(ops.GetCount() - 1);
    if (top.GetKind() != GLOB_OperandInteger)
        m_Parse->RaiseError("integer operand required");
    if (top.GetInteger() < 0 || top.GetInteger() > max)
        m_Parse->RaiseError("out of range integer operand");
    return top.GetInteger();
}

const std::string& iCPDF_CPTextStateBase::TopName() const
{
    RequireOperands(1);
    const GLOB_OperandStack& ops = m_Parse->m_Operands;
    const GLOB_Operand& top = ops.Get(ops.GetCount() - 1);
    if (top.GetKind() != GLOB_OperandName)
        m_Parse->RaiseError("name operand required");
    return top.GetBytes();
}

void iCPDF_CPTextStateBase::LogClamped(double value, double used, bool range, double low, double high)
{
    GLIB_OStringStream text;
    if (range)
        text << m_Parse->m_OperatorName << " operator requires a number operand in range [" << low << "," << high
             << "]. Found: " << value << " , set to closest support value " << used;
    else
        text << m_Parse->m_OperatorName << " operator requires a number operand >= " << low << ". Found: " << value
             << ", set to minimum value " << low << ".";
    GLIB_LogMessage(GLIB_LOG_WARNING, text.str().c_str(), __FILE__, __LINE__);
}

void iCPDF_CPTextStateBase::OnSetLineDash()
{
    RequireOperands(2);
    const GLOB_OperandStack& ops = m_Parse->m_Operands;
    const size_t n = ops.GetCount();
    const GLOB_Object array = ops.Get(n - 2).ToObject(&ops.GetDoc());
    const GLOB_Operand& phase = ops.Get(n - 1);
    if (array.GetType() != GLOB_TypeArray || !IsNumeric(phase))
        m_Parse->RaiseError("array and number operands required");
    // A length that is no number cannot be read as one by every back end.
    for (int32_t i = 0, count = array.GetImpl()->ArrayLength(array); i < count; ++i) {
        const GLOB_ObjectType type = array.GetAt(i).GetType();
        if (type != GLOB_TypeInteger && type != GLOB_TypeReal)
            m_Parse->RaiseError("array of numbers required");
    }
    m_Parse->m_GraphicsState.SetDashPattern(CPDF_DashPattern(phase.ToObject(&ops.GetDoc()), array));
}

void iCPDF_CPTextStateBase::OnSetExtGState()
{
    const std::string& name = TopName();
    const GLOB_Object dict = m_Parse->m_Resources.GetExtGState(name);
    if (dict.IsEmpty() || dict.GetType() == GLOB_TypeNull)
        return;
    m_Parse->m_GraphicsState.ApplyExtGState(dict, m_Parse->m_FontCache.get(), m_Parse->m_FontContext.get());
}

void iCPDF_CPTextStateBase::OnSetFlatness()
{
    const double x = TopNumber();
    double used = x;
    if (!(x >= 0.0 && x <= 100.0)) {
        used = x < 0.0 ? 0.0 : 100.0;
        LogClamped(x, used, true, 0.0, 100.0);
    }
    m_Parse->m_GraphicsState.SetFlatness(used);
}

void iCPDF_CPTextStateBase::OnSetLineJoin() { m_Parse->m_GraphicsState.SetLineJoin(TopInteger(2)); }
void iCPDF_CPTextStateBase::OnSetLineCap() { m_Parse->m_GraphicsState.SetLineCap(TopInteger(2)); }

void iCPDF_CPTextStateBase::OnSetMiterLimit()
{
    double x = TopNumber();
    if (x < 1.0) {
        LogClamped(x, 1.0, false, 1.0, 0.0);
        x = 1.0;
    }
    m_Parse->m_GraphicsState.SetMiterLimit(x);
}

void iCPDF_CPTextStateBase::OnSetRenderingIntent() { m_Parse->m_GraphicsState.SetRenderingIntent(TopName()); }

// A negative width is kept as the content gives it: renderers read it each
// their own way (its size, or the thinnest line), and a copy written from the
// state must be read as they read the source.
void iCPDF_CPTextStateBase::OnSetLineWidth() { m_Parse->m_GraphicsState.SetLineWidth(TopNumber()); }

void iCPDF_CPTextStateBase::OnConcatMatrix()
{
    RequireOperands(6);
    const GLOB_OperandStack& ops = m_Parse->m_Operands;
    const size_t base = ops.GetCount() - 6;
    double v[6];
    for (size_t i = 0; i < 6; ++i) {
        if (!IsNumeric(ops.Get(base + i)))
            m_Parse->RaiseError("6 numeric operands required");
        v[i] = NumberOf(ops.Get(base + i));
    }
    m_Parse->m_GraphicsState.ConcatMatrix(GRPH_Matrix(v[0], v[1], v[2], v[3], v[4], v[5]));
}

void iCPDF_CPTextStateBase::SetColorSpace(bool fill)
{
    const std::string& name = TopName();
    const iCPDF_ContentParserState::NamedColorSpace* named = m_Parse->ResolveColorSpace(name);
    if (named == nullptr)
        m_Parse->RaiseError("Color space " + name + " does not exist in the resources dictionary");
    CPDF_GraphicsState& gs = m_Parse->m_GraphicsState;
    if (fill)
        gs.SetFillColorSpace(named->space);
    else
        gs.SetStrokeColorSpace(named->space);
    m_Parse->m_ScratchColor.SetComponents(named->initial.GetComponents(), named->initial.GetNumComponents());
    m_Parse->StoreScratchColor(fill);
}

void iCPDF_CPTextStateBase::OnSetFillColorSpace() { SetColorSpace(true); }
void iCPDF_CPTextStateBase::OnSetStrokeColorSpace() { SetColorSpace(false); }

void iCPDF_CPTextStateBase::ReadComponents(int32_t n, bool fill)
{
    const GLOB_OperandStack& ops = m_Parse->m_Operands;
    CPDF_Color& color = m_Parse->m_ScratchColor;
    color.SetNumComponents(n);
    const size_t top = ops.GetCount() - 1;
    for (int32_t i = 0; i < n; ++i) {
        const GLOB_Operand& operand = ops.Get(top - static_cast<size_t>(i));
        if (!IsNumeric(operand))
            m_Parse->RaiseError("numeric operands required");
        color.SetComponent(n - 1 - i, NumberOf(operand));
    }
    m_Parse->StoreScratchColor(fill);
}

void iCPDF_CPTextStateBase::SetFillColorFromOperands(int32_t n) { ReadComponents(n, true); }
void iCPDF_CPTextStateBase::SetStrokeColorFromOperands(int32_t n) { ReadComponents(n, false); }

void iCPDF_CPTextStateBase::SetDeviceColor(bool fill, const CPDF_ColorSpace& space, int32_t n)
{
    RequireOperands(static_cast<size_t>(n));
    if (fill)
        m_Parse->m_GraphicsState.SetFillColorSpace(space);
    else
        m_Parse->m_GraphicsState.SetStrokeColorSpace(space);
    ReadComponents(n, fill);
}

void iCPDF_CPTextStateBase::OnSetFillGray() { SetDeviceColor(true, m_Parse->m_DeviceGray, 1); }
void iCPDF_CPTextStateBase::OnSetStrokeGray() { SetDeviceColor(false, m_Parse->m_DeviceGray, 1); }
void iCPDF_CPTextStateBase::OnSetFillCMYK() { SetDeviceColor(true, m_Parse->m_DeviceCMYK, 4); }
void iCPDF_CPTextStateBase::OnSetStrokeCMYK() { SetDeviceColor(false, m_Parse->m_DeviceCMYK, 4); }
void iCPDF_CPTextStateBase::OnSetFillRGB() { SetDeviceColor(true, m_Parse->m_DeviceRGB, 3); }
void iCPDF_CPTextStateBase::OnSetStrokeRGB() { SetDeviceColor(false, m_Parse->m_DeviceRGB, 3); }

void iCPDF_CPTextStateBase::OnSetFillColor()
{
    const CPDF_ColorSpace& space = m_Parse->m_GraphicsState.GetFillColorSpace();
    const int32_t n = space.GetCore() != nullptr ? space.GetCore()->GetNumComponents() : 0;
    RequireOperands(static_cast<size_t>(n));
    ReadComponents(n, true);
}

void iCPDF_CPTextStateBase::OnSetStrokeColor()
{
    const CPDF_ColorSpace& space = m_Parse->m_GraphicsState.GetStrokeColorSpace();
    const int32_t n = space.GetCore() != nullptr ? space.GetCore()->GetNumComponents() : 0;
    RequireOperands(static_cast<size_t>(n));
    ReadComponents(n, false);
}

void iCPDF_CPTextStateBase::SetColorN(bool fill)
{
    CPDF_GraphicsState& gs = m_Parse->m_GraphicsState;
    const CPDF_ColorSpace& space = fill ? gs.GetFillColorSpace() : gs.GetStrokeColorSpace();
    const int32_t n = space.GetCore() != nullptr ? space.GetCore()->GetNumComponents() : 0;
    if (space.GetFamily() != CPDF_CST_Pattern) {
        RequireOperands(static_cast<size_t>(n));
        ReadComponents(n, fill);
        return;
    }
    RequireOperands(1);
    const GLOB_OperandStack& ops = m_Parse->m_Operands;
    const GLOB_Operand& top = ops.Get(ops.GetCount() - 1);
    if (top.GetKind() != GLOB_OperandName)
        m_Parse->RaiseError("pattern name required");
    const std::string& name = top.GetBytes();
    const GLOB_Object object = m_Parse->m_Resources.GetPattern(name);
    if (object.IsEmpty() || object.GetType() == GLOB_TypeNull)
        m_Parse->RaiseError("Pattern " + name + " does not exist in the resources dictionary");
    const CPDF_Pattern pattern(object);
    if (fill)
        gs.SetFillPattern(pattern);
    else
        gs.SetStrokePattern(pattern);
    if (pattern.IsColored())
        return;
    RequireOperands(static_cast<size_t>(n) + 1);
    CPDF_Color& color = m_Parse->m_ScratchColor;
    color.SetNumComponents(n);
    const size_t below = ops.GetCount() - 2;
    for (int32_t i = 0; i < n; ++i) {
        const GLOB_Operand& operand = ops.Get(below - static_cast<size_t>(i));
        if (!IsNumeric(operand))
            m_Parse->RaiseError("numeric operands required");
        color.SetComponent(n - 1 - i, NumberOf(operand));
    }
    m_Parse->StoreScratchColor(fill);
}

void iCPDF_CPTextStateBase::OnSetFillColorN() { SetColorN(true); }
void iCPDF_CPTextStateBase::OnSetStrokeColorN() { SetColorN(false); }

void iCPDF_CPTextStateBase::OnSetCharSpacing()
{
    m_Parse->m_GraphicsState.GetTextState().SetCharSpacing(TopNumber());
}
void iCPDF_CPTextStateBase::OnSetWordSpacing()
{
    m_Parse->m_GraphicsState.GetTextState().SetWordSpacing(TopNumber());
}
void iCPDF_CPTextStateBase::OnSetHorizontalScaling()
{
    m_Parse->m_GraphicsState.GetTextState().SetHorizontalScaling(TopNumber());
}
void iCPDF_CPTextStateBase::OnSetLeading() { m_Parse->m_GraphicsState.GetTextState().SetLeading(TopNumber()); }
void iCPDF_CPTextStateBase::OnSetTextRise() { m_Parse->m_GraphicsState.GetTextState().SetRise(TopNumber()); }
void iCPDF_CPTextStateBase::OnSetTextRenderMode()
{
    m_Parse->m_GraphicsState.GetTextState().SetRenderMode(TopInteger(7));
}

void iCPDF_CPTextStateBase::OnSetFont()
{
    RequireOperands(2);
    const GLOB_OperandStack& ops = m_Parse->m_Operands;
    const size_t n = ops.GetCount();
    const GLOB_Operand& name = ops.Get(n - 2);
    const GLOB_Operand& size = ops.Get(n - 1);
    if (name.GetKind() != GLOB_OperandName || !IsNumeric(size))
        m_Parse->RaiseError("name and number operands required");
    const GLOB_Object dict = m_Parse->m_Resources.GetFont(name.GetBytes());
    if (dict.IsEmpty() || dict.GetType() == GLOB_TypeNull)
        m_Parse->RaiseError("Font " + name.GetBytes() + " does not exist in the resources dictionary");
    CPDF_TextState& ts = m_Parse->m_GraphicsState.GetTextState();
    // One body per font dictionary for the whole parse.
    ts.SetFont(CPDF_Font(dict, m_Parse->m_FontCache.get(), m_Parse->m_FontContext.get()));
    ts.SetFontSize(NumberOf(size));
}

void iCPDF_CPTextStateBase::OnBeginMarkedContentWithProperties()
{
    RequireOperands(2);
    ++m_Parse->m_MarkedContentDepths.back();
}

void iCPDF_CPTextStateBase::OnBeginMarkedContent()
{
    RequireOperands(1);
    ++m_Parse->m_MarkedContentDepths.back();
}

void iCPDF_CPTextStateBase::OnMarkPointWithProperties() { RequireOperands(2); }
void iCPDF_CPTextStateBase::OnMarkPoint() { RequireOperands(1); }

void iCPDF_CPTextStateBase::OnEndMarkedContent()
{
    int32_t& depth = m_Parse->m_MarkedContentDepths.back();
    if (depth > 0)
        --depth;
    else
        GLIB_LogMessage(GLIB_LOG_WARNING, "EMC with no matching BDC or BMC operator", __FILE__, __LINE__);
}

void iCPDF_CPTextStateBase::OnPaintXObject() { RequireOperands(1); }

void iCPDF_CPTextStateBase::ReadNumbers(double* values, size_t n, const char* message) const
{
    RequireOperands(n);
    const GLOB_OperandStack& ops = m_Parse->m_Operands;
    const size_t base = ops.GetCount() - n;
    for (size_t i = 0; i < n; ++i) {
        if (!IsNumeric(ops.Get(base + i)))
            m_Parse->RaiseError(message);
        values[i] = NumberOf(ops.Get(base + i));
    }
}

void iCPDF_CPTextStateBase::Show(int32_t code)
{
    const GLOB_OperandStack& ops = m_Parse->m_Operands;
    if (code == 73) {
        RequireOperands(3);
        const size_t n = ops.GetCount();
        if (ops.Get(n - 1).GetKind() != GLOB_OperandString || !IsNumeric(ops.Get(n - 2)) ||
            !IsNumeric(ops.Get(n - 3)))
            m_Parse->RaiseError("1 string and 2 number operands required");
    } else {
        RequireOperands(1);
        const GLOB_Operand& top = ops.Get(ops.GetCount() - 1);
        if (code == 59) {
            if (top.GetKind() != GLOB_OperandArray)
                m_Parse->RaiseError("array operand required");
        } else if (top.GetKind() != GLOB_OperandString) {
            m_Parse->RaiseError("string operand required");
        }
    }
    m_Parse->m_TextString = CPDF_TextString(code, ops, m_Parse->m_GraphicsState);
}
