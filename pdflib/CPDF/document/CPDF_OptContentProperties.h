#pragma once
// CPDF_OptContentProperties: view of the catalog's optional-content
// properties: all groups ("OCGs"), the default configuration ("D") and
// further configurations ("Configs").

#include <iosfwd>
#include <string>

#include "CPDF/document/CPDF_OptContentConfig.h"
#include "CPDF/document/CPDF_OptContentGroup.h"
#include "GLOB/GLOB_Object.h"

class GLOB_Doc;

class CPDF_OptContentProperties {
public:
    // A new indirect properties dictionary in the document (or in the
    // process-wide default document) holding the groups and the default.
    CPDF_OptContentProperties(const CPDF_OptContentGroupList& groups, const CPDF_OptContentConfig& defaultConfig,
                              const GLOB_Doc* doc);
    explicit CPDF_OptContentProperties(const GLOB_Object& dict);

    GLOB_Object GetDict() const { return m_Dict; }

    static bool Validate(const GLOB_Object& object, std::string* messages);

    CPDF_OptContentGroupList GetGroups() const;
    CPDF_OptContentGroup GetGroup(int index) const;
    void SetGroups(const CPDF_OptContentGroupList& groups);

    CPDF_OptContentConfig GetDefaultConfig() const;
    void SetDefaultConfig(const CPDF_OptContentConfig& config);

    bool HasConfigs() const;
    CPDF_OptContentConfigList GetConfigs() const;
    void SetConfigs(const CPDF_OptContentConfigList& configs);
    void RemoveConfigs();

    void Print(std::ostream& out) const;

private:
    GLOB_Object m_Dict;
};

// The catalog's "OCProperties" of a document. The document's members
// (HasOptContentProperties and its companions) are these operations.
bool CPDF_HasOptContentProperties(const GLOB_Doc& doc);
// The stored properties, or new default ones (empty group list, empty
// default configuration) in the process-wide default document, stored nowhere.
CPDF_OptContentProperties CPDF_GetOptContentProperties(const GLOB_Doc& doc);
void CPDF_SetOptContentProperties(const GLOB_Doc& doc, const CPDF_OptContentProperties& properties);
void CPDF_RemoveOptContentProperties(const GLOB_Doc& doc);
// Gives the document the other's properties, or removes its own when the
// other has none.
void CPDF_CopyOptContentProperties(const GLOB_Doc& doc, const GLOB_Doc& other);
