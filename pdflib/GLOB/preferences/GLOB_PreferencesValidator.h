#pragma once
// GLOB_PreferencesValidator: checks a preferences object (dictionaries, arrays,
// names, numbers, strings in PDF object syntax) against a validation
// schema, itself a PDF dictionary of named type schemas.
//
// Violations never throw: each one is collected as a GLIB_Exception of the
// 1151 block whose parameters locate the fault by a preference path such as
// /Colorants[2]/Name, and Validate answers false. Before its first use a
// schema is checked against the library's built-in schema of
// schemas; a schema that fails that check validates nothing
// and reports its own faults (codes 1151037 to 1151042 for the faults that
// values report as 1151024 to 1151029).
//
// Hostile input is bounded: a chain of user-defined types that names itself
// is followed once, and values nested deeper than kMaxDepth (reference cycles
// of a document) are reported instead of walked.

#include <cstddef>
#include <string>
#include <vector>

#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Object.h"

class GLOB_PreferencesValidator {
public:
    // Containers nested deeper than this are reported as invalid values.
    static constexpr int kMaxDepth = 1100;

    // The empty validator: no schema; every value fails the check.
    GLOB_PreferencesValidator() = default;
    // Keeps a copy of the handle of a parsed schema.
    explicit GLOB_PreferencesValidator(const GLOB_Object& specification);
    // Parses the schema text as one PDF object into the default memory
    // document; text that does not parse throws that parse's exception.
    explicit GLOB_PreferencesValidator(const std::string& specificationText);
    explicit GLOB_PreferencesValidator(const char* specificationText);

    // Checks the value against the schema's type of that name; true
    // when no error was recorded. The error list is cleared first.
    bool Validate(const GLOB_Object& value, const std::string& typeName);

    size_t GetErrorCount() const { return m_Errors.size(); }
    // A copy of error n; n not below the count throws std::out_of_range.
    GLIB_Exception GetError(size_t n) const;

    const GLOB_Object& GetSpecification() const { return m_Specification; }
    bool IsSpecificationChecked() const { return m_SpecificationChecked; }

private:
    GLOB_Object m_Specification;
    bool m_SpecificationChecked = false;
    std::vector<GLIB_Exception> m_Errors;
};
