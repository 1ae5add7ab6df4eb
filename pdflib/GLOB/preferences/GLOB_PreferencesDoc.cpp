#include "GLOB/preferences/GLOB_PreferencesDoc.h"

#include <vector>

#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Names.h"
#include "GLOB/GLOB_ObjectFactory.h"

namespace {
const char kSource[] = "GLOB_PreferencesDoc";
constexpr uint32_t kIndirectAll = 0x33;
}  // namespace

GLOB_PreferencesDoc::GLOB_PreferencesDoc(const GLOB_Doc& doc, const std::string& sectionName,
                                         const char* defaultsText, bool recurse)
    : m_Doc(doc), m_SectionName(sectionName)
{
    BindSection();
    MergeDefaultsFromText(defaultsText, recurse);
}

void GLOB_PreferencesDoc::Bind(const GLOB_Doc& doc, const std::string& sectionName, const char* defaultsText,
                               int32_t deepMerge)
{
    m_Doc = doc;
    m_SectionName = sectionName;
    BindSection();
    MergeDefaultsFromText(defaultsText, deepMerge == 1);
}

void GLOB_PreferencesDoc::BindSection()
{
    const GLOB_Object root = m_Doc.GetRoot();
    GLOB_Impl* rootImpl = root.GetImpl();
    GLOB_Object prefs;
    if (!rootImpl->DictKnown(root, GLOB_KeyVaxoPrefs)) {
        prefs = m_Doc.NewDict(0, true);
        root.PutCopied(GLOB_KeyVaxoPrefs, prefs);
        rootImpl->DictGet(prefs, root, GLOB_KeyVaxoPrefs);
    } else {
        rootImpl->DictGet(prefs, root, GLOB_KeyVaxoPrefs);
        if (prefs.GetType() != GLOB_TypeDict)
            throw GLIB_Exception(1151015, "the root GLOB_KeyVaxoPrefs value isn't a dict", kSource, __LINE__);
    }
    GLOB_Impl* prefsImpl = prefs.GetImpl();
    if (!prefsImpl->DictKnown(prefs, m_SectionName)) {
        prefs.PutCopied(m_SectionName, m_Doc.NewDict(0, true));
    } else {
        GLOB_Object existing;
        prefsImpl->DictGet(existing, prefs, m_SectionName);
        if (existing.GetType() != GLOB_TypeDict)
            throw GLIB_Exception(1151016, "the private prefs value isn't a dict", kSource, __LINE__);
    }
    prefsImpl->DictGet(m_Section, prefs, m_SectionName);
    m_Valid = true;
}

GLOB_Object GLOB_PreferencesDoc::GetRootPrefs() const
{
    const GLOB_Object root = m_Doc.GetRoot();
    GLOB_Object prefs;
    root.GetImpl()->DictGet(prefs, root, GLOB_KeyVaxoPrefs);
    return prefs;
}

void GLOB_PreferencesDoc::MergeDefaultsFromText(const char* text, bool recurse)
{
    if (!text)
        return;
    const GLOB_Object defaults = m_Doc.ParseObject(text, kIndirectAll);
    MergeDefaults(defaults, recurse);
}

void GLOB_PreferencesDoc::MergeDefaults(const GLOB_Object& defaults, bool recurse)
{
    MergeInto(m_Section, defaults, recurse);
}

void GLOB_PreferencesDoc::MergeInto(const GLOB_Object& target, const GLOB_Object& defaults, bool recurse)
{
    GLOB_Impl* defaultsImpl = defaults.GetImpl();
    GLOB_Impl* targetImpl = target.GetImpl();
    std::vector<std::string> keys;
    defaultsImpl->DictGetKeys(defaults, keys, true);
    for (const std::string& key : keys) {
        GLOB_Object existing;
        if (!targetImpl->DictGetIfKnown(target, key, existing)) {
            GLOB_Object value;
            defaultsImpl->DictGet(value, defaults, key);
            if (value.IsEmpty() || !value.GetImpl()->IsIndirect(value)) {
                const GLOB_Doc home = value.IsEmpty() ? GLOB_GetDefaultDoc() : value.GetDoc();
                value = home.MakeCosObj(value, kIndirectAll);
            }
            target.PutCopied(key, value);
        } else if (recurse && existing.GetType() == GLOB_TypeDict) {
            GLOB_Object inner;
            defaultsImpl->DictGet(inner, defaults, key);
            MergeInto(existing, inner, true);
        }
    }
}
