#include "CPDF/content/CPDF_TextString.h"

#include <ostream>

#include "CPDF/content/CPDF_ContentOperators.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/content/iCPDF_PreciseReal.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/writer/GLOB_ObjectWriterBase.h"
#include "GRPH/GRPH_Path.h"

namespace {

constexpr int32_t kTj = 58;
constexpr int32_t kTJ = 59;
constexpr int32_t kQuote = 72;
constexpr int32_t kDoubleQuote = 73;

bool IsNumber(const GLOB_Operand& operand)
{
    return operand.GetKind() == GLOB_OperandInteger || operand.GetKind() == GLOB_OperandReal;
}

double NumberOf(const GLOB_Operand& operand)
{
    if (operand.GetKind() == GLOB_OperandInteger)
        return operand.GetInteger();
    if (operand.GetKind() == GLOB_OperandReal)
        return operand.GetReal();
    return 0.0;
}

double NumberOf(const GLOB_Object& object)
{
    if (object.GetType() == GLOB_TypeInteger)
        return object.GetImpl()->IntegerValue(object);
    if (object.GetType() == GLOB_TypeReal)
        return object.GetImpl()->RealValue(object);
    return 0.0;
}

std::string StringOf(const GLOB_Object& object)
{
    std::string bytes;
    object.GetImpl()->StringValue(bytes, object);
    return bytes;
}

// A spacing over the font size; 0 when the size is 0.
double OverSize(double spacing, double size) { return size != 0.0 ? spacing / size : 0.0; }

const GLOB_Operand& Top(const GLOB_OperandStack& operands) { return operands.Get(operands.GetCount() - 1); }

}  // namespace

CPDF_TextString::CPDF_TextString() : m_Operator(-1) {}

CPDF_TextString::CPDF_TextString(int32_t op, const GLOB_OperandStack& operands, const CPDF_GraphicsState& state)
    : m_Operator(op), m_Operands(operands), m_State(state)
{
}

CPDF_TextString::~CPDF_TextString() = default;

std::string CPDF_TextString::GetText() const
{
    const size_t n = m_Operands.GetCount();
    if ((m_Operator == kTj || m_Operator == kQuote) && n == 1 && Top(m_Operands).GetKind() == GLOB_OperandString)
        return Top(m_Operands).GetBytes();
    if (m_Operator == kDoubleQuote && n == 3 && Top(m_Operands).GetKind() == GLOB_OperandString)
        return Top(m_Operands).GetBytes();
    if (m_Operator == kTJ && n == 1 && Top(m_Operands).GetKind() == GLOB_OperandArray) {
        const GLOB_Object array = Top(m_Operands).GetObject();
        std::string text;
        const int32_t length = array.GetImpl()->ArrayLength(array);
        for (int32_t i = 0; i < length; ++i) {
            const GLOB_Object element = array.GetAt(i);
            if (element.GetType() == GLOB_TypeString)
                text += StringOf(element);
        }
        return text;
    }
    GLIB_OStringStream message;
    message << "Illegal text object " << CPDF_GetContentOperatorName(m_Operator) << ":\n";
    m_Operands.Print(message);
    throw CPDF_Exception(1128005, message.str().c_str(), __FILE__, __LINE__);
}

GRPH_Rect CPDF_TextString::GetBoundingBox(bool withCTM) const
{
    GRPH_Rect box;
    for (GlyphIterator it(*this); it.HasGlyph(); it.Next())
        box.Union(it.GetGlyphBoundingBox(withCTM));
    return box;
}

bool CPDF_TextString::ForEachGlyph(GRPH_Path& path, bool withCTM) const
{
    for (GlyphIterator it(*this); it.HasGlyph(); it.Next())
        if (!it.GetGlyphOutline(path, withCTM))
            return false;
    return true;
}

bool CPDF_TextString::IsFilled() const
{
    const int32_t mode = m_State.GetTextState().GetRenderMode();
    return mode == 0 || mode == 2 || mode == 4 || mode == 6;
}

bool CPDF_TextString::IsStroked() const
{
    const int32_t mode = m_State.GetTextState().GetRenderMode();
    return mode == 1 || mode == 2 || mode == 5 || mode == 6;
}

bool CPDF_TextString::IsClipping() const
{
    const int32_t mode = m_State.GetTextState().GetRenderMode();
    return mode >= 4 && mode <= 7;
}

bool CPDF_TextString::IsType3Font() const { return m_State.GetTextState().GetFont().GetFontType() == CPDF_FT_Type3; }

bool CPDF_TextString::HasGlyphOutlines() const
{
    const CPDF_Font& font = m_State.GetTextState().GetFont();
    return !font.IsEmpty() && font.GetCore()->HasFontProgram();
}

void CPDF_TextString::AdvanceTextState(CPDF_TextState& ts) const
{
    ts.ClearLineMove();  // shown: the next string's position follows from this one
    const double size = ts.GetFontSize();
    double tc = OverSize(ts.GetCharSpacing(), size);
    double tw = OverSize(ts.GetWordSpacing(), size);
    CPDF_FontCore* font = ts.GetFont().GetCore();
    const bool horizontal = font == nullptr || font->IsHorizontal();
    double dx = 0.0;
    double dy = 0.0;
    auto addString = [&](std::string_view bytes) {
        if (font == nullptr)
            return;
        const GRPH_Point advance = font->GetStringAdvance(std::string(bytes), tc, tw);
        dx += advance.x;
        dy += advance.y;
    };
    if (m_Operands.IsEmpty())
        return;
    switch (m_Operator) {
    case kTJ: {
        const GLOB_Object array = Top(m_Operands).GetObject();
        if (array.GetType() != GLOB_TypeArray)
            return;
        const int32_t length = array.GetImpl()->ArrayLength(array);
        for (int32_t i = 0; i < length; ++i) {
            const GLOB_Object element = array.GetAt(i);
            const GLOB_ObjectType type = element.GetType();
            if (type == GLOB_TypeString) {
                addString(StringOf(element));
            } else if (type == GLOB_TypeInteger || type == GLOB_TypeReal) {
                if (horizontal)
                    dx -= NumberOf(element) * 0.001;
                else
                    dy -= NumberOf(element) * 0.001;
            }
        }
        break;
    }
    case kDoubleQuote:
        if (m_Operands.GetCount() >= 3) {
            const size_t n = m_Operands.GetCount();
            ts.SetCharSpacing(NumberOf(m_Operands.Get(n - 2)));
            ts.SetWordSpacing(NumberOf(m_Operands.Get(n - 3)));
            tc = OverSize(ts.GetCharSpacing(), size);
            tw = OverSize(ts.GetWordSpacing(), size);
        }
        [[fallthrough]];
    case kQuote: {
        const GRPH_Matrix line =
            GRPH_Matrix::Multiply(GRPH_Matrix(1, 0, 0, 1, 0, -ts.GetLeading()), ts.GetLineMatrix());
        ts.SetLineMatrix(line);
        ts.SetTextMatrix(line);
        [[fallthrough]];
    }
    case kTj:
        if (Top(m_Operands).GetKind() == GLOB_OperandString)
            addString(Top(m_Operands).GetBytes());
        break;
    default: return;
    }
    const GRPH_Matrix space =
        GRPH_Matrix::Multiply(GRPH_Matrix(size * ts.GetHorizontalScaling() / 100.0, 0, 0, size, 0, ts.GetRise()),
                              ts.GetTextMatrix());
    space.TransformVector(dx, dy);
    GRPH_Matrix tm = ts.GetTextMatrix();
    tm.e += dx;
    tm.f += dy;
    ts.SetTextMatrix(tm);
}

void CPDF_TextString::Write(GLOB_ObjectWriterBase& writer) const
{
    const char* name = CPDF_GetContentOperatorName(m_Operator);
    switch (m_Operator) {
    case kTj:
    case kQuote:
        writer.WriteString(Top(m_Operands).GetBytes());
        writer.WriteOperator(name);
        return;
    case kTJ:
        iCPDF_WritePreciseArray(writer, Top(m_Operands).ToObject(&m_Operands.GetDoc()));
        writer.WriteOperator(name);
        return;
    case kDoubleQuote: {
        const size_t n = m_Operands.GetCount();
        iCPDF_WritePreciseReal(writer, NumberOf(m_Operands.Get(n - 3)));
        iCPDF_WritePreciseReal(writer, NumberOf(m_Operands.Get(n - 2)));
        writer.WriteString(Top(m_Operands).GetBytes());
        writer.WriteOperator(name);
        return;
    }
    default:
        GLIB_LogMessage(GLIB_LOG_FATAL, "Attempt to write invalid text string operator.", __FILE__, __LINE__);
    }
}

std::ostream& CPDF_PrintTextString(std::ostream& out, const CPDF_TextString& record)
{
    const int32_t op = record.GetOperator();
    const GLOB_OperandStack& operands = record.GetOperandsRef();
    out << "\n***** Text String *****\n"
        << "Text Show Operator   : " << CPDF_GetContentOperatorName(op) << "\n";
    if ((op == kTj || op == kQuote) && !operands.IsEmpty()) {
        out << "Text String Operand    : (" << Top(operands).GetBytes() << ")\n";
    } else if (op == kTJ && !operands.IsEmpty()) {
        out << "Text String Operands   : [";
        const GLOB_Object array = Top(operands).GetObject();
        const int32_t length = array.GetType() == GLOB_TypeArray ? array.GetImpl()->ArrayLength(array) : 0;
        for (int32_t i = 0; i < length; ++i) {
            const GLOB_Object element = array.GetAt(i);
            switch (element.GetType()) {
            case GLOB_TypeString: out << " (" << StringOf(element) << ")"; break;
            case GLOB_TypeInteger: out << " " << element.GetImpl()->IntegerValue(element); break;
            case GLOB_TypeReal: out << " " << element.GetImpl()->RealValue(element); break;
            default: out << " *** invalid operand ***"; break;
            }
        }
        out << "]\n";
    } else if (op == kDoubleQuote && operands.GetCount() >= 3) {
        const size_t n = operands.GetCount();
        out << "Text String Operands   : " << NumberOf(operands.Get(n - 3)) << " " << NumberOf(operands.Get(n - 2))
            << " (" << Top(operands).GetBytes() << ")\n";
    } else {
        out << " *** invalid text show operator ***";
    }
    return out;
}

void CPDF_TextString::DumpToLog() const
{
    GLIB_OStringStream text;
    CPDF_PrintTextString(text, *this);
    GLIB_LogMessage(GLIB_LOG_INFO, text.str().c_str(), __FILE__, __LINE__);
}

// ---- glyph iteration ----

CPDF_TextString::GlyphIterator::GlyphIterator() = default;

CPDF_TextString::GlyphIterator::GlyphIterator(const CPDF_TextString& record)
    : m_Operator(record.m_Operator), m_Operands(record.m_Operands)
{
    const CPDF_GraphicsState& gs = record.m_State;
    const CPDF_TextState& ts = gs.GetTextState();
    m_CTM = gs.GetCTM();
    m_Tm = ts.GetTextMatrix();
    m_Tlm = ts.GetLineMatrix();
    m_FontSize = ts.GetFontSize();
    m_M = GRPH_Matrix(m_FontSize * ts.GetHorizontalScaling() / 100.0, 0, 0, m_FontSize, 0, ts.GetRise());
    m_WordSpacing = OverSize(ts.GetWordSpacing(), m_FontSize);
    m_CharSpacing = OverSize(ts.GetCharSpacing(), m_FontSize);
    m_Font = ts.GetFont();
    m_HasOutlines = !m_Font.IsEmpty() && m_Font.GetCore()->HasFontProgram();
    if (m_Operands.IsEmpty() || m_Font.IsEmpty())
        return;
    switch (m_Operator) {
    case kTJ: {
        const GLOB_Object array = Top(m_Operands).GetObject();
        GLOB_OperandStack elements(m_Operands.GetDoc());
        if (array.GetType() == GLOB_TypeArray) {
            const int32_t length = array.GetImpl()->ArrayLength(array);
            for (int32_t i = 0; i < length; ++i) {
                const GLOB_Object element = array.GetAt(i);
                const GLOB_ObjectType type = element.GetType();
                if (type == GLOB_TypeString)
                    elements.PushString(StringOf(element));
                else if (type == GLOB_TypeInteger || type == GLOB_TypeReal)
                    elements.PushReal(NumberOf(element));
            }
        }
        m_Operands = elements;
        m_Depth = 0;
        m_TmBefore = m_Tm;
        double dx = 0.0;
        double dy = 0.0;
        LoadNextTJString(dx, dy);
        AddToOrigin(dx, dy);
        break;
    }
    case kDoubleQuote:
        if (m_Operands.GetCount() >= 3) {
            const size_t n = m_Operands.GetCount();
            m_WordSpacing = OverSize(NumberOf(m_Operands.Get(n - 3)), m_FontSize);
            m_CharSpacing = OverSize(NumberOf(m_Operands.Get(n - 2)), m_FontSize);
        }
        [[fallthrough]];
    case kQuote:
        m_Tlm = GRPH_Matrix::Multiply(GRPH_Matrix(1, 0, 0, 1, 0, -ts.GetLeading()), m_Tlm);
        m_Tm = m_Tlm;
        [[fallthrough]];
    case kTj:
        m_TmBefore = m_Tm;
        if (Top(m_Operands).GetKind() == GLOB_OperandString) {
            m_Font.GetCore()->DecodeString(Top(m_Operands).GetBytes(), m_Glyphs);
            m_Index = m_Glyphs.GetCount() > 0 ? 0 : -1;
        }
        break;
    default: break;
    }
    if (m_Index >= 0)
        ComputeDisplacement();
}

bool CPDF_TextString::GlyphIterator::LoadNextTJString(double& dx, double& dy)
{
    const bool horizontal = m_Font.GetCore()->IsHorizontal();
    while (m_Depth < m_Operands.GetCount()) {
        const GLOB_Operand& element = m_Operands.Get(m_Depth++);
        if (element.GetKind() == GLOB_OperandString) {
            m_Font.GetCore()->DecodeString(element.GetBytes(), m_Glyphs);
            if (m_Glyphs.GetCount() > 0) {
                m_Index = 0;
                return true;
            }
        } else if (IsNumber(element)) {
            m_Adjustments.push_back(NumberOf(element));
            const double n = NumberOf(element) * 0.001;
            double vx = horizontal ? n * m_M.a : 0.0;
            double vy = horizontal ? 0.0 : n * m_M.d;
            m_Tm.TransformVector(vx, vy);
            dx -= vx;
            dy -= vy;
        }
    }
    m_Index = -1;
    return false;
}

void CPDF_TextString::GlyphIterator::ComputeDisplacement()
{
    const GRPH_Point advance =
        m_Font.GetCore()->GetCharAdvance(m_Glyphs[static_cast<uint32_t>(m_Index)], m_CharSpacing, m_WordSpacing);
    m_DispX = advance.x * m_M.a;
    m_DispY = advance.y * m_M.d;
    m_Tm.TransformVector(m_DispX, m_DispY);
}

void CPDF_TextString::GlyphIterator::AddToOrigin(double dx, double dy)
{
    m_Tm.e += dx;
    m_Tm.f += dy;
}

bool CPDF_TextString::GlyphIterator::Next()
{
    if (m_Index < 0)
        return false;
    ++m_Index;
    if (static_cast<uint32_t>(m_Index) >= m_Glyphs.GetCount())
        m_Index = -1;
    double dx = m_DispX;
    double dy = m_DispY;
    m_TmBefore = m_Tm;
    m_TmBefore.e += dx;
    m_TmBefore.f += dy;
    m_Adjustments.clear();
    if (m_Index < 0 && m_Operator == kTJ)
        LoadNextTJString(dx, dy);
    AddToOrigin(dx, dy);
    if (m_Index >= 0) {
        ComputeDisplacement();
        return true;
    }
    m_DispX = m_DispY = 0.0;
    return false;
}

GRPH_Matrix CPDF_TextString::GlyphIterator::GetGlyphMatrix(bool withCTM) const
{
    const GRPH_Matrix m = GRPH_Matrix::Multiply(m_M, m_Tm);
    return withCTM ? GRPH_Matrix::Multiply(m, m_CTM) : m;
}

std::string CPDF_TextString::GlyphIterator::GetCodeBytes() const { return GetGlyph().code.ToString(); }

GRPH_Rect CPDF_TextString::GlyphIterator::GetGlyphBoundingBox(bool withCTM) const
{
    return m_Font.GetFontBBoxInSpace(GetGlyphMatrix(withCTM));
}

CPDF_GlyphPathID CPDF_TextString::GlyphIterator::GetGlyphPathID(bool withCTM) const
{
    if (!m_HasOutlines || m_Index < 0)
        return CPDF_GlyphPathID();
    return CPDF_GlyphPathID(m_Font.GetCore()->GetNameHash(), GetGlyph(), GetGlyphMatrix(withCTM));
}

void CPDF_TextString::GlyphIterator::GlyphToContent(const CPDF_GraphicsState& state, const GLOB_Object& resources,
                                                    const CPDF_TextState& textState, CPDF_ContentParser& parser,
                                                    std::shared_ptr<FONT_ResourceContext> context) const
{
    CPDF_GraphicsState placed(state);
    placed.GetTextState() = MakeTextState(state.GetTextState());
    m_Font.GlyphToContent(GetGlyph(), resources, placed, textState, parser, std::move(context));
}

bool CPDF_TextString::GlyphIterator::GetGlyphOutline(GRPH_Path& path, bool withCTM) const
{
    if (!m_HasOutlines)
        return false;
    m_Font.GetCore()->GetGlyphOutline(GetGlyph(), GetGlyphMatrix(withCTM), path);
    return true;
}

CPDF_TextState CPDF_TextString::GlyphIterator::MakeTextState(const CPDF_TextState& textState) const
{
    CPDF_TextState result(textState);
    result.SetTextMatrix(m_Tm);
    result.SetLineMatrix(m_Tlm);
    result.SetWordSpacing(m_FontSize * m_WordSpacing);
    result.SetCharSpacing(m_FontSize * m_CharSpacing);
    return result;
}

GRPH_Point CPDF_TextString::GlyphIterator::GetWordSpacingVector() const
{
    const double tw = m_FontSize * m_WordSpacing;
    if (m_Font.IsEmpty() || m_Font.GetCore()->IsHorizontal())
        return GRPH_Point{tw, 0.0};
    return GRPH_Point{0.0, tw};
}

GRPH_Point CPDF_TextString::GlyphIterator::GetCharSpacingVector() const
{
    const double tc = m_FontSize * m_CharSpacing;
    if (m_Font.IsEmpty() || m_Font.GetCore()->IsHorizontal())
        return GRPH_Point{tc, 0.0};
    return GRPH_Point{0.0, tc};
}
