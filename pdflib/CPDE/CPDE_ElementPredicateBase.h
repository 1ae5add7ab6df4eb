#pragma once
// CPDE_ElementPredicateBase: the question an element parser asks before it
// flattens nested content. ShouldFlatten receives the element the parser
// would otherwise emit (a form XObject element, a text string shown in a
// Type 3 font, or a path or text string filled with a tiling pattern) and
// answers whether to read the nested content in its place. The parser keeps
// a clone of the predicate it is given.

class CPDE_Element;

class CPDE_ElementPredicateBase {
public:
    CPDE_ElementPredicateBase() = default;
    CPDE_ElementPredicateBase(const CPDE_ElementPredicateBase&) = default;
    CPDE_ElementPredicateBase& operator=(const CPDE_ElementPredicateBase&) = default;
    virtual ~CPDE_ElementPredicateBase();

    virtual bool ShouldFlatten(const CPDE_Element& element) = 0;
    // A new heap copy; the caller owns it.
    virtual CPDE_ElementPredicateBase* Clone() const = 0;
};
