#pragma once
// TPDF_ScreenProcessor: writes the halftone screens of the screening feature
// into a page's content as it passes to a content rewriter.
//
// - WritePageScreen (sent before the first element) writes the new page
//   screen and its "VAXO_PageScreened" mark point ahead of the content; any
//   older page screen mark is taken out as it passes.
// - Every object gets its screen. With objects in the selection, a modified
//   object gets its group's screen (marked with the screen's name), other
//   screenable objects keep theirs and everything else gets the page screen.
//   With an empty selection the marks in the content say which objects have
//   screens of their own; the rest follow the page screen. When object
//   screens were deleted (the deleted flag), no object keeps a screen of
//   its own: screen marks are taken out and every object follows the page
//   screen.
// - WriteVaxoTools (sent after the last element) records the page screen and
//   whether objects carry screens of their own in the page's trap
//   information.
//
// The rewriter is not owned and must outlive the processor and its clones.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "CPDE/CPDE_ElementProcessorBase.h"
#include "CPDF/document/CPDF_Page.h"
#include "GLOB/GLOB_Doc.h"
#include "TPDF/screen/TPDF_Halftone.h"
#include "TPDF/screen/TPDF_PageScreenInfo.h"
#include "TPDF/selection/TPDF_SelectedTrapRef.h"
#include "TPDF/selection/TPDF_SelectionList.h"
#include "TPDF/TPDF_SharedLists.h"

class CPDE_ContentRewriter;

class TPDF_ScreenProcessor : public CPDE_ElementProcessorBase {
public:
    class WritePageScreen : public CPDE_ElementProcessorBase::ParameterBase {};
    class WriteVaxoTools : public CPDE_ElementProcessorBase::ParameterBase {};

    TPDF_ScreenProcessor(const GLOB_Doc& doc, const CPDF_Page& page, CPDE_ContentRewriter* rewriter,
                         const TPDF_PageScreenInfo& pageScreen, const TPDF_ObjectIDList& screenableObjects,
                         const TPDF_SelectionList& selection, const std::vector<std::string>& colorants,
                         bool objectScreensDeleted = false);
    TPDF_ScreenProcessor(const TPDF_ScreenProcessor& other);
    ~TPDF_ScreenProcessor() override;

    void ProcessMarkPoint(CPDE_Element& element) override;
    void ProcessRaw(CPDE_Element& element) override;
    void ProcessElement(CPDE_Element& element) override;
    CPDE_ElementProcessorBase* Clone() const override;
    void ReceiveParameter(const ParameterBase& parameter) override;

    const TPDF_Halftone& GetNewPageScreen() const { return m_NewPageScreen; }
    const TPDF_Halftone& GetOldPageScreen() const { return m_OldPageScreen; }
    bool GetObjectScreensPresent() const { return m_ObjectScreensPresent; }

private:
    void ApplyScreen(CPDE_Element& element);
    void ApplySelectedScreen(CPDE_Element& element);
    void ApplyMarkedScreen(CPDE_Element& element);
    void DoWritePageScreen();
    void DoWriteVaxoTools();

    CPDF_Page m_Page;
    CPDE_ContentRewriter* m_Rewriter = nullptr;
    std::vector<std::string> m_Colorants;
    TPDF_SelectionList m_Selection;
    std::vector<TPDF_ModifiedObject> m_ModifiedObjects;
    std::map<uint32_t, TPDF_Halftone> m_GroupScreens;
    int32_t m_LastID = 0;
    TPDF_Halftone m_OldPageScreen;
    TPDF_Halftone m_NewPageScreen;
    TPDF_ObjectIDList m_ScreenableObjects;
    TPDF_ObjectIDList m_SelectedObjects;
    bool m_ObjectScreensPresent = false;
    bool m_ObjectScreensDeleted = false;
};
