#pragma once
// CPDE_RawOperator: one content operator with its operands, kept as it was
// read and written back unchanged.

#include <cstdint>
#include <iosfwd>

#include "GLOB/syntax/GLOB_OperandStack.h"

class GLOB_ObjectWriterBase;

class CPDE_RawOperator {
public:
    // No operator (-1) and a new empty operand stack.
    CPDE_RawOperator();
    // Shares the stack.
    CPDE_RawOperator(int32_t code, const GLOB_OperandStack& operands) : m_Code(code), m_Operands(operands) {}

    int32_t GetOperatorCode() const { return m_Code; }
    const GLOB_OperandStack& GetOperands() const { return m_Operands; }
    void SetOperatorCode(int32_t code) { m_Code = code; }
    void SetOperands(const GLOB_OperandStack& operands) { m_Operands = operands; }

    // The operands, " ", the operator name, a line feed.
    void Dump(std::ostream& out) const;
    // The operands bottom first, then the operator; an operator outside the
    // operator table writes only the operands.
    void Write(GLOB_ObjectWriterBase& writer) const;

private:
    int32_t m_Code = -1;
    GLOB_OperandStack m_Operands;
};

std::ostream& operator<<(std::ostream& out, const CPDE_RawOperator& op);
