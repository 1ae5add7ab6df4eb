#pragma once
// The parts that every parameter-group class shares, given by the class
// itself (Derived): its static state (Derived::Statics), its type name
// (Derived::TypeName) and its schema (Derived::GetSpecification, which
// a composite group defines itself).

#include <string>

#include "GLOB/GLOB_Doc.h"
#include "PPTL/PPTL_ParamGroup.h"
#include "PPTL/iPPTL_GroupStatics.h"

template <class Derived>
class iPPTL_GroupBase : public PPTL_ParamGroup {
public:
    // A handle on the group's parsed schema.
    static GLOB_Object GetSpecification() { return Derived::Statics().ParsedSpecification(); }
    // A copy of the group's defaults text.
    static std::string GetDefaultsText() { return Derived::Statics().DefaultsText(); }

    // Validates the dictionary against the group's type; throws the first error.
    void ValidateGroup() const
    {
        ValidateWith(Derived::Statics().Validator([] { return Derived::GetSpecification(); }), Derived::TypeName());
    }

protected:
    iPPTL_GroupBase(const GLOB_Object& dict, bool validate) : PPTL_ParamGroup(dict)
    {
        if (validate)
            ValidateGroup();
    }
    // A new dictionary in the document, parsed from the defaults text.
    explicit iPPTL_GroupBase(const GLOB_Doc& doc)
        : PPTL_ParamGroup(doc.ParseObject(Derived::GetDefaultsText().c_str(), iPPTL_kParseAll))
    {
    }
};
