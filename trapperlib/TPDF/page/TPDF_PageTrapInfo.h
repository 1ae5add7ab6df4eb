#pragma once
// TPDF_PageTrapInfo: the view of one page's trapping and screening state.
//
// The state lives in the page's private "VAXO_Tools" dictionary, which
// other tools of the suite share: "TrapInfo" (the trapping info the page was
// last trapped with), "HasTraps", "HasComplexBitmaps" and "TesselaInfo" (the
// screening state: "HasObjectScreens", "HasCustomScreens",
// "ScreensHaveChange", the page screen's halftone "HT" and its name
// "VAXO_TesselaScreenName"). The view holds only the page, so any number of
// views of one page see the same state. Every read checks the entry's kind:
// an entry of another kind reads as absent, never as an error.
//
// While the page's last SetHasTraps was true, allowed by its trapping
// parameters and the document is no PDF/X document, the page carries the
// trapped-page stamp: a stamp annotation named "VaxoTrap" with a popup.

#include <iosfwd>
#include <string>

#include "CPDF/document/CPDF_Page.h"
#include "GLOB/GLOB_Object.h"
#include "TPDF/screen/TPDF_Halftone.h"
#include "TPDF/parameters/TPDF_TrappingInfo.h"

class CPDF_Doc;
class TPDF_PageTrapInfo;

// Called with the page view after a page's trap state or stamp changed.
using TPDF_PageTrapInfoChangeHook = void (*)(const TPDF_PageTrapInfo& info);

// The name, title and appearance content of the trapped-page stamp.
extern const std::string TPDF_TrappedPageStampName;
extern const std::string TPDF_TrappedPageStampTitle;
extern const std::string TPDF_TrappedPageStamp;

class TPDF_PageTrapInfo {
public:
    explicit TPDF_PageTrapInfo(const CPDF_Page& page) : m_Page(page) {}

    const CPDF_Page& GetPage() const { return m_Page; }

    // The tools dictionary; the empty object when absent or of another kind.
    GLOB_Object GetTrapInfoDict() const;
    // The tools dictionary, made (indirect) when absent or of another kind.
    GLOB_Object GetOrCreateTrapInfoDict() const;
    // The screening-state dictionary, made (indirect) when absent or of another kind.
    GLOB_Object GetOrCreateScreenInfoDict() const;

    // "TrapInfo" is a dictionary (another kind reads as no trapping info).
    bool HasTrappingInfo() const;
    // HasTrappingInfo, and the stored trapping info has the structure its
    // handle reads (details, parameter sets and their references).
    bool HasReadableTrappingInfo() const;
    // The stored trapping info, unchecked; without one, new trapping info
    // built from the page's colour spaces in the default in-memory document.
    TPDF_TrappingInfo GetTrappingInfo() const;
    void SetTrappingInfo(const TPDF_TrappingInfo& info) const;
    void RemoveTrappingInfo() const;

    bool HasTraps() const;
    // Writes "HasTraps", drops the other trapper's trap information, adds,
    // renews or removes the stamp, and calls the change hook.
    void SetHasTraps(bool value) const;
    bool HasComplexBitmaps() const;
    void SetHasComplexBitmaps(bool value) const;

    // "HasObjectScreens" is present as a boolean, whatever its value.
    bool HasScreenInfo() const;
    bool HasObjectScreens() const;
    // Writes the screening state; a null halftone means no page screen.
    void SetScreenInfo(const TPDF_Halftone& pageScreen, bool objectScreens) const;
    void SetScreensHaveChange() const;
    // The page screen; null with an empty name when there is none or its
    // halftone cannot be read.
    TPDF_Halftone GetPageScreen() const;

    // Forgets the page's trap state (keeping other tools' entries), drops the
    // other trapper's trap information and the stamp, calls the change hook.
    void ClearTrapInfo() const;
    // Puts a saved tools dictionary back as a whole, then lets the stamp
    // follow its "HasTraps" (absent becomes an explicit false). Anything but
    // a dictionary clears the trap state instead.
    void SetTrapInfoDict(const GLOB_Object& dict) const;

    std::ostream& Dump(std::ostream& out) const;

    // True unless "TrapInfo" is present and invalid, or "HasTraps" is present
    // and no boolean.
    static bool IsValidTrapInfoDict(const GLOB_Object& dict);
    // Sets the document's "Trapped" from its pages' own trap state.
    static void UpdateDocumentTrapped(const CPDF_Doc& doc);
    // Installs the process-wide change hook, replacing any earlier one (null removes it).
    static void SetChangeHook(TPDF_PageTrapInfoChangeHook hook);
    // Calls the change hook with this view, when one is installed.
    void NotifyChanged() const;

private:
    bool IsStampAllowed() const;

    CPDF_Page m_Page;
};

std::ostream& operator<<(std::ostream& out, const TPDF_PageTrapInfo& info);
