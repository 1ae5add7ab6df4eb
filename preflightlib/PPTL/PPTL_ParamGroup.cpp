#include "PPTL/PPTL_ParamGroup.h"

#include "GLOB/GLOB_Doc.h"
#include "GLOB/preferences/GLOB_PreferencesValidator.h"

void PPTL_ParamGroup::ValidateWith(GLOB_PreferencesValidator& validator, const std::string& typeName) const
{
    if (validator.Validate(m_Dict, typeName))
        return;
    throw GLIB_Exception(validator.GetError(0));
}

std::string PPTL_ParamGroup::ReadName(const std::string& key) const
{
    // Back ends answer an absent key with an empty handle, which has no text.
    const GLOB_Object entry = m_Dict.Get(key);
    return entry.GetType() == GLOB_TypeName ? entry.GetNameValue() : std::string();
}

GLOB_Object PPTL_ParamGroup::RequiredEntry(const std::string& key, GLOB_ObjectType type) const
{
    GLOB_Object entry;
    if (!m_Dict.GetImpl()->DictGetIfKnown(m_Dict, key, entry))
        throw GLIB_Exception(1151008, "Unable to find " + key, "PPTL_ParamGroup", __LINE__);
    if (entry.GetType() != type)
        throw GLIB_Exception(1151007,
                             "Expected " + key + " to be a " + GLOB_GetTypeName(type) + ", found a " +
                                 GLOB_GetTypeName(entry.GetType()),
                             "PPTL_ParamGroup", __LINE__);
    return entry;
}

bool PPTL_ParamGroup::ReadBoolean(const std::string& key) const
{
    const GLOB_Object entry = m_Dict.Get(key);
    return entry.GetType() == GLOB_TypeBoolean && entry.GetImpl()->BooleanValue(entry);
}

std::string PPTL_ParamGroup::ReadString(const std::string& key) const
{
    const GLOB_Object entry = m_Dict.Get(key);
    std::string text;
    if (entry.GetType() == GLOB_TypeString)
        entry.GetImpl()->StringValue(text, entry);
    return text;
}

bool PPTL_ParamGroup::ReadOptionalBoolean(const std::string& key) const
{
    GLOB_Object entry;
    if (!m_Dict.GetImpl()->DictGetIfKnown(m_Dict, key, entry))
        return false;
    return entry.GetType() == GLOB_TypeBoolean && entry.GetImpl()->BooleanValue(entry);
}

int32_t PPTL_ParamGroup::ReadOptionalInteger(const std::string& key) const
{
    GLOB_Object entry;
    if (!m_Dict.GetImpl()->DictGetIfKnown(m_Dict, key, entry))
        return 0;
    if (entry.GetType() == GLOB_TypeInteger)
        return entry.GetImpl()->IntegerValue(entry);
    if (entry.GetType() == GLOB_TypeReal) {
        const double value = entry.GetImpl()->RealValue(entry);
        // Out-of-range and NaN reals read as 0 rather than as undefined behaviour.
        return value >= INT32_MIN && value <= INT32_MAX ? static_cast<int32_t>(value) : 0;
    }
    return 0;
}

std::string PPTL_ParamGroup::ReadOptionalString(const std::string& key) const
{
    GLOB_Object entry;
    std::string text;
    if (m_Dict.GetImpl()->DictGetIfKnown(m_Dict, key, entry) && entry.GetType() == GLOB_TypeString)
        entry.GetImpl()->StringValue(text, entry);
    return text;
}

void PPTL_ParamGroup::WriteName(const std::string& key, const std::string& name) const
{
    m_Dict.PutCopied(key, m_Dict.GetDoc().NewName(name));
}

void PPTL_ParamGroup::WriteReal(const std::string& key, double value) const
{
    m_Dict.PutCopied(key, m_Dict.GetDoc().NewReal(value));
}

void PPTL_ParamGroup::WriteObject(const std::string& key, const GLOB_Object& value) const
{
    m_Dict.PutCopied(key, value);
}
