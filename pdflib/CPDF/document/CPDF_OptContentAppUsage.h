#pragma once
// CPDF_OptContentAppUsage: handle on one application-usage entry of an
// optional-content configuration: an event, the groups it concerns and the
// usage categories a viewer consults for them.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "CPDF/document/CPDF_OptContentGroup.h"
#include "CPDF/document/CPDF_OptContentUsage.h"
#include "GLOB/GLOB_Object.h"

class GLOB_Doc;

class CPDF_OptContentAppUsage {
public:
    // A new entry with "Event" and "Category"; indirect in a document, direct
    // in the process-wide default document when there is none.
    CPDF_OptContentAppUsage(CPDF_OptContentCategory event, uint32_t categories, const GLOB_Doc* doc);
    explicit CPDF_OptContentAppUsage(const GLOB_Object& dict);

    GLOB_Object GetDict() const { return m_Dict; }

    CPDF_OptContentCategory GetEvent() const;
    void SetEvent(CPDF_OptContentCategory event);

    bool HasGroups() const;
    CPDF_OptContentGroupList GetGroups() const;
    void SetGroups(const CPDF_OptContentGroupList& groups);
    void RemoveGroups();

    uint32_t GetCategories() const;
    void SetCategories(uint32_t categories);

    static bool Validate(const GLOB_Object& object, std::string* messages);
    static bool ValidateCategoryEntry(const GLOB_Object& object, std::string* messages);

    static CPDF_OptContentCategory ParseCategory(const std::string& name);
    static std::string CategoryName(int32_t category);
    // Names of the set flags for the values 2 to 7, ascending, joined by ", ".
    static std::string CategoryText(uint32_t categories);

    void Print(std::ostream& out) const;

private:
    GLOB_Object m_Dict;
};

using CPDF_OptContentAppUsageList = std::vector<CPDF_OptContentAppUsage>;

std::ostream& operator<<(std::ostream& out, const CPDF_OptContentAppUsageList& entries);
