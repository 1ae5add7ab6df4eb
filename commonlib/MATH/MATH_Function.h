#pragma once
// The counted handle of a MATH_FunctionCore: copies share the core, and the last
// one deletes it.

#include "MATH/MATH_FunctionCore.h"
#include "TMPL/TMPL_ReferenceCountPointer.h"

class MATH_Function {
public:
    using CorePointer = TMPL_ReferenceCountPointer<MATH_FunctionCore>;

    // A null handle.
    MATH_Function() = default;
    // Takes ownership of the core (null gives a null handle).
    explicit MATH_Function(MATH_FunctionCore* core);
    MATH_Function(const MATH_Function&) = default;
    MATH_Function& operator=(const MATH_Function&) = default;
    virtual ~MATH_Function();

    // A counted pointer sharing the core; null for a null handle.
    CorePointer GetCore() const { return m_Core; }
    // Releases the current core and takes ownership of the new one.
    void SetCore(MATH_FunctionCore* core);

private:
    CorePointer m_Core;
};
