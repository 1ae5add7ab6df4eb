#pragma once
// The lazily built, process-long state of one parameter-group class: its
// schema text and parsed schema (in the default in-memory
// document), its defaults text and its validator. Each group's source keeps
// one of these in a function-local static, built at first use and destroyed
// at exit after everything built later.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "GLOB/GLOB_Object.h"
#include "GLOB/preferences/GLOB_PreferencesValidator.h"

class iPPTL_GroupStatics {
public:
    // specificationText makes the text at first need; parseOptions are the
    // indirect flags used to parse it; defaultsText may be null.
    iPPTL_GroupStatics(std::function<std::string()> specificationText, uint32_t parseOptions,
                       const char* defaultsText);

    // The group's own parsed schema, parsed once.
    const GLOB_Object& ParsedSpecification();
    std::string DefaultsText() const { return m_DefaultsText; }
    // The validator, built from the given schema at the first call.
    GLOB_PreferencesValidator& Validator(const std::function<GLOB_Object()>& specification);

private:
    std::function<std::string()> m_MakeText;
    uint32_t m_ParseOptions;
    std::string m_DefaultsText;
    std::string m_SpecificationText;
    GLOB_Object m_Specification;
    std::unique_ptr<GLOB_PreferencesValidator> m_Validator;
};

// Parse options of the group texts: every dictionary and array indirect.
constexpr uint32_t iPPTL_kParseAll = 51;
// Dictionaries and their nested dictionaries indirect, arrays direct.
constexpr uint32_t iPPTL_kParseDicts = 3;

// Copies every entry of one dictionary into another, replacing existing keys;
// a value from another document is copied deep first.
void PPTL_MergeDictionary(const GLOB_Object& from, const GLOB_Object& into);
// The same, each value first copied into the target's document.
void PPTL_MergeDictionaryCopying(const GLOB_Object& from, const GLOB_Object& into);
