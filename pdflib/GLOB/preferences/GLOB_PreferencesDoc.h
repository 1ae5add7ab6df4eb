#pragma once
// GLOB_PreferencesDoc: one named section of private preferences inside a
// document. The catalog holds a dictionary under "VAXO_Preferences", which
// holds one dictionary per section name. Binding creates what is missing;
// defaults (text in PDF syntax) are merged in without overwriting entries the
// section already has. A view may also start unbound (no document, no
// section) and be bound later, and again, by Bind.

#include <cstdint>
#include <string>

#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Object.h"

class GLOB_PreferencesDoc {
public:
    // An unbound view: no document (the default handle), an empty section
    // name and the null object as section. Allocates nothing.
    GLOB_PreferencesDoc() = default;
    // Binds the section and merges the defaults text (none: nothing merged).
    // A catalog entry that is not a dictionary throws 1151015, a section that
    // is not a dictionary 1151016.
    GLOB_PreferencesDoc(const GLOB_Doc& doc, const std::string& sectionName, const char* defaultsText = nullptr,
                        bool recurse = false);

    // Binds (or rebinds) the view to the section of the document, creating
    // what is missing, then merges the defaults text; deepMerge 1 also merges
    // into dictionaries present on both sides. A catalog entry that is not a
    // dictionary throws 1151015, a section that is not a dictionary 1151016.
    void Bind(const GLOB_Doc& doc, const std::string& sectionName, const char* defaultsText, int32_t deepMerge);

    // The catalog's "VAXO_Preferences" dictionary.
    GLOB_Object GetRootPrefs() const;
    // Parses the text as one object (dictionaries and arrays indirect) and
    // merges it; without a text nothing happens.
    void MergeDefaultsFromText(const char* text, bool recurse);
    // Adds the entries of the defaults that the section lacks; with recurse,
    // also into dictionaries that both have under the same key.
    void MergeDefaults(const GLOB_Object& defaults, bool recurse);

    bool IsValid() const { return m_Valid; }
    const GLOB_Doc& GetDoc() const { return m_Doc; }
    const std::string& GetSectionName() const { return m_SectionName; }
    const GLOB_Object& GetSection() const { return m_Section; }

private:
    void BindSection();
    static void MergeInto(const GLOB_Object& target, const GLOB_Object& defaults, bool recurse);

    bool m_Valid = false;
    GLOB_Doc m_Doc;
    std::string m_SectionName;
    GLOB_Object m_Section;
};
