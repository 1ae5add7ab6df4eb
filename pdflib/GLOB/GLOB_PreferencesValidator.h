#pragma once
// GLOB_PreferencesValidator: checks a preferences object (dictionaries, arrays,
// names, numbers, strings in PDF syntax) against a validation specification,
// itself a PDF dictionary, and collects every violation as a GLIB_Exception
// of the 1151 block whose parameters locate the fault (paths such as
// /Colorants[2]/Name).
//
// A specification maps type names to type specifications:
//   /Types [names]               built-in kinds or one type of the same specification
//   /Values << /Integer << /Minimum /Maximum >> /Real ... /Name [..] /String [..]
//              /Array /Dict /Stream << key-or-index (or /*) element specification >> >>
//   /ValueBasedRequirements << /Name [ << /Value v /Requires [paths] >> ] ... >>
// and an element specification adds a mandatory /Required boolean. Before its
// first use the specification is checked against a built-in specification of
// specifications; a faulty one records its faults (codes 1151037 to 1151042)
// and no value is checked. Violations never throw: Validate answers false and
// the errors stay readable until the next Validate.

#include <cstddef>
#include <string>
#include <vector>

#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Object.h"

class GLOB_PreferencesValidator {
public:
    // The empty validator (no specification): every validation fails.
    GLOB_PreferencesValidator() = default;
    explicit GLOB_PreferencesValidator(const GLOB_Object& specification);
    // Parses the text as one PDF object in the default in-memory document; a
    // parse failure throws out of the constructor.
    explicit GLOB_PreferencesValidator(const std::string& specificationText);
    explicit GLOB_PreferencesValidator(const char* specificationText);

    // Checks the value against the specification's type of that name; true
    // when nothing was recorded. Clears the previous errors first.
    bool Validate(const GLOB_Object& value, const std::string& typeName);

    size_t GetErrorCount() const { return m_Errors.size(); }
    // A copy of error n; n not below the count throws std::out_of_range.
    GLIB_Exception GetError(size_t n) const;

    const GLOB_Object& GetSpecification() const { return m_Specification; }

private:
    GLOB_Object m_Specification;
    bool m_SpecificationChecked = false;
    std::vector<GLIB_Exception> m_Errors;
};
