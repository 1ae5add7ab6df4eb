#include "PPTL/iPPTL_SpecText.h"

#include <cstdio>

namespace {
std::string SpecNumber(double value, bool real)
{
    char text[64];
    if (real)
        std::snprintf(text, sizeof text, "%.1f", value);
    else
        std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}
}  // namespace

iPPTL_SpecText::iPPTL_SpecText(const std::string& typeName) : m_TypeName(typeName) {}

std::string iPPTL_SpecText::NameList(std::initializer_list<const char*> names)
{
    std::string out = "[";
    for (const char* name : names)
        out += std::string("/") + name;
    return out + "]";
}

iPPTL_SpecText& iPPTL_SpecText::Level(const char* key, bool required)
{
    return Raw(key, Required(required) + "/Types[/Name]/Values<</Name" + LevelNames() + ">>>>");
}

iPPTL_SpecText& iPPTL_SpecText::Typed(const char* key, const char* type, bool required)
{
    return Raw(key, Required(required) + "/Types[/" + type + "]>>");
}

iPPTL_SpecText& iPPTL_SpecText::Boolean(const char* key, bool required, const char* extra)
{
    return Raw(key, Required(required) + "/Types[/Boolean]" + extra + ">>");
}

iPPTL_SpecText& iPPTL_SpecText::String(const char* key, bool required)
{
    return Raw(key, Required(required) + "/Types[/String]>>");
}

iPPTL_SpecText& iPPTL_SpecText::Number(const char* key, double minimum, double maximum, bool required)
{
    return Raw(key, Required(required) + "/Types[/Real/Integer]/Values<</Real<</Minimum " + SpecNumber(minimum, true) +
                        "/Maximum " + SpecNumber(maximum, true) + ">>/Integer<</Minimum " +
                        SpecNumber(minimum, false) + "/Maximum " + SpecNumber(maximum, false) + ">>>>>>");
}

iPPTL_SpecText& iPPTL_SpecText::Integer(const char* key, int minimum, int maximum, bool required)
{
    return Raw(key, Required(required) + "/Types[/Integer]/Values<</Integer<</Minimum " + std::to_string(minimum) +
                        "/Maximum " + std::to_string(maximum) + ">>>>>>");
}

iPPTL_SpecText& iPPTL_SpecText::Names(const char* key, std::initializer_list<const char*> names, bool required,
                                      const char* extra)
{
    return Raw(key, Required(required) + "/Types[/Name]/Values<</Name" + NameList(names) + ">>" + extra + ">>");
}

iPPTL_SpecText& iPPTL_SpecText::Raw(const char* key, const std::string& elementSpec)
{
    m_Entries += std::string("/") + key + elementSpec;
    return *this;
}

iPPTL_SpecText& iPPTL_SpecText::Type(const char* name, const std::string& typeSpec)
{
    m_Types += std::string("/") + name + typeSpec;
    return *this;
}

std::string iPPTL_SpecText::Text() const
{
    return "<</" + m_TypeName + "<</Types[/Dict]/Values<</Dict<<" + m_Entries + ">>>>>>" + m_Types + ">>";
}
