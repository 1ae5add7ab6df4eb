#include "GLOB/syntax/GLOB_OperandStack.h"

#include <utility>

#include "GLOB/GLOB_ObjectFactory.h"

namespace {
GLOB_ObjectFactory s_Factory;
}  // namespace

GLOB_OperandStack::GLOB_OperandStack() : TMPL_RefCountPrivateBase(std::in_place) {}

GLOB_OperandStack::GLOB_OperandStack(const GLOB_Doc& doc) : TMPL_RefCountPrivateBase(std::in_place, doc) {}

void GLOB_OperandStack::Append(const GLOB_OperandStack& other)
{
    // Keep the other's operands alive while this core may be replaced.
    const GLOB_OperandStack source(other);
    GetMutableCore().AppendAll(source.GetCore());
}

void GLOB_OperandStack::Clear()
{
    if (GetShareCount() == 1) {
        GetMutableCore().Clear();
        return;
    }
    *this = GLOB_OperandStack(GetCore().GetDoc());
}

bool GLOB_OperandStack::IsEqual(const GLOB_OperandStack& other) const
{
    const iGLOB_OperandStackCore& mine = GetCore();
    const iGLOB_OperandStackCore& theirs = other.GetCore();
    if (mine.Count() != theirs.Count())
        return false;
    for (size_t i = mine.Count(); i > 0; --i) {
        if (!mine.At(i - 1).IsEqual(theirs.At(i - 1)))
            return false;
    }
    return true;
}
