#pragma once
// Declaration and definition of the typed accessor pairs of the parameter
// groups, one line per key. The getter and setter of a key differ only in the
// key's text, its kind, and whether reading checks the entry and writing
// validates the group, so they are made by one macro per kind.

#include <cstdint>
#include <string>

#include "PPTL/PPTL_Types.h"

#define iPPTL_LEVEL_PAIR(Key)             \
    PPTL_ReportLevel Get##Key() const; \
    void Set##Key(PPTL_ReportLevel value) const;
#define iPPTL_BOOLEAN_PAIR(Key) \
    bool Get##Key() const;      \
    void Set##Key(bool value) const;
#define iPPTL_NUMBER_PAIR(Key) \
    double Get##Key() const;   \
    void Set##Key(double value) const;
#define iPPTL_INTEGER_PAIR(Key) \
    int32_t Get##Key() const;   \
    void Set##Key(int32_t value) const;
#define iPPTL_STRING_PAIR(Key)  \
    std::string Get##Key() const; \
    void Set##Key(const std::string& value) const;
#define iPPTL_ENUM_PAIR(Key, Enum)       \
    PPTL_Types::Enum Get##Key() const; \
    void Set##Key(PPTL_Types::Enum value) const;

// validate: true when the setter validates the group after storing.
#define iPPTL_DEFINE_LEVEL(Class, Key, validate)                                           \
    PPTL_ReportLevel Class::Get##Key() const { return ReadLevel(#Key); }                \
    void Class::Set##Key(PPTL_ReportLevel value) const                                  \
    {                                                                                    \
        WriteName(#Key, PPTL_Types::ReportLevelName(value));                             \
        if (validate)                                                                    \
            ValidateGroup();                                                             \
    }
// Checked reads: the entry must be present and of its kind.
#define iPPTL_DEFINE_BOOLEAN(Class, Key, validate)                                         \
    bool Class::Get##Key() const { return GetDict().GetRequiredBoolean(#Key); }          \
    void Class::Set##Key(bool value) const                                               \
    {                                                                                    \
        GetDict().PutBoolean(#Key, value);                                               \
        if (validate)                                                                    \
            ValidateGroup();                                                             \
    }
#define iPPTL_DEFINE_NUMBER(Class, Key, validate)                                          \
    double Class::Get##Key() const { return GetDict().GetRequiredNumber(#Key); }         \
    void Class::Set##Key(double value) const                                             \
    {                                                                                    \
        GetDict().PutReal(#Key, value);                                                  \
        if (validate)                                                                    \
            ValidateGroup();                                                             \
    }
#define iPPTL_DEFINE_INTEGER(Class, Key, validate)                                         \
    int32_t Class::Get##Key() const { return GetDict().GetRequiredInteger(#Key); }       \
    void Class::Set##Key(int32_t value) const                                            \
    {                                                                                    \
        GetDict().PutInteger(#Key, value);                                               \
        if (validate)                                                                    \
            ValidateGroup();                                                             \
    }
#define iPPTL_DEFINE_STRING(Class, Key, validate)                                          \
    std::string Class::Get##Key() const { return GetDict().GetRequiredString(#Key); }    \
    void Class::Set##Key(const std::string& value) const                                 \
    {                                                                                    \
        GetDict().PutText(#Key, value);                                                  \
        if (validate)                                                                    \
            ValidateGroup();                                                             \
    }
// An enumeration stored as a name; checked reads use GetRequiredName.
#define iPPTL_DEFINE_ENUM(Class, Key, Enum, checked, validate)                              \
    PPTL_Types::Enum Class::Get##Key() const                                             \
    {                                                                                    \
        return PPTL_Types::Enum##FromName(checked ? GetDict().GetRequiredName(#Key) : ReadName(#Key)); \
    }                                                                                    \
    void Class::Set##Key(PPTL_Types::Enum value) const                                   \
    {                                                                                    \
        WriteName(#Key, PPTL_Types::Enum##Name(value));                                  \
        if (validate)                                                                    \
            ValidateGroup();                                                             \
    }
// Unchecked reads: whatever the back end answers for the entry.
#define iPPTL_DEFINE_UNCHECKED_BOOLEAN(Class, Key)                                         \
    bool Class::Get##Key() const { return ReadBoolean(#Key); }                            \
    void Class::Set##Key(bool value) const { GetDict().PutBoolean(#Key, value); }
#define iPPTL_DEFINE_UNCHECKED_STRING(Class, Key)                                          \
    std::string Class::Get##Key() const { return ReadString(#Key); }                      \
    void Class::Set##Key(const std::string& value) const { GetDict().PutText(#Key, value); }
// Optional entries: false, 0 or "" when absent; the setter validates.
#define iPPTL_DEFINE_OPTIONAL_BOOLEAN(Class, Key)                                          \
    bool Class::Get##Key() const { return ReadOptionalBoolean(#Key); }                    \
    void Class::Set##Key(bool value) const                                               \
    {                                                                                    \
        GetDict().PutBoolean(#Key, value);                                               \
        ValidateGroup();                                                                 \
    }
