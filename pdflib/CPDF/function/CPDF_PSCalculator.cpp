#include "CPDF/function/CPDF_PSCalculator.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>

#include "CPDF/CPDF_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/syntax/GLOB_MemoryLexerInput.h"
#include "GLOB/GLOB_Object.h"
#include "GLOB/stream/GLOB_StreamData.h"

namespace {

[[noreturn]] [[gnu::noinline]] void Throw(int code, const char* text, int line)
{
    throw CPDF_Exception(code, text, "CPDF_PSCalculator", line);
}

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// Integer results keep their low 32 bits, as 32-bit two's complement hardware
// gives them, without signed overflow.
inline int32_t Wrap(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))); }

// Angles in degrees; reduced first so that large angles keep their precision.
inline double SinDegrees(double a) { return std::sin(std::fmod(a, 360.0) * kRadiansPerDegree); }
inline double CosDegrees(double a) { return std::cos(std::fmod(a, 360.0) * kRadiansPerDegree); }

// The angle of (den, num) in degrees, in [0, 360); 0 0 gives 0.
inline double AtanDegrees(double num, double den)
{
    if (num == 0.0 && den == 0.0)
        return 0.0;
    double r = std::atan2(num, den) * kDegreesPerRadian;
    if (r < 0.0)
        r += 360.0;
    if (r >= 360.0)
        r -= 360.0;
    return r;
}

// A real truncated toward zero into the integer range: values beyond it give
// the nearest end, NaN gives 0.
inline int32_t TruncateToInteger(double d)
{
    if (!(d == d))
        return 0;
    if (d >= 2147483647.0)
        return INT32_MAX;
    if (d <= -2147483648.0)
        return INT32_MIN;
    return static_cast<int32_t>(d);
}

// A shift left for a count of 0 or more, right (copying the sign bit) for a
// negative count; 32 places or more leave 0, or -1 for a negative value
// shifted right.
inline int32_t BitShift(int32_t value, int32_t count)
{
    if (count >= 32)
        return 0;
    if (count <= -32)
        return value < 0 ? -1 : 0;
    if (count >= 0)
        return static_cast<int32_t>(static_cast<uint32_t>(value) << count);
    return value >> -count;
}

// The top n elements of block turn by k places toward the top (0 < k < n).
// The displaced side goes through a buffer of min(k, n - k) elements: in the
// frame for up to six, allocated beyond that.
void Rotate(CPDF_PSCode* block, int32_t n, int32_t k)
{
    const int32_t saved = std::min(k, n - k);
    CPDF_PSCode local[6];
    std::unique_ptr<CPDF_PSCode[]> heap;
    CPDF_PSCode* buffer = local;
    if (saved > 6) {
        heap.reset(GLIB_NEW CPDF_PSCode[static_cast<std::size_t>(saved)]);
        buffer = heap.get();
    }
    const std::size_t size = sizeof(CPDF_PSCode);
    if (k <= n - k) {
        std::memcpy(buffer, block + (n - k), size * static_cast<std::size_t>(k));
        std::memmove(block + k, block, size * static_cast<std::size_t>(n - k));
        std::memcpy(block, buffer, size * static_cast<std::size_t>(k));
    } else {
        const int32_t m = n - k;
        std::memcpy(buffer, block, size * static_cast<std::size_t>(m));
        std::memmove(block, block + m, size * static_cast<std::size_t>(k));
        std::memcpy(block + k, buffer, size * static_cast<std::size_t>(m));
    }
}

void LogUnknownKind(std::size_t ip)
{
    GLIB_OStringStream text;
    text << "Code " << ip << ": unknown byte code ";
    GLIB_LogMessage(GLIB_LOG_INFO, text.str().c_str(), __FILE__, __LINE__);
}

}  // namespace

CPDF_PSCalculator::CPDF_PSCalculator() : m_Lexer(GLOB_MemoryLexerInput::MakeEmpty())
{
    // The operator-table views are built by the first calculator.
    (void)CPDF_PSCode::GetOpcodeName(0);
}

CPDF_PSCalculator::CPDF_PSCalculator(const GLOB_StreamData& program) : CPDF_PSCalculator() { Compile(program); }

CPDF_PSCalculator::~CPDF_PSCalculator() = default;

bool CPDF_PSCalculator::Compile(const GLOB_StreamData& program)
{
    m_Error = false;
    m_LastError.clear();
    m_ByteCode.clear();
    m_Lexer.SetStream(program);
    GLOB_Object outer;
    try {
        outer = Parse();
    } catch (const GLIB_Exception& e) {
        ReportError(e.GetNarrowMessage());
        if (e.GetCode() == 1151043)
            return false;
        throw;
    }
    if (m_Error)
        return false;
    CompileProcedure(outer);
    m_ParseStack.Clear();
    return !m_Error;
}

GLOB_Object CPDF_PSCalculator::Parse()
{
    m_ParseStack.Clear();
    // v counts byte-code elements: one per number, boolean and operator, two
    // per procedure (its length and its jump); "}", if, ifelse and comments
    // add none.
    int32_t v = 0;
    int32_t nesting = 0;
    for (;;) {
        const GLOB_StreamLexerToken token = m_Lexer.NextToken();
        if (token == GLOB_LexMoreData)
            continue;
        if (token == GLOB_LexEndOfData)
            break;
        const int32_t u = ++v;
        switch (token) {
            case GLOB_LexBoolean: m_ParseStack.PushBoolean(m_Lexer.GetBooleanValue()); break;
            case GLOB_LexInteger: m_ParseStack.PushInteger(m_Lexer.GetIntegerValue()); break;
            case GLOB_LexFixed: m_ParseStack.PushReal(m_Lexer.GetRealValue()); break;
            case GLOB_LexComment: v = u - 1; break;
            case GLOB_LexSymbol: {
                const std::string_view text = m_Lexer.GetTokenView();
                if (text == "{") {
                    if (++nesting > kMaxNesting) {
                        ReportError("Procedures nested too deeply");
                        return GLOB_Object();
                    }
                    // Right after a procedure this one is the else branch: the
                    // first procedure's length then also skips the jump pair
                    // of the second.
                    const std::size_t count = m_ParseStack.GetCount();
                    if (count > 1 && m_ParseStack.Get(count - 2).GetKind() == GLOB_OperandArray &&
                        m_ParseStack.Get(count - 1).GetKind() == GLOB_OperandInteger) {
                        const int32_t length = m_ParseStack.Get(count - 1).GetInteger();
                        m_ParseStack.Pop(1);
                        m_ParseStack.PushInteger(length + 2);
                    }
                    v = u + 1;
                    m_ParseStack.PushInteger(v);
                    m_ParseStack.PushMark();
                } else if (text == "}") {
                    v = u - 1;
                    if (nesting > 0)
                        --nesting;
                    try {
                        m_ParseStack.CloseArray(false);
                    } catch (const GLIB_Exception& e) {
                        ReportError("Procedure missing opening {; " + e.GetNarrowMessage());
                        if (e.GetCode() == 1151001)
                            return GLOB_Object();
                        throw;
                    }
                    const std::size_t count = m_ParseStack.GetCount();
                    if (count < 2 || m_ParseStack.Get(count - 2).GetKind() != GLOB_OperandInteger ||
                        m_ParseStack.Get(count - 2).GetInteger() < 0) {
                        ReportError("Internal stack corrupted: expected procedure length.");
                        return GLOB_Object();
                    }
                    const int32_t start = m_ParseStack.Get(count - 2).GetInteger();
                    const GLOB_Operand procedure = m_ParseStack.Get(count - 1);
                    m_ParseStack.Pop(2);
                    m_ParseStack.Push(procedure);
                    m_ParseStack.PushInteger(v - start);
                } else {
                    if (text == "if" || text == "ifelse")
                        v = u - 1;
                    m_ParseStack.PushName(text);
                }
                break;
            }
            case GLOB_LexName: ReportError("Unknown token type encountered"); return GLOB_Object();
            default: ReportError("Unexpected token: " + m_Lexer.GetTokenText()); return GLOB_Object();
        }
    }
    if (m_ParseStack.GetCount() == 2 && m_ParseStack.Get(0).GetKind() == GLOB_OperandArray &&
        m_ParseStack.Get(1).GetKind() == GLOB_OperandInteger)
        return m_ParseStack.Get(0).GetObject();
    ReportError("Procedure is missing surrounding braces, or has mismatched braces");
    return GLOB_Object();
}

bool CPDF_PSCalculator::CompileProcedure(const GLOB_Object& procedure)
{
    GLOB_Impl* impl = procedure.GetImpl();
    const int32_t n = impl->ArrayLength(procedure);
    int32_t i = 0;
    while (i < n) {
        const GLOB_Object element = procedure.GetAt(i);
        switch (element.GetType()) {
            case GLOB_TypeBoolean: m_ByteCode.push_back(CPDF_PSCode::MakeBoolean(impl->BooleanValue(element))); ++i; break;
            case GLOB_TypeInteger: m_ByteCode.push_back(CPDF_PSCode::MakeInteger(impl->IntegerValue(element))); ++i; break;
            case GLOB_TypeReal: m_ByteCode.push_back(CPDF_PSCode::MakeFixed(impl->RealValue(element))); ++i; break;
            case GLOB_TypeName: {
                const std::string name = element.GetNameValue();
                const int32_t op = CPDF_PSCode::FindOpcode(name.data(), name.size());
                if (op < 0) {
                    ReportError("Unknown token encountered: " + name);
                    return false;
                }
                switch (op) {
                    case CPDF_PSOp_if:
                    case CPDF_PSOp_ifelse:
                    case CPDF_PSOp_OpenBrace:
                    case CPDF_PSOp_CloseBrace:
                    case CPDF_PSOp_vaxo_jump:
                    case CPDF_PSOp_vaxo_jump_false:
                        ReportError("Internal error parsing (illegal token encountered): " + name);
                        return false;
                    case CPDF_PSOp_print:
                    case CPDF_PSOp_stop:
                        if (!m_DebugMode) {
                            ReportError("Operator allowed only in debug mode: " + name);
                            return false;
                        }
                        [[fallthrough]];
                    default: m_ByteCode.push_back(CPDF_PSCode::MakeOperator(op)); break;
                }
                ++i;
                break;
            }
            case GLOB_TypeArray: {
                // A procedure, followed by its length and then by if, or by a
                // second procedure, its length and ifelse.
                if (i == n - 1) {
                    ReportError("Procedure found without if/ifelse");
                    return false;
                }
                const GLOB_Object length = procedure.GetAt(i + 1);
                const int32_t first = length.GetType() == GLOB_TypeInteger ? impl->IntegerValue(length) : 0;
                m_ByteCode.push_back(CPDF_PSCode::MakeInteger(first));
                m_ByteCode.push_back(CPDF_PSCode::MakeOperator(CPDF_PSOp_vaxo_jump_false));
                if (!CompileProcedure(element))
                    return false;
                if (i + 1 == n - 1) {
                    ReportError("Procedure found without if/ifelse");
                    return false;
                }
                const GLOB_Object next = procedure.GetAt(i + 2);
                if (next.GetType() == GLOB_TypeName) {
                    const std::string name = next.GetNameValue();
                    if (name != "if") {
                        ReportError("Expected 'if', found:" + name);
                        return false;
                    }
                    i += 3;
                } else if (next.GetType() == GLOB_TypeArray) {
                    if (i + 2 >= n - 2) {
                        ReportError("Procedure pair found without ifelse");
                        return false;
                    }
                    const GLOB_Object secondLength = procedure.GetAt(i + 3);
                    if (secondLength.GetType() != GLOB_TypeInteger || impl->IntegerValue(secondLength) <= 0) {
                        GLIB_OStringStream text;
                        text << "Expected array count, found : ";
                        secondLength.Print(text);
                        ReportError(text.str());
                        return false;
                    }
                    m_ByteCode.push_back(CPDF_PSCode::MakeInteger(impl->IntegerValue(secondLength)));
                    m_ByteCode.push_back(CPDF_PSCode::MakeOperator(CPDF_PSOp_vaxo_jump));
                    const GLOB_Object keyword = procedure.GetAt(i + 4);
                    if (keyword.GetType() != GLOB_TypeName || keyword.GetNameValue() != "ifelse") {
                        GLIB_OStringStream text;
                        text << "Expected 'ifelse', found : ";
                        keyword.Print(text);
                        ReportError(text.str());
                        return false;
                    }
                    if (!CompileProcedure(next))
                        return false;
                    i += 5;
                } else {
                    GLIB_OStringStream text;
                    text << "Expected 'if' or procedure, found : ";
                    next.Print(text);
                    ReportError(text.str());
                    return false;
                }
                break;
            }
            default: ++i; break;  // the parser makes no other kind
        }
    }
    return true;
}

void CPDF_PSCalculator::ReportError(const std::string& text)
{
    GLIB_LogMessage(GLIB_LOG_ERROR, text.c_str(), __FILE__, __LINE__);
    m_ParseStack.Dump();
    m_Error = true;
    m_LastError = text;
}

bool CPDF_PSCalculator::IsEqual(const CPDF_PSCalculator& other) const
{
    if (m_ByteCode.size() != other.m_ByteCode.size())
        return false;
    for (std::size_t i = 0; i < m_ByteCode.size(); ++i) {
        const CPDF_PSCode& a = m_ByteCode[i];
        const CPDF_PSCode& b = other.m_ByteCode[i];
        if (a.kind != b.kind)
            return false;
        switch (a.kind) {
            case CPDF_PSC_Boolean:
                if (a.value.boolean != b.value.boolean)
                    return false;
                break;
            case CPDF_PSC_Integer:
            case CPDF_PSC_Operator:
                if (a.value.integer != b.value.integer)
                    return false;
                break;
            case CPDF_PSC_Fixed:
                if (!(std::fabs(a.value.fixed - b.value.fixed) <= 1.0 / 65535.0))
                    return false;
                break;
            default: break;
        }
    }
    return true;
}

void CPDF_PSCalculator::Dump() const
{
    for (const CPDF_PSCode& code : m_ByteCode)
        code.Dump();
}

// One loop over the byte code with one switch on the opcode. a is the top
// element and b the one under it; results replace their operands in place.
// The top position lives in a local and goes back into the stack at the end
// (and before print and stop); after a failure the stack keeps the position
// it had on entry, which is in range.
void CPDF_PSCalculator::Execute(CPDF_PSCalculatorStack& stack) const
{
    CPDF_PSCode* const slots = stack.m_Slots;
    constexpr int32_t capacity = CPDF_PSCalculatorStack::kCapacity;
    int32_t top = stack.m_Top;
    const CPDF_PSCode* const code = m_ByteCode.data();
    const std::size_t size = m_ByteCode.size();

#define VX_NEED_ONE() \
    if (top < 0)      \
    Throw(1128018, "Stack Underflow", __LINE__)
#define VX_NEED_TWO() \
    if (top < 1)      \
    Throw(1128018, "Stack Underflow", __LINE__)

    for (std::size_t ip = 0; ip < size; ++ip) {
        const CPDF_PSCode& element = code[ip];
        if (element.kind != CPDF_PSC_Operator) {
            if (element.kind >= CPDF_PSC_Boolean && element.kind <= CPDF_PSC_Fixed) {
                if (top + 1 >= capacity)
                    Throw(1128019, "Stack overflow", __LINE__);
                slots[++top] = element;
            } else {
                LogUnknownKind(ip);
            }
            continue;
        }
        switch (element.value.opcode) {
            case CPDF_PSOp_abs: {
                VX_NEED_ONE();
                CPDF_PSCode& a = slots[top];
                if (a.kind == CPDF_PSC_Integer) {
                    if (a.value.integer < 0)
                        a.value.integer = Wrap(-static_cast<int64_t>(a.value.integer));
                } else if (a.kind == CPDF_PSC_Fixed) {
                    if (a.value.fixed < 0.0)
                        a.value.fixed = -a.value.fixed;
                } else {
                    Throw(1128021, "Expected numeric", __LINE__);
                }
                break;
            }
            case CPDF_PSOp_add:
            case CPDF_PSOp_sub:
            case CPDF_PSOp_mul: {
                VX_NEED_TWO();
                const CPDF_PSCode& a = slots[top];
                CPDF_PSCode& b = slots[top - 1];
                const int32_t op = element.value.opcode;
                if (a.kind == CPDF_PSC_Integer && b.kind == CPDF_PSC_Integer) {
                    const int64_t x = b.value.integer, y = a.value.integer;
                    b.value.integer = Wrap(op == CPDF_PSOp_add ? x + y : (op == CPDF_PSOp_sub ? x - y : x * y));
                } else {
                    if (!a.IsNumber() || !b.IsNumber())
                        Throw(1128021, "Expected two numerics", __LINE__);
                    const double x = b.GetNumber(), y = a.GetNumber();
                    b = CPDF_PSCode::MakeFixed(op == CPDF_PSOp_add ? x + y : (op == CPDF_PSOp_sub ? x - y : x * y));
                }
                --top;
                break;
            }
            case CPDF_PSOp_atan:
            case CPDF_PSOp_div:
            case CPDF_PSOp_exp: {
                VX_NEED_TWO();
                const CPDF_PSCode& a = slots[top];
                CPDF_PSCode& b = slots[top - 1];
                if (!a.IsNumber() || !b.IsNumber())
                    Throw(1128021, "Expected two numerics", __LINE__);
                const double x = b.GetNumber(), y = a.GetNumber();
                double r;
                if (element.value.opcode == CPDF_PSOp_atan) {
                    r = AtanDegrees(x, y);
                } else if (element.value.opcode == CPDF_PSOp_div) {
                    if (y == 0.0)
                        Throw(1128023, "Division by 0", __LINE__);
                    r = x / y;
                } else {
                    if (x < 0.0 && y != std::floor(y))
                        Throw(1128023, "Fractional power of negative number", __LINE__);
                    // 0 to a negative power has no value.
                    if (x == 0.0 && y < 0.0)
                        Throw(1128023, "Division by 0", __LINE__);
                    r = std::pow(x, y);
                }
                b = CPDF_PSCode::MakeFixed(r);
                --top;
                break;
            }
            case CPDF_PSOp_bitshift:
            case CPDF_PSOp_idiv:
            case CPDF_PSOp_mod: {
                VX_NEED_TWO();
                const CPDF_PSCode& a = slots[top];
                CPDF_PSCode& b = slots[top - 1];
                if (a.kind != CPDF_PSC_Integer || b.kind != CPDF_PSC_Integer)
                    Throw(1128021, "Expected two integers", __LINE__);
                const int32_t x = b.value.integer, y = a.value.integer;
                if (element.value.opcode == CPDF_PSOp_bitshift) {
                    b.value.integer = BitShift(x, y);
                } else {
                    if (y == 0)
                        Throw(1128023, "Division by 0", __LINE__);
                    // The smallest integer by -1 wraps like the other integer
                    // results: quotient -2147483648, remainder 0.
                    if (element.value.opcode == CPDF_PSOp_idiv)
                        b.value.integer = y == -1 ? Wrap(-static_cast<int64_t>(x)) : x / y;
                    else
                        b.value.integer = y == -1 ? 0 : x % y;
                }
                --top;
                break;
            }
            case CPDF_PSOp_ceiling:
            case CPDF_PSOp_floor:
            case CPDF_PSOp_round:
            case CPDF_PSOp_truncate:
            case CPDF_PSOp_cvi:
            case CPDF_PSOp_cvr: {
                VX_NEED_ONE();
                CPDF_PSCode& a = slots[top];
                if (a.kind == CPDF_PSC_Integer) {
                    if (element.value.opcode == CPDF_PSOp_cvr)
                        a = CPDF_PSCode::MakeFixed(static_cast<double>(a.value.integer));
                    break;
                }
                if (a.kind != CPDF_PSC_Fixed)
                    Throw(1128021, "Expected numeric", __LINE__);
                const double x = a.value.fixed;
                switch (element.value.opcode) {
                    case CPDF_PSOp_ceiling: a.value.fixed = std::ceil(x); break;
                    case CPDF_PSOp_floor: a.value.fixed = std::floor(x); break;
                    case CPDF_PSOp_round: {
                        const double f = std::floor(x);
                        a.value.fixed = x - f >= 0.5 ? f + 1.0 : f;
                        break;
                    }
                    case CPDF_PSOp_truncate: a.value.fixed = std::trunc(x); break;
                    case CPDF_PSOp_cvi: a = CPDF_PSCode::MakeInteger(TruncateToInteger(x)); break;
                    default: break;  // cvr of a fixed value
                }
                break;
            }
            case CPDF_PSOp_cos:
            case CPDF_PSOp_sin:
            case CPDF_PSOp_ln:
            case CPDF_PSOp_log:
            case CPDF_PSOp_sqrt: {
                VX_NEED_ONE();
                CPDF_PSCode& a = slots[top];
                if (!a.IsNumber())
                    Throw(1128021, "Expected numeric", __LINE__);
                const double x = a.GetNumber();
                double r;
                switch (element.value.opcode) {
                    case CPDF_PSOp_cos: r = CosDegrees(x); break;
                    case CPDF_PSOp_sin: r = SinDegrees(x); break;
                    case CPDF_PSOp_sqrt:
                        if (x < 0.0)
                            Throw(1128023, "Fractional power of negative exponent", __LINE__);
                        r = std::sqrt(x);
                        break;
                    default:
                        if (x <= 0.0)
                            Throw(1128023, "Negative logarithm", __LINE__);
                        r = element.value.opcode == CPDF_PSOp_ln ? std::log(x) : std::log10(x);
                        break;
                }
                a = CPDF_PSCode::MakeFixed(r);
                break;
            }
            case CPDF_PSOp_neg: {
                VX_NEED_ONE();
                CPDF_PSCode& a = slots[top];
                if (a.kind == CPDF_PSC_Integer)
                    a.value.integer = Wrap(-static_cast<int64_t>(a.value.integer));
                else if (a.kind == CPDF_PSC_Fixed)
                    a.value.fixed = -a.value.fixed;
                else
                    Throw(1128021, "Expected numeric", __LINE__);
                break;
            }
            case CPDF_PSOp_xor:
            case CPDF_PSOp_and:
            case CPDF_PSOp_or: {
                VX_NEED_TWO();
                const CPDF_PSCode& a = slots[top];
                CPDF_PSCode& b = slots[top - 1];
                const int32_t op = element.value.opcode;
                if (a.kind == CPDF_PSC_Boolean && b.kind == CPDF_PSC_Boolean) {
                    const bool x = b.value.boolean != 0, y = a.value.boolean != 0;
                    b.value.boolean = (op == CPDF_PSOp_xor ? x != y : (op == CPDF_PSOp_and ? x && y : x || y)) ? 1 : 0;
                } else if (a.kind == CPDF_PSC_Integer && b.kind == CPDF_PSC_Integer) {
                    const int32_t x = b.value.integer, y = a.value.integer;
                    b.value.integer = op == CPDF_PSOp_xor ? x ^ y : (op == CPDF_PSOp_and ? x & y : x | y);
                } else {
                    Throw(1128021, "Expected integer or boolean value", __LINE__);
                }
                --top;
                break;
            }
            case CPDF_PSOp_not: {
                VX_NEED_ONE();
                CPDF_PSCode& a = slots[top];
                if (a.kind == CPDF_PSC_Boolean)
                    a.value.boolean = a.value.boolean ? 0 : 1;
                else if (a.kind == CPDF_PSC_Integer)
                    a.value.integer = ~a.value.integer;
                else
                    Throw(1128021, "Expected int or boolean.", __LINE__);
                break;
            }
            case CPDF_PSOp_eq:
            case CPDF_PSOp_ne: {
                VX_NEED_TWO();
                const CPDF_PSCode& a = slots[top];
                CPDF_PSCode& b = slots[top - 1];
                bool equal;
                if (a.kind == CPDF_PSC_Boolean || b.kind == CPDF_PSC_Boolean)
                    equal = a.kind == b.kind && (a.value.boolean != 0) == (b.value.boolean != 0);
                else if (a.kind == CPDF_PSC_Integer && b.kind == CPDF_PSC_Integer)
                    equal = a.value.integer == b.value.integer;
                else
                    equal = a.GetNumber() == b.GetNumber();
                b = CPDF_PSCode::MakeBoolean(element.value.opcode == CPDF_PSOp_eq ? equal : !equal);
                --top;
                break;
            }
            case CPDF_PSOp_ge:
            case CPDF_PSOp_gt:
            case CPDF_PSOp_le:
            case CPDF_PSOp_lt: {
                VX_NEED_TWO();
                const CPDF_PSCode& a = slots[top];
                CPDF_PSCode& b = slots[top - 1];
                int order;  // -1, 0, 1 for b below, equal to, above a; 2 unordered
                if (a.kind == CPDF_PSC_Integer && b.kind == CPDF_PSC_Integer) {
                    order = b.value.integer < a.value.integer ? -1 : (b.value.integer > a.value.integer ? 1 : 0);
                } else {
                    if (!a.IsNumber() || !b.IsNumber())
                        Throw(1128021, "Expected two numerics", __LINE__);
                    const double x = b.GetNumber(), y = a.GetNumber();
                    order = x < y ? -1 : (x > y ? 1 : (x == y ? 0 : 2));
                }
                bool result;
                switch (element.value.opcode) {
                    case CPDF_PSOp_ge: result = order == 0 || order == 1; break;
                    case CPDF_PSOp_gt: result = order == 1; break;
                    case CPDF_PSOp_le: result = order == 0 || order == -1; break;
                    default: result = order == -1; break;
                }
                b = CPDF_PSCode::MakeBoolean(result);
                --top;
                break;
            }
            case CPDF_PSOp_copy: {
                VX_NEED_ONE();
                if (slots[top].kind != CPDF_PSC_Integer)
                    Throw(1128021, "Expected integer", __LINE__);
                const int32_t n = slots[top].value.integer;
                if (n > top)
                    Throw(1128018, "Stack underflow", __LINE__);
                --top;
                if (n > 0) {
                    if (top + n >= capacity)
                        Throw(1128019, "Stack overflow", __LINE__);
                    std::memcpy(slots + top + 1, slots + top + 1 - n, sizeof(CPDF_PSCode) * static_cast<std::size_t>(n));
                    top += n;
                }
                break;
            }
            case CPDF_PSOp_dup:
                VX_NEED_ONE();
                if (top + 1 >= capacity)
                    Throw(1128019, "Stack overflow", __LINE__);
                slots[top + 1] = slots[top];
                ++top;
                break;
            case CPDF_PSOp_exch: {
                VX_NEED_TWO();
                const CPDF_PSCode t = slots[top];
                slots[top] = slots[top - 1];
                slots[top - 1] = t;
                break;
            }
            case CPDF_PSOp_index: {
                VX_NEED_ONE();
                if (slots[top].kind != CPDF_PSC_Integer)
                    Throw(1128021, "Expected integer", __LINE__);
                const int32_t n = slots[top].value.integer;
                // A negative count counts as a missing operand.
                if (n < 0 || n >= top)
                    Throw(1128018, "Stack underflow", __LINE__);
                slots[top] = slots[top - 1 - n];
                break;
            }
            case CPDF_PSOp_pop:
                if (top < 0)
                    Throw(1128018, "Stack underflow", __LINE__);
                --top;
                break;
            case CPDF_PSOp_roll: {
                VX_NEED_TWO();
                const CPDF_PSCode& a = slots[top];
                const CPDF_PSCode& b = slots[top - 1];
                if (a.kind != CPDF_PSC_Integer || b.kind != CPDF_PSC_Integer)
                    Throw(1128021, "Expected two integers", __LINE__);
                const int32_t n = b.value.integer;
                const int32_t j = a.value.integer;
                // A negative count counts as a missing operand.
                if (n < 0 || n > top - 1)
                    Throw(1128018, "Stack undeflow", __LINE__);
                top -= 2;
                if (n == 0)
                    break;
                const int32_t k = static_cast<int32_t>(((static_cast<int64_t>(j) % n) + n) % n);
                if (k != 0)
                    Rotate(slots + top + 1 - n, n, k);
                break;
            }
            case CPDF_PSOp_if:
            case CPDF_PSOp_ifelse:
            case CPDF_PSOp_OpenBrace:
            case CPDF_PSOp_CloseBrace: break;
            case CPDF_PSOp_vaxo_jump: {
                if (top < 0)
                    Throw(1128018, "Stack underflow", __LINE__);
                const int32_t offset = slots[top].kind == CPDF_PSC_Integer ? slots[top].value.integer : 0;
                --top;
                if (offset > 0)
                    ip += static_cast<std::size_t>(offset);
                break;
            }
            case CPDF_PSOp_vaxo_jump_false: {
                if (top < 1)
                    Throw(1128018, "Stack underflow", __LINE__);
                const CPDF_PSCode& condition = slots[top - 1];
                if (condition.kind != CPDF_PSC_Boolean)
                    Throw(1128021, "Expected boolean", __LINE__);
                const int32_t offset = slots[top].kind == CPDF_PSC_Integer ? slots[top].value.integer : 0;
                const bool taken = condition.value.boolean != 0;
                top -= 2;
                if (!taken && offset > 0)
                    ip += static_cast<std::size_t>(offset);
                break;
            }
            case CPDF_PSOp_print:
                stack.m_Top = top;
                stack.Dump();
                break;
            case CPDF_PSOp_stop:
                stack.m_Top = top;
                stack.Dump();
                Throw(1128020, "Abnormal halt", __LINE__);
            default:
                GLIB_LogMessage(GLIB_LOG_ERROR, "PSCalculator: Unknown bytecode encountered", __FILE__, __LINE__);
                break;
        }
    }
#undef VX_NEED_ONE
#undef VX_NEED_TWO
    stack.m_Top = top;
}
