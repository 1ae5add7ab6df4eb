#pragma once
// CPDF_PSCalculatorStack: the operand stack of the type 4 calculator. A fixed
// record of 100 slots and two positions, owned by the caller (the type 4
// function keeps one next to its calculator) and never allocated on its own:
// the interpreter works on the slots directly, so that a run allocates
// nothing. Depth 0 is the top element.
//
// The stack holds booleans, integers and fixed values only. After a failed
// run its contents are undefined; callers Clear it before every run.

#include <cstdint>

#include "CPDF/function/CPDF_PSCode.h"

class CPDF_PSCalculator;

class CPDF_PSCalculatorStack {
public:
    static constexpr int32_t kCapacity = 100;

    CPDF_PSCalculatorStack() = default;

    void Clear() { m_Top = -1; }
    int32_t GetDepth() const { return m_Top + 1; }
    int32_t GetCount() const { return GetDepth(); }

    // 1128019 "Stack overflow" when 100 elements are held.
    void Push(const CPDF_PSCode& code);
    // 1128018 "Stack underflow" when empty.
    void Pop();
    const CPDF_PSCode& Top() const;
    // The element n below the top; 1128018 "Stack underflow" beyond the bottom
    // (a negative n included).
    const CPDF_PSCode& GetAt(int32_t n) const;
    const CPDF_PSCode& Peek(int32_t n) const { return GetAt(n); }
    // Replaces the element n below the top; 1128018 "Stack underflow" beyond
    // the bottom.
    void SetAt(int32_t n, const CPDF_PSCode& code);

    // The one operand of an operator: 1128018 "Stack Underflow" when empty.
    CPDF_PSCode& GetTop();
    CPDF_PSCode& GetOperand() { return GetTop(); }
    // The top (a) and the one under it (b): 1128018 "Stack Underflow" when
    // fewer than two.
    void GetTopTwo(CPDF_PSCode*& a, CPDF_PSCode*& b);
    void GetTwoOperands(CPDF_PSCode*& a, CPDF_PSCode*& b) { GetTopTwo(a, b); }

    // The element n below the top as a double; 1128021 "Expected numeric value
    // on stack" for a boolean, 1128018 "Stack underflow" beyond the bottom.
    double GetNumber(int32_t n) const;

    // Operand checks of the operators, each 1128021 with its own text.
    static void CheckNumeric(const CPDF_PSCode& a);
    static void CheckTwoNumerics(const CPDF_PSCode& a, const CPDF_PSCode& b);
    static void CheckInteger(const CPDF_PSCode& a);
    static void CheckTwoIntegers(const CPDF_PSCode& a, const CPDF_PSCode& b);
    static void CheckIntegersOrBooleans(const CPDF_PSCode& a, const CPDF_PSCode& b);

    // Every element, top first, to the log at INFO (CPDF_PSCode::Dump).
    void Dump() const;

private:
    friend class CPDF_PSCalculator;

    CPDF_PSCode m_Slots[kCapacity] = {};
    int32_t m_Top = -1;  // the slot of the top element; -1 when empty
};
