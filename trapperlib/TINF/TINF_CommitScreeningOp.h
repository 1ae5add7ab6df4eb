#pragma once
// TINF_CommitScreeningOp: writes the page's screening state into the page:
// the page screen at the start of the content, each object's screen on the
// way (every engine object whose screen is not left out of commits, so that
// deleted screens are written too), and the page's screening entries in its
// trap information. When object screens were deleted (the display list's
// flag, or another trapper's saved contents on the page) no object keeps a
// screen of its own. With a base page reference the display pages are
// rebuilt from the new content.
//
// Records operation type 14 and its time; stores no memento. A cancel
// returns false and leaves the page content as it was.

#include <string>

#include "GLOB/progress/GLOB_StreamReadOperation.h"
#include "TINF/TINF_DisplayList.h"
#include "TINF/TINF_PageWriteSettings.h"
#include "TPDF/display/TPDF_DisplayOptions.h"
#include "TPDF/selection/TPDF_ObjectKeyBase.h"
#include "TPDF/selection/TPDF_SelectionList.h"
#include "TPDF/TPDF_SharedLists.h"

class TPDF_DisplayPageReference;

class TINF_CommitScreeningOp : public GLOB_StreamReadOperation {
public:
    // keyMaker groups the objects by their screens; none: the base maker.
    // The base page reference may be null and is not owned.
    TINF_CommitScreeningOp(const std::string& title, const std::wstring& button, const TINF_DisplayList* list,
                           const TPDF_ObjectKeyMaker& keyMaker, const TPDF_DisplayOptions* options,
                           TPDF_DisplayPageReference* basePage, const TINF_PageWriteSettings& settings);
    ~TINF_CommitScreeningOp() override;

    bool Execute(GNRC_AtomDict* results) override;

    // The engine's screenable objects (none without an engine), and a
    // selection of those whose screen is not left out of commits, all of
    // them marked for writing.
    void CollectScreenedObjects(TPDF_ObjectIDList& objects, TPDF_SelectionList& selection) const;

private:
    TINF_DisplayList m_List;
    TPDF_ObjectKeyMaker m_KeyMaker;
    TPDF_DisplayOptions m_Options;
    TPDF_DisplayPageReference* m_BasePage;
    TINF_PageWriteSettings m_Settings;
};
