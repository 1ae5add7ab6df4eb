#pragma once
// GLOB_OperandStack: the copy-on-write stack of operands that the parsers fill
// and the writers write. Copies of a handle share one core; every change first
// gives the changing handle a core of its own. Position 0 is the bottom.

#include <cstdint>
#include <iosfwd>
#include <string_view>

#include "GLOB/syntax/iGLOB_OperandStackCore.h"
#include "TMPL/TMPL_RefCountPrivateBase.h"

class GLOB_OperandStack : public TMPL_RefCountPrivateBase<iGLOB_OperandStackCore> {
public:
    // An empty stack making its objects in the default in-memory document.
    GLOB_OperandStack();
    // An empty stack making its objects in the given document.
    explicit GLOB_OperandStack(const GLOB_Doc& doc);

    void Push(const GLOB_Operand& operand) { GetMutableCore().Push(operand); }
    void PushNull() { GetMutableCore().PushNull(); }
    void PushBoolean(bool value) { GetMutableCore().PushBoolean(value); }
    void PushInteger(int32_t value) { GetMutableCore().PushInteger(value); }
    void PushReal(double value) { GetMutableCore().PushReal(value); }
    void PushName(std::string_view name) { GetMutableCore().PushName(name); }
    void PushString(std::string_view bytes) { GetMutableCore().PushString(bytes); }
    void PushMark() { GetMutableCore().PushMark(); }
    void Append(const GLOB_OperandStack& other);
    // Closing brackets: the operands above the topmost Mark become one array
    // (dictionary) object; code 1151001 without a Mark, 1151002 for an odd
    // count or a key that is not a name.
    void CloseArray(bool indirect) { GetMutableCore().CloseArray(indirect); }
    void CloseDict(bool indirect) { GetMutableCore().CloseDict(indirect); }

    // Destroys the top count operands; the caller never pops more than the
    // stack holds.
    void Pop(size_t count) { GetMutableCore().Pop(count); }
    // Empties the stack in place; a shared core is left to its other holders
    // and this handle gets a new empty one on the same document.
    void Clear();

    bool IsEqual(const GLOB_OperandStack& other) const;

    size_t GetCount() const { return GetCore().Count(); }
    bool IsEmpty() const { return GetCore().Count() == 0; }
    const GLOB_Operand& Get(size_t position) const { return GetCore().At(position); }
    const GLOB_Operand& operator[](size_t position) const { return GetCore().At(position); }
    size_t CountAboveMark() const { return GetCore().CountAboveMark(); }
    const GLOB_Doc& GetDoc() const { return GetCore().GetDoc(); }

    // One line per operand, top first, numbered from 0 at the top.
    void Print(std::ostream& out) const { GetCore().Print(out); }
    void Dump() const { GetCore().Dump(); }
};
