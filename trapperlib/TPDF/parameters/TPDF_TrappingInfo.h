#pragma once
// TPDF_TrappingInfo: what a trapped page keeps of its trapping job. A
// handle over a dictionary holding the writer's version text ("Version"),
// the trapping details ("D" inside "T"), the named parameter sets ("TP",
// name to set) and the ordered references to them ("TR", dictionaries each
// naming one set under "TP"). Sets and details stored into it are deep
// copies; copies of the handle share the dictionary.

#include <cstdint>
#include <iosfwd>
#include <string>

#include "GLOB/GLOB_Object.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"

class CPDF_Page;
class GLOB_Doc;

// The version text every trapping info is stamped with: process-wide, empty
// until the plug-in sets it at start-up.
void TPDF_SetTrappingInfoVersion(const std::string& version);
const std::string& TPDF_GetTrappingInfoVersion();

class TPDF_TrappingInfo {
public:
    // A new trapping info (indirect in doc, or in the default in-memory
    // document) around new empty details, the details of the page, or the
    // given details; the last also stores the set under the name.
    explicit TPDF_TrappingInfo(const GLOB_Doc* doc);
    TPDF_TrappingInfo(const CPDF_Page& page, const GLOB_Doc* doc);
    TPDF_TrappingInfo(const TPDF_ColorantDetails& details, const GLOB_Doc* doc);
    TPDF_TrappingInfo(const std::string& name, const TPDF_TrappingParameters& parameters,
                      const TPDF_ColorantDetails& details, const GLOB_Doc* doc);
    // Wraps an existing trapping-info dictionary, unchecked.
    explicit TPDF_TrappingInfo(const GLOB_Object& dict);

    const GLOB_Object& GetObject() const { return m_Dict; }

    // Writes the process-wide version text under "Version".
    void StampVersion();

    TPDF_ColorantDetails GetTrappingDetails() const;
    // Stores a deep copy of the details.
    void SetTrappingDetails(const TPDF_ColorantDetails& details);

    bool HasParameterSet(const std::string& name) const;
    // A handle over the stored set; over the null object when there is none.
    TPDF_TrappingParameters GetParameterSet(const std::string& name) const;
    // Stores a deep copy of the set. A new name is referenced last and
    // restamps the version; a replaced set keeps its place.
    void SetParameterSet(const std::string& name, const TPDF_TrappingParameters& parameters);
    // Removes the set and its first reference; restamps the version when
    // there was no set or no reference of that name.
    void RemoveParameterSet(const std::string& name);
    int32_t GetParameterSetCount() const;
    std::string GetParameterSetName(int32_t index) const;

    // The set trapping uses, "TRAPPARAMS".
    bool HasTrapParams() const;
    TPDF_TrappingParameters GetTrapParams() const;
    void SetTrapParams(const TPDF_TrappingParameters& parameters);

    // Equal details (deep), as many references, and every referenced set
    // present in the other and equal to it.
    bool IsEqual(const TPDF_TrappingInfo& other) const;
    std::ostream& Dump(std::ostream& out) const;

    // True when the object is a usable trapping info; one message per
    // finding otherwise. Never throws for malformed input.
    static bool Validate(const GLOB_Object& object, std::string* report);

private:
    void Build(const TPDF_ColorantDetails& details, const GLOB_Doc* doc);
    GLOB_Object GetSets() const;
    GLOB_Object GetReferences() const;

    GLOB_Object m_Dict;
};

std::ostream& operator<<(std::ostream& out, const TPDF_TrappingInfo& info);
