#pragma once
// CPDF_OptContentGroup: handle on one optional-content group dictionary
// (Type OCG), and the group list in which groups travel between the
// catalog's properties, configurations and application-usage entries.

#include <iosfwd>
#include <string>
#include <vector>

#include "CPDF/document/CPDF_OptContentBase.h"
#include "GLOB/GLOB_Object.h"

class GLOB_Doc;
class CPDF_OptContentUsage;

class CPDF_OptContentGroup : public CPDF_OptContentBase {
public:
    // A new indirect group dictionary with "Type" OCG and the given "Name", in
    // the document or, without one, in the process-wide default document.
    CPDF_OptContentGroup(const std::string& name, const GLOB_Doc* doc);
    // Wraps an existing dictionary without testing it.
    explicit CPDF_OptContentGroup(const GLOB_Object& dict);
    CPDF_OptContentGroup(const CPDF_OptContentGroup& other) = default;
    CPDF_OptContentGroup& operator=(const CPDF_OptContentGroup& other) = default;
    ~CPDF_OptContentGroup() override = default;

    GLOB_Object GetDict() const { return m_Dict; }

    std::string GetName() const;
    void SetName(const std::string& name);

    bool HasIntentEntry() const;
    std::vector<std::string> GetIntents() const;
    void SetIntents(const std::vector<std::string>& intents);
    bool HasIntent(const std::string& intent) const;
    void AddIntent(const std::string& intent);
    void RemoveIntent(const std::string& intent);
    bool HasViewIntent() const { return HasIntent("View"); }
    void AddViewIntent() { AddIntent("View"); }
    void RemoveViewIntent() { RemoveIntent("View"); }
    bool HasDesignIntent() const { return HasIntent("Design"); }
    void AddDesignIntent() { AddIntent("Design"); }
    void RemoveDesignIntent() { RemoveIntent("Design"); }
    void RemoveIntentEntry();

    bool HasUsage() const;
    CPDF_OptContentUsage GetUsage() const;
    void SetUsage(const CPDF_OptContentUsage& usage);
    void RemoveUsage();

    static bool Validate(const GLOB_Object& object, std::string* messages);
    static bool ValidateIntentName(const std::string& name, std::string* messages);
    static bool ValidateIntentEntry(const GLOB_Object& object, std::string* messages);

    void Print(std::ostream& out) const override;

private:
    GLOB_Object m_Dict;
};

using CPDF_OptContentGroupList = std::vector<CPDF_OptContentGroup>;

std::ostream& operator<<(std::ostream& out, const CPDF_OptContentGroupList& groups);

// A new indirect array in the document holding the groups' dictionaries
// (copied in deeply when they live in another back end).
GLOB_Object CPDF_MakeGroupArray(const CPDF_OptContentGroupList& groups, const GLOB_Doc& doc);
// The groups of an array; an empty list for anything else. Throws 1128039 at
// the first element that is not a valid group.
CPDF_OptContentGroupList CPDF_ReadGroupArray(const GLOB_Object& array);
// The groups under a key of a dictionary; empty when the key is absent.
CPDF_OptContentGroupList CPDF_ReadGroupArrayFromKey(const GLOB_Object& dict, const std::string& key,
                                                    const std::string& context);
// Stores the groups under a key; an empty list removes the key.
void CPDF_WriteGroupArrayToKey(const CPDF_OptContentGroupList& groups, const std::string& key,
                               const GLOB_Object& dict);
