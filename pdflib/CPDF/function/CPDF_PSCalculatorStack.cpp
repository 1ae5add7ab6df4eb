#include "CPDF/function/CPDF_PSCalculatorStack.h"

#include "CPDF/CPDF_Exception.h"

namespace {

[[noreturn]] void Fail(int code, const char* text, int line)
{
    throw CPDF_Exception(code, text, "CPDF_PSCalculatorStack", line);
}

}  // namespace

void CPDF_PSCalculatorStack::Push(const CPDF_PSCode& code)
{
    if (m_Top + 1 >= kCapacity)
        Fail(1128019, "Stack overflow", __LINE__);
    m_Slots[++m_Top] = code;
}

void CPDF_PSCalculatorStack::Pop()
{
    if (m_Top < 0)
        Fail(1128018, "Stack underflow", __LINE__);
    --m_Top;
}

const CPDF_PSCode& CPDF_PSCalculatorStack::Top() const
{
    if (m_Top < 0)
        Fail(1128018, "Stack underflow", __LINE__);
    return m_Slots[m_Top];
}

const CPDF_PSCode& CPDF_PSCalculatorStack::GetAt(int32_t n) const
{
    if (n < 0 || n >= GetDepth())
        Fail(1128018, "Stack underflow", __LINE__);
    return m_Slots[m_Top - n];
}

void CPDF_PSCalculatorStack::SetAt(int32_t n, const CPDF_PSCode& code)
{
    if (n < 0 || n >= GetDepth())
        Fail(1128018, "Stack underflow", __LINE__);
    m_Slots[m_Top - n] = code;
}

CPDF_PSCode& CPDF_PSCalculatorStack::GetTop()
{
    if (m_Top < 0)
        Fail(1128018, "Stack Underflow", __LINE__);
    return m_Slots[m_Top];
}

void CPDF_PSCalculatorStack::GetTopTwo(CPDF_PSCode*& a, CPDF_PSCode*& b)
{
    if (m_Top < 1)
        Fail(1128018, "Stack Underflow", __LINE__);
    a = &m_Slots[m_Top];
    b = &m_Slots[m_Top - 1];
}

double CPDF_PSCalculatorStack::GetNumber(int32_t n) const
{
    const CPDF_PSCode& code = GetAt(n);
    if (!code.IsNumber())
        Fail(1128021, "Expected numeric value on stack", __LINE__);
    return code.GetNumber();
}

void CPDF_PSCalculatorStack::CheckNumeric(const CPDF_PSCode& a)
{
    if (!a.IsNumber())
        Fail(1128021, "Expected numeric", __LINE__);
}

void CPDF_PSCalculatorStack::CheckTwoNumerics(const CPDF_PSCode& a, const CPDF_PSCode& b)
{
    if (!a.IsNumber() || !b.IsNumber())
        Fail(1128021, "Expected two numerics", __LINE__);
}

void CPDF_PSCalculatorStack::CheckInteger(const CPDF_PSCode& a)
{
    if (a.kind != CPDF_PSC_Integer)
        Fail(1128021, "Expected integer", __LINE__);
}

void CPDF_PSCalculatorStack::CheckTwoIntegers(const CPDF_PSCode& a, const CPDF_PSCode& b)
{
    if (a.kind != CPDF_PSC_Integer || b.kind != CPDF_PSC_Integer)
        Fail(1128021, "Expected two integers", __LINE__);
}

void CPDF_PSCalculatorStack::CheckIntegersOrBooleans(const CPDF_PSCode& a, const CPDF_PSCode& b)
{
    const bool ints = a.kind == CPDF_PSC_Integer && b.kind == CPDF_PSC_Integer;
    const bool bools = a.kind == CPDF_PSC_Boolean && b.kind == CPDF_PSC_Boolean;
    if (!ints && !bools)
        Fail(1128021, "Expected integer or boolean value", __LINE__);
}

void CPDF_PSCalculatorStack::Dump() const
{
    for (int32_t i = m_Top; i >= 0; --i)
        m_Slots[i].Dump();
}
