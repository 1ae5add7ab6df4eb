#pragma once
// TPDF_HdagTools: a view over one page that reads and removes the traps of
// the Heidelberg trapper. That trapper leaves a dictionary under
// "HDAG_Tools" in the page: the page's contents and resources from before
// trapping ("SaveContents", "SaveResource"), and its own trap information
// ("TrapInfo": trap order "TO", colorant data "CD", "ColorMatch", and the
// parameter set it used, named by "TR" and held in "TP").
//
// The view holds only the page handle. An entry of the wrong kind reads as
// absent; reading never throws for malformed data, and a value out of range
// is clamped into the range the own trapping parameters allow.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "CPDF/document/CPDF_Page.h"
#include "GLOB/GLOB_Object.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/parameters/TPDF_TrappingInfo.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"

// Saved contents without saved resources: a layout of the other trapper
// whose traps cannot be taken out here.
inline constexpr int TPDF_ErrOlderHeidelbergTraps = 1200017;

class TPDF_HdagTools {
public:
    explicit TPDF_HdagTools(const CPDF_Page& page) : m_Page(page) {}

    // The "HDAG_Tools" dictionary; the null object when it is absent or no dictionary.
    GLOB_Object GetToolsDict() const;
    // "HDAG_Tools" holds the saved contents (a stream or an array).
    bool IsTrapped() const;
    // Restores the saved contents and resources (true when contents were
    // restored), drops the other trapper's trap information and sets the
    // document's "Trapped" to False. False and no change without
    // "HDAG_Tools". Saved contents without saved resources throw
    // TPDF_Exception 1200017 before anything changes.
    bool RemoveTraps() const;
    // Removes "TrapInfo" from "HDAG_Tools".
    void RemoveTrapInfo() const;

    // The own trapping info made from the other trapper's data: its
    // colorants as trapping details and its parameter set as "TRAPPARAMS"
    // (else a copy of the default set, when one is given).
    TPDF_TrappingInfo GetTrappingInfo(const TPDF_TrappingParameters* defaultSet = nullptr) const;
    // The colorant part alone, completed from the default details.
    void GetColorantDetails(const TPDF_ColorantDetails& defaults, TPDF_ColorantDetails& details,
                            std::vector<std::string>& treatAsBlack) const;

    std::ostream& Dump(std::ostream& out) const;

    // Colorant type code of an ink type name; Normal for any unknown name.
    static int32_t InkTypeFromName(const std::string& name);
    // Trapping details from a source's "TO", "CD" and "ColorMatch", with
    // the colorants the page uses. False when a colorant cannot be described.
    static bool ReadColorantDetails(const GLOB_Object& source, const CPDF_Page& page, TPDF_ColorantDetails& details,
                                    std::vector<std::string>& treatAsBlack, const TPDF_ColorantDetails* defaults);
    // The parameter set that "TR" names in "TP", converted to an own set.
    // False, and nothing written, when they lead to no parameter dictionary.
    static bool ReadTrapParameters(const GLOB_Object& trapInfo, const TPDF_ColorantDetails& details,
                                   TPDF_TrappingParameters& parameters);

private:
    CPDF_Page m_Page;
};

std::ostream& operator<<(std::ostream& out, const TPDF_HdagTools& tools);
