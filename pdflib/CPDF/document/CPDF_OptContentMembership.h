#pragma once
// CPDF_OptContentMembership: handle on an optional-content membership
// dictionary (Type OCMD): the groups (/OCGs, one group dictionary or an array
// of them) and the visibility policy (/P) that together decide whether the
// content it marks is visible. Validate checks a dictionary without throwing
// and reports every finding.

#include <iosfwd>
#include <string>

#include "CPDF/document/CPDF_OptContentBase.h"
#include "CPDF/document/CPDF_OptContentGroup.h"
#include "GLOB/GLOB_Object.h"

class GLOB_Doc;

class CPDF_OptContentMembership : public CPDF_OptContentBase {
public:
    // Visibility policy codes; 0 is no valid policy.
    enum Policy : int { kInvalidPolicy = 0, kAllOn = 1, kAnyOn = 2, kAnyOff = 3, kAllOff = 4 };

    // A new indirect dictionary with /Type /OCMD, in the document or, without
    // one, in the process-wide default document.
    explicit CPDF_OptContentMembership(const GLOB_Doc* doc);
    // Wraps an existing dictionary without testing it.
    explicit CPDF_OptContentMembership(const GLOB_Object& dict);
    CPDF_OptContentMembership(const CPDF_OptContentMembership&) = default;
    CPDF_OptContentMembership& operator=(const CPDF_OptContentMembership&) = default;
    ~CPDF_OptContentMembership() override = default;

    GLOB_Object GetDictionary() const { return m_Dict; }

    bool HasOCGs() const;
    void RemoveOCGs();
    // No groups without /OCGs (or with null), one for a dictionary, the
    // array's for an array; another kind throws 1128015.
    CPDF_OptContentGroupList GetOCGs() const;
    // An empty list removes /OCGs, one group is stored as /OCGs itself, more
    // become a new indirect array; groups of another document are copied in.
    void SetOCGs(const GLOB_ObjectVector& groups);
    void SetOCGs(const CPDF_OptContentGroupList& groups);

    bool HasVisibilityPolicy() const;
    void RemoveVisibilityPolicy();
    // AnyOn without /P; a name that is no policy, or a value that is no name,
    // throws 1128015.
    int GetVisibilityPolicy() const;
    // Stores the policy's name (an empty name for a code outside 1 to 4).
    void SetVisibilityPolicy(int policy);

    // The value under a key, or a null object; putting a null value removes the key.
    GLOB_Object Get(const std::string& key) const;
    void Put(const std::string& key, const GLOB_Object& value);

    // True when the object is a valid membership dictionary; the findings,
    // one per line, replace the messages (when given). Never throws.
    static bool Validate(const GLOB_Object& object, std::string* messages);

    // "AllOn", "AnyOn", "AnyOff", "AllOff"; empty for another code.
    static std::string PolicyName(int policy);
    // The code of a policy name (exact spelling); 0 for any other name.
    static int PolicyFromName(const std::string& name);

    // The policy and the groups in readable form.
    void Dump(std::ostream& out) const { Print(out); }
    void Print(std::ostream& out) const override;

private:
    GLOB_Object m_Dict;
};
