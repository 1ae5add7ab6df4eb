#pragma once
// PPTL_ParamGroup: the base of every parameter-group view of a preflight
// profile. A view is a handle on one dictionary and nothing more: copying a
// view copies the handle, so two views edit the same dictionary. Values that
// setters make are direct objects in the dictionary's own document.
//
// Each group class adds its static schema (the validation rules of
// its type and of the auxiliary types it uses), its defaults text, a
// ValidateGroup that throws the first violation, and typed accessors.

#include <cstdint>
#include <string>

#include "GLOB/GLOB_Object.h"
#include "PPTL/PPTL_Types.h"

class GLOB_PreferencesValidator;

class PPTL_ParamGroup {
public:
    const GLOB_Object& GetDict() const { return m_Dict; }

protected:
    PPTL_ParamGroup() = default;
    explicit PPTL_ParamGroup(const GLOB_Object& dict) : m_Dict(dict) {}

    // Validates the dictionary against the type; throws a copy of the first
    // error.
    void ValidateWith(GLOB_PreferencesValidator& validator, const std::string& typeName) const;

    // The entry's name text without a presence or type check; an absent
    // entry or one of another kind reads as the empty name.
    std::string ReadName(const std::string& key) const;
    // The entry of that kind: 1151008 when absent, 1151007 when of another kind.
    GLOB_Object RequiredEntry(const std::string& key, GLOB_ObjectType type) const;
    PPTL_ReportLevel ReadLevel(const std::string& key) const
    {
        return PPTL_Types::ReportLevelFromName(ReadName(key));
    }
    bool ReadBoolean(const std::string& key) const;
    std::string ReadString(const std::string& key) const;
    // False, 0 or "" when the entry is absent; else its value unchecked.
    bool ReadOptionalBoolean(const std::string& key) const;
    int32_t ReadOptionalInteger(const std::string& key) const;
    std::string ReadOptionalString(const std::string& key) const;
    // Stores a direct name, real or object made in (or copied deep into) the
    // dictionary's document.
    void WriteName(const std::string& key, const std::string& name) const;
    void WriteReal(const std::string& key, double value) const;
    void WriteObject(const std::string& key, const GLOB_Object& value) const;

private:
    GLOB_Object m_Dict;
};
