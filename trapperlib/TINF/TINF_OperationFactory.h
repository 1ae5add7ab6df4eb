#pragma once
// TINF_OperationFactory: turns each command of the trapping plug-in into the
// ordered list of operations that carries it out. Every entry takes the
// inputs of one command and answers a new list of operation handles; it runs
// nothing itself. The plug-in runs a list in order against one
// TINF_OperationResults and one cancel callback, and stops at the first
// operation that answers false.
//
// Each operation carries the progress title and cancel-button text of its
// operation type (0 to 20), which the plug-in sets once from its string
// table; operations of one row share their texts, and the plug-in shows
// consecutive operations of equal titles as one progress step. Operations
// that write page content share the factory's three content-writing
// settings (the new streams' filter, "FlateDecode" unless given, its
// parameters and the stream dictionary) and its font resource context.
//
// Entries that take an overlay page reference draw into its document when it
// is valid and open, else into a new host document; the overlay page index is
// always 0. An entry that fails releases what it built and answers no list.
//
//   TINF_OperationFactory factory(GLOB_Object(), GLOB_Object(), GLOB_Object(),
//                                 std::make_shared<FONT_ResourceContext>());
//   factory.SetOperationText(11, L"Trapping Page", L"Cancel");
//   TINF_OperationResults results;
//   for (const GNRC_Operation& op : factory.TrapPage(parameters, &list, &options, &base, &overlay, &selection))
//       if (!op.Execute(&results))
//           break;

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/content/CPDF_Path.h"
#include "GLOB/GLOB_Object.h"
#include "GNRC/GNRC_Operation.h"
#include "GRPH/GRPH_Matrix.h"
#include "TINF/TINF_PageWriteSettings.h"
#include "TPDF/TPDF_BoundaryID.h"
#include "TPDF/display/TPDF_DisplayOptions.h"
#include "TPDF/selection/TPDF_ObjectKeyBase.h"
#include "TPDF/TPDF_PageReference.h"
#include "TPDF/screen/TPDF_PageScreenInfo.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"

class FONT_ResourceContext;
class TINF_DisplayList;
class TPDF_DisplayPageReference;
class TPDF_SelectionList;
class TPDF_SeparatedPage;

using TINF_OperationList = std::vector<GNRC_Operation>;

class TINF_OperationFactory {
public:
    // The number of operation types, and so of rows of the text tables.
    static constexpr int32_t kOperationTypeCount = 21;

    // An empty filter becomes the name "FlateDecode"; the context is shared.
    TINF_OperationFactory(const GLOB_Object& filter, const GLOB_Object& filterParameters,
                          const GLOB_Object& streamDict, const std::shared_ptr<FONT_ResourceContext>& resourceContext);
    TINF_OperationFactory(const TINF_OperationFactory& other);
    TINF_OperationFactory& operator=(const TINF_OperationFactory& other);
    ~TINF_OperationFactory();

    // The texts of one operation type; types outside 0 to 20 are ignored
    // (set) or empty (get).
    void SetOperationText(int32_t type, const std::wstring& title, const std::wstring& button);
    std::wstring GetOperationTitle(int32_t type) const;
    std::wstring GetOperationButton(int32_t type) const;

    // The trapping road.
    // With no display option set the base page is the page itself and the
    // list holds one null operation; otherwise one base-page operation.
    TINF_OperationList CreateBasePage(const TINF_DisplayList* list, const TPDF_DisplayOptions* options,
                                      TPDF_DisplayPageReference* basePage) const;
    TINF_OperationList CreateDisplayList(const TINF_DisplayList* list, const TPDF_DisplayOptions* options,
                                         TPDF_DisplayPageReference* basePage, int32_t flagWord) const;
    // The display-list operation when the list has no engine, else the
    // overprint operation unless the page's stored "OVERPRINTPARAMS" give
    // the same overprint settings; then the trap operation.
    TINF_OperationList TrapSelection(const TPDF_TrappingParameters& parameters, const TINF_DisplayList* list,
                                     TPDF_SelectionList* selection, const TPDF_DisplayOptions* options,
                                     TPDF_DisplayPageReference* basePage, TPDF_PageReference* overlay) const;
    // The same in page mode; without an overlay reference the trap
    // operation draws no overlay document.
    TINF_OperationList TrapPage(const TPDF_TrappingParameters& parameters, const TINF_DisplayList* list,
                                const TPDF_DisplayOptions* options, TPDF_DisplayPageReference* basePage,
                                TPDF_PageReference* overlay, TPDF_SelectionList* selection) const;

    // Editing.
    // pageReference: the page whose elements the traps that keep their
    // content are rebuilt from.
    TINF_OperationList ApplyObjectProperties(const TINF_DisplayList* list, TPDF_SelectionList* selection,
                                             TPDF_DisplayPageReference* basePage, const TPDF_DisplayOptions* options,
                                             const TPDF_PageReference& pageReference,
                                             TPDF_PageReference* overlay) const;
    // The edited trap is the first of the selection's group 0; pageReference
    // names the page of its elements.
    TINF_OperationList EditTrapShape(const TINF_DisplayList* list, TPDF_SelectionList* selection, bool shapeFlag,
                                     const CPDF_Path& shape, const GRPH_Matrix& matrix,
                                     TPDF_DisplayPageReference* basePage, const TPDF_DisplayOptions* options,
                                     const TPDF_PageReference& pageReference, TPDF_PageReference* overlay) const;
    // "Deleting All Traps" with the all flag, else "Deleting Traps".
    TINF_OperationList DeleteTraps(const TINF_DisplayList* list, TPDF_SelectionList* selection,
                                   const TPDF_DisplayOptions* options, TPDF_DisplayPageReference* basePage,
                                   TPDF_PageReference* overlay, int32_t all) const;
    // The display-list operation first when the list has no engine.
    TINF_OperationList KeepAway(const TPDF_TrappingParameters& keepAway, const TINF_DisplayList* list,
                                const TPDF_DisplayOptions* options, TPDF_DisplayPageReference* basePage,
                                TPDF_PageReference* overlay, TPDF_SelectionList* selection) const;

    // Screening. The screen edits of the selection (the three arguments in
    // the middle are not used; they keep the entry alike to
    // ApplyObjectProperties).
    TINF_OperationList ApplyProperties(const TINF_DisplayList* list, TPDF_SelectionList* selection,
                                       TPDF_DisplayPageReference* basePage, const TPDF_DisplayOptions* options,
                                       const TPDF_PageReference& pageReference, TPDF_PageReference* overlay) const;
    // Every selection group's screen and curve become none first; then the
    // selected objects' screens (selected) or every screen of the page go.
    TINF_OperationList DeleteScreens(const TINF_DisplayList* list, TPDF_SelectionList* selection,
                                     TPDF_PageReference* overlay, bool selected) const;
    // unused: not looked at.
    TINF_OperationList ApplyPageScreen(const TPDF_PageScreenInfo& record, const TINF_DisplayList* list,
                                       const TPDF_SelectionList* unused, TPDF_PageReference* overlay) const;
    // Writes the screening state into the page; keyMaker groups the objects
    // by their screens.
    TINF_OperationList CommitScreening(const TINF_DisplayList* list, const TPDF_DisplayOptions* options,
                                       TPDF_DisplayPageReference* basePage,
                                       const TPDF_ObjectKeyMaker& keyMaker) const;
    TINF_OperationList ScanForScreen(const TINF_DisplayList* list) const;

    // Selection.
    TINF_OperationList SelectionOverlay(const TINF_DisplayList* list, TPDF_SelectionList* selection,
                                        TPDF_PageReference* overlay, int32_t screenMode, bool groupMode) const;
    TINF_OperationList SelectObjects(const TINF_DisplayList* list, const std::vector<int32_t>& objectIDs,
                                     TPDF_SelectionList* selection, TPDF_PageReference* overlay,
                                     int32_t overlayMode) const;
    TINF_OperationList SelectBoundaries(const TINF_DisplayList* list, const std::vector<TPDF_BoundaryID>& traps,
                                        const std::vector<TPDF_BoundaryID>& borders, TPDF_SelectionList* selection,
                                        TPDF_PageReference* overlay) const;

    // Separation and diagnostics. The separated page is reset first;
    // useTempFiles 0 keeps the plate streams in memory (see
    // TINF_SeparatePageOp).
    TINF_OperationList SeparatePage(TPDF_PageReference* source, const std::vector<std::string>& colorantNames,
                                    const std::vector<CPDF_Color>& colorantColors, int32_t useViewAlternates,
                                    TPDF_SeparatedPage* result, int32_t useTempFiles = 1) const;
    TINF_OperationList DebugInternal(const std::string& command, const TINF_DisplayList* list,
                                     TPDF_PageReference* overlay) const;

    // The three content-writing settings and the resource context, with a
    // font cache of the command's own when given.
    TINF_PageWriteSettings GetWriteSettings(const std::shared_ptr<CPDF_FontCache>& fontCache = nullptr) const;

private:
    // The overlay document the operations draw into.
    static CPDF_Doc ResolveOverlayDoc(const TPDF_PageReference* overlay);
    std::string Title(int32_t type) const;
    std::wstring Button(int32_t type) const;

    std::vector<std::wstring> m_Titles;
    std::vector<std::wstring> m_Buttons;
    GLOB_Object m_Filter;
    GLOB_Object m_FilterParameters;
    GLOB_Object m_StreamDict;
    std::shared_ptr<FONT_ResourceContext> m_ResourceContext;
};
