#pragma once
// The shared body of GLOB_OperandStack: the operands, bottom first, and the
// document in which closed arrays and dictionaries are made.

#include <cstdint>
#include <iosfwd>
#include <string_view>

#include "GLOB/GLOB_Doc.h"
#include "GLOB/syntax/GLOB_Operand.h"
#include "TMPL/TMPL_Stack.h"

class iGLOB_OperandStackCore {
public:
    iGLOB_OperandStackCore();
    explicit iGLOB_OperandStackCore(const GLOB_Doc& doc);
    iGLOB_OperandStackCore(const iGLOB_OperandStackCore& other);
    iGLOB_OperandStackCore& operator=(const iGLOB_OperandStackCore&) = delete;
    ~iGLOB_OperandStackCore();

    void Push(const GLOB_Operand& operand) { m_Operands.Push(operand); }
    void PushNull();
    void PushBoolean(bool value);
    void PushInteger(int32_t value);
    void PushReal(double value);
    void PushName(std::string_view name);
    void PushString(std::string_view bytes);
    void PushMark();

    void AppendAll(const iGLOB_OperandStackCore& other);
    void Assign(const iGLOB_OperandStackCore& other);
    void Clear() { m_Operands.Clear(); }
    void Pop(size_t count);

    // Operands above the topmost Mark; all of them when there is none.
    size_t CountAboveMark() const;
    void CloseArray(bool indirect);
    void CloseDict(bool indirect);

    void Print(std::ostream& out) const;
    void Dump() const;

    size_t Count() const { return m_Operands.Size(); }
    const GLOB_Operand& At(size_t index) const { return m_Operands[index]; }
    size_t Capacity() const { return m_Operands.Capacity(); }
    const GLOB_Doc& GetDoc() const { return m_Doc; }
    int32_t GetGrowthStep() const { return m_GrowthStep; }

private:
    // A Null operand on top, for the caller to set.
    GLOB_Operand& PushSlot();

    int32_t m_GrowthStep;
    TMPL_Stack<GLOB_Operand> m_Operands;
    GLOB_Doc m_Doc;
};
