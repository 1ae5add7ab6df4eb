#pragma once
// Writes the validation schema text of a parameter group: one
// dictionary type whose keys are listed in order, each with its required
// flag, its types and its allowed values, followed by any auxiliary types.
//
//   iPPTL_SpecText("TextLineArtParamsType").Level("ReportSmallText").Number("SmallTextLimit", 0, 1000) ...

#include <initializer_list>
#include <string>

class iPPTL_SpecText {
public:
    explicit iPPTL_SpecText(const std::string& typeName);

    // A report level spelt out: a name among /Ignore /Notify /Warning /Error.
    iPPTL_SpecText& Level(const char* key, bool required = true);
    // A key of a user-defined type (ReportAction and the like).
    iPPTL_SpecText& Typed(const char* key, const char* type, bool required = true);
    iPPTL_SpecText& Boolean(const char* key, bool required = true, const char* extra = "");
    iPPTL_SpecText& String(const char* key, bool required = true);
    // A real or an integer, the range holding for both.
    iPPTL_SpecText& Number(const char* key, double minimum, double maximum, bool required = true);
    iPPTL_SpecText& Integer(const char* key, int minimum, int maximum, bool required = true);
    // A name among the given ones; extra adds further entries (value-based requirements).
    iPPTL_SpecText& Names(const char* key, std::initializer_list<const char*> names, bool required = true,
                          const char* extra = "");
    // Any element schema written out.
    iPPTL_SpecText& Raw(const char* key, const std::string& elementSpec);
    // An auxiliary type after the group's own.
    iPPTL_SpecText& Type(const char* name, const std::string& typeSpec);

    std::string Text() const;

    static std::string NameList(std::initializer_list<const char*> names);
    static const char* LevelNames() { return "[/Ignore/Notify/Warning/Error]"; }

private:
    static std::string Required(bool required) { return required ? "<</Required true" : "<</Required false"; }

    std::string m_TypeName;
    std::string m_Entries;
    std::string m_Types;
};
