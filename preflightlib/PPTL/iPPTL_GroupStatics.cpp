#include "PPTL/iPPTL_GroupStatics.h"

#include <vector>

#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_ObjectFactory.h"

iPPTL_GroupStatics::iPPTL_GroupStatics(std::function<std::string()> specificationText, uint32_t parseOptions,
                                       const char* defaultsText)
    : m_MakeText(std::move(specificationText)), m_ParseOptions(parseOptions), m_DefaultsText(defaultsText ? defaultsText : "")
{
}

const GLOB_Object& iPPTL_GroupStatics::ParsedSpecification()
{
    if (m_Specification.IsEmpty()) {
        m_SpecificationText = m_MakeText();
        m_Specification = GLOB_GetDefaultDoc().ParseObject(m_SpecificationText.c_str(), m_ParseOptions);
    }
    return m_Specification;
}

GLOB_PreferencesValidator& iPPTL_GroupStatics::Validator(const std::function<GLOB_Object()>& specification)
{
    if (!m_Validator)
        m_Validator = std::make_unique<GLOB_PreferencesValidator>(specification());
    return *m_Validator;
}

void PPTL_MergeDictionary(const GLOB_Object& from, const GLOB_Object& into)
{
    std::vector<std::string> keys;
    from.GetImpl()->DictGetKeys(from, keys, true);
    for (const std::string& key : keys) {
        GLOB_Object value;
        from.GetImpl()->DictGet(value, from, key);
        if (value.GetImpl() != into.GetImpl()) {
            GLOB_Object copy;
            into.GetImpl()->CopyObject(copy, value, true);
            value = copy;
        }
        into.GetImpl()->DictPut(into, key, value);
    }
}

void PPTL_MergeDictionaryCopying(const GLOB_Object& from, const GLOB_Object& into)
{
    const GLOB_Doc target = into.GetDoc();
    std::vector<std::string> keys;
    from.GetImpl()->DictGetKeys(from, keys, true);
    for (const std::string& key : keys) {
        GLOB_Object value;
        from.GetImpl()->DictGet(value, from, key);
        value = target.CopyObject(value, false);
        if (value.GetImpl() != into.GetImpl()) {
            GLOB_Object copy;
            into.GetImpl()->CopyObject(copy, value, true);
            value = copy;
        }
        into.GetImpl()->DictPut(into, key, value);
    }
}
