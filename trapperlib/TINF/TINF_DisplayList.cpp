#include "TINF/TINF_DisplayList.h"

#include "CPDE/CPDE_Element.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "GLIB/GLIB_New.h"
#include "GRPH/GRPH_Rect.h"
#include "TENG/iTENG_DisplayListCore.h"
#include "TINF/TINF_Exception.h"
#include "TINF/iTINF_DisplayListCore.h"
#include "TPDF/page/TPDF_PageTrapInfo.h"
#include "TPDF/mark/TPDF_TrapMark.h"
#include "TPDF/page/TPDF_UpdateDocumentTrapped.h"
#include "TPDF/TSIF_ObjectSpec.h"

namespace {

constexpr int32_t kNoScreen = -2;

GRPH_Rect Normalized(GRPH_Rect box)
{
    box.Normalize();
    return box;
}

TENG_DisplayList MakeEngineHandle(const CPDF_Doc& doc, int32_t pageIndex, const TPDF_ColorantDetails& details,
                                  int32_t bitmapMode, double complexBitmapTimeout)
{
    double box[4];
    TINF_DisplayList::ComputePageBox(doc.GetPage(static_cast<uint32_t>(pageIndex)), box);
    return TENG_DisplayList(box, details, bitmapMode, complexBitmapTimeout);
}

} // namespace

TINF_DisplayList::TINF_DisplayList() = default;

TINF_DisplayList::TINF_DisplayList(const CPDF_Doc& doc, int32_t pageIndex, const TPDF_ColorantDetails& details,
                                   int32_t bitmapMode, double complexBitmapTimeout)
    : TENG_DisplayList(MakeEngineHandle(doc, pageIndex, details, bitmapMode, complexBitmapTimeout)),
      m_PageCore(new (__LINE__, "TINF_DisplayList") iTINF_DisplayListCore(doc, pageIndex))
{
}

TINF_DisplayList::TINF_DisplayList(const TINF_DisplayList& other) = default;

TINF_DisplayList& TINF_DisplayList::operator=(const TINF_DisplayList& other)
{
    if (this != &other) {
        TENG_DisplayList::operator=(other);
        m_PageCore = other.m_PageCore;
    }
    return *this;
}

TINF_DisplayList::~TINF_DisplayList() = default;

void TINF_DisplayList::ComputePageBox(const CPDF_Page& page, double box[4])
{
    GRPH_Rect rect = Normalized(page.GetMediaBox());
    rect.Intersect(Normalized(page.GetCropBox()));
    rect.Intersect(Normalized(page.GetBleedBox()));
    box[0] = rect.x0;
    box[1] = rect.y0;
    box[2] = rect.x1;
    box[3] = rect.y1;
}

bool TINF_DisplayList::IsNull() const
{
    return !m_PageCore || TENG_DisplayList::IsNull();
}

iTINF_DisplayListCore& TINF_DisplayList::PageCore() const
{
    if (!m_PageCore)
        throw TINF_Exception(TINF_ErrNoPage, "The display list has no page", __FILE__, __LINE__);
    return *m_PageCore;
}

iTENG_DisplayListCore& TINF_DisplayList::EngineCore(bool needBuilt) const
{
    if (TENG_DisplayList::IsNull() || (needBuilt && !HasEngine()))
        throw TINF_Exception(TINF_ErrNoEngine, needBuilt ? "The display list has no built engine"
                                                         : "The display list has no engine",
                             __FILE__, __LINE__);
    return const_cast<TINF_DisplayList*>(this)->GetCore();
}

void TINF_DisplayList::ClearPreparedPage()
{
    if (m_PageCore)
        m_PageCore->ClearPreparedPage();
}

void TINF_DisplayList::SetObjectOverprint(const IDList& overprint, const IDList& knockout)
{
    ClearPreparedPage();
    EngineCore(true);
    TENG_DisplayList::SetObjectOverprint(overprint, knockout);
}

void TINF_DisplayList::ClearTrapIDs()
{
    ClearPreparedPage();
    EngineCore(true);
    TENG_DisplayList::ClearTrapIDs();
}

void TINF_DisplayList::RemoveTrapIDs(const BoundaryList& ids)
{
    ClearPreparedPage();
    EngineCore(true);
    TENG_DisplayList::RemoveTrapIDs(ids);
}

void TINF_DisplayList::Build(CPDE_ElementParser* source, GNRC_CancelCallback* callback)
{
    Build(source, false, callback);
}

void TINF_DisplayList::SetTrappingParameters(const TPDF_ColorantDetails& details)
{
    SetTrappingParameters(details, GetBitmapMode(), GetComplexBitmapTimeout());
}

CPDF_Page TINF_DisplayList::GetPageObject() const
{
    return m_PageCore ? m_PageCore->GetPageObject() : CPDF_Page();
}

CPDF_Doc TINF_DisplayList::GetDoc() const
{
    return m_PageCore ? m_PageCore->GetDoc() : CPDF_Doc();
}

int32_t TINF_DisplayList::GetPageIndex() const
{
    return m_PageCore ? m_PageCore->GetPageIndex() : 0;
}

CPDF_Page TINF_DisplayList::GetPreparedPage() const
{
    return m_PageCore ? m_PageCore->GetPreparedPage() : CPDF_Page();
}

void TINF_DisplayList::SetPreparedPage(const CPDF_Doc& doc, int32_t pageIndex)
{
    PageCore().SetPreparedPage(doc, pageIndex);
}

int32_t TINF_DisplayList::GetColorantCount() const
{
    return static_cast<int32_t>(GetTrappingParameters().GetColorantNames().size());
}

bool TINF_DisplayList::IsDirty() const
{
    return PageCore().IsDirty();
}

void TINF_DisplayList::ClearDirty()
{
    PageCore().SetDirty(false);
}

void TINF_DisplayList::MarkDirty()
{
    PageCore().SetDirty(true);
}

bool TINF_DisplayList::AreObjectScreensDeleted() const
{
    return PageCore().AreObjectScreensDeleted();
}

bool TINF_DisplayList::IsCommitBlocked() const
{
    return PageCore().IsCommitBlocked();
}

void TINF_DisplayList::SetCommitBlocked(int32_t blocked)
{
    PageCore().SetCommitBlocked(blocked != 0);
}

void TINF_DisplayList::Build(CPDE_ElementParser* source, bool resetScreens, GNRC_CancelCallback* callback)
{
    iTINF_DisplayListCore& page = PageCore();
    EngineCore(false).Build(source, callback);
    if (HasEngine() && (resetScreens || page.AreObjectScreensDeleted()))
        page.ResetScreenCounts(EngineCore(true).ResetObjectScreens());
    page.SetDirty(false);
}

int32_t TINF_DisplayList::TrapPage(const TPDF_TrappingParameters& parameters, CPDE_ContentRewriter& sink,
                                   GNRC_CancelCallback* callback)
{
    ClearPreparedPage();
    return EngineCore(true).TrapPage(parameters, sink, callback);
}

int32_t TINF_DisplayList::TrapSelection(const TPDF_TrappingParameters& parameters, const BoundaryList& selected,
                                        CPDE_ContentRewriter& sink, GNRC_CancelCallback* callback)
{
    ClearPreparedPage();
    return EngineCore(true).TrapSelection(parameters, selected, sink, callback);
}

void TINF_DisplayList::WriteTraps(const std::vector<TPDF_TrapMark>& records, CPDE_ContentRewriter& sink,
                                  GNRC_CancelCallback* callback)
{
    ClearPreparedPage();
    EngineCore(true).WriteTrapRecords(records, sink, callback);
}

int32_t TINF_DisplayList::ApplyTrapEdits(const std::vector<TPDF_TrapMark>& newRecords,
                                         const std::vector<TPDF_TrapMark>& editedRecords,
                                         const std::vector<std::vector<CPDE_Element>>& trapElements,
                                         CPDE_ContentRewriter& sink, GNRC_CancelCallback* callback)
{
    ClearPreparedPage();
    return EngineCore(true).ApplyTrapEdits(newRecords, editedRecords, trapElements, sink, callback);
}

bool TINF_DisplayList::EditTrapShape(bool add, const CPDF_Path& path, const GRPH_Matrix& matrix,
                                     const std::vector<CPDE_Element>& trapElements, CPDE_ContentRewriter& sink,
                                     GNRC_CancelCallback* callback)
{
    ClearPreparedPage();
    return EngineCore(true).EditTrapShape(add, path, matrix, trapElements, sink, callback);
}

int32_t TINF_DisplayList::KeepAway(const TPDF_TrappingParameters& parameters, CPDE_ContentRewriter& sink,
                                   GNRC_CancelCallback* callback)
{
    ClearPreparedPage();
    return EngineCore(true).KeepAway(parameters, sink, callback);
}

void TINF_DisplayList::DebugInternal(const char* command, CPDE_Element& out)
{
    EngineCore(true).DebugInternal(command, out);
}

void TINF_DisplayList::SetTrappingParameters(const TPDF_ColorantDetails& details, int32_t bitmapMode,
                                             double complexBitmapTimeout)
{
    iTENG_DisplayListCore& engine = EngineCore(false);
    if (bitmapMode == engine.GetBitmapMode() &&
        details.GetColorantNames() == engine.GetParameters().GetColorantNames()) {
        engine.SetComplexBitmapTimeout(complexBitmapTimeout);
        engine.SetTrappingParameters(details);
        return;
    }
    double box[4];
    engine.GetPageBox(box);
    engine.Init(box, details, bitmapMode, complexBitmapTimeout);
}

void TINF_DisplayList::UpdateObjectKinds()
{
    uint32_t kinds = 0;
    EngineCore(true);
    GetObjectKinds(kinds);
    PageCore().SetObjectKinds(kinds);
}

void TINF_DisplayList::SetObjectKinds(uint32_t kinds)
{
    PageCore().SetObjectKinds(kinds);
}

uint32_t TINF_DisplayList::GetObjectKinds() const
{
    return PageCore().GetObjectKinds();
}

TPDF_PageScreenInfo TINF_DisplayList::GetPageScreenInfo() const
{
    return PageCore().GetPageScreenInfo();
}

void TINF_DisplayList::SetPageScreenInfo(const TPDF_PageScreenInfo& record)
{
    PageCore().SetPageScreenInfo(record);
}

void TINF_DisplayList::UpdatePageScreens(const TPDF_PageScreenInfo& record)
{
    iTINF_DisplayListCore& page = PageCore();
    if (!(record == page.GetPageScreenInfo()) || page.AreObjectScreensDeleted())
        page.SetDirty(true);
    page.SetPageScreenInfo(record);
    if (!HasEngine())
        return;
    std::vector<int32_t> screens;
    std::vector<int32_t> curves;
    EngineCore(true).GetObjectScreens(screens, curves, nullptr, nullptr);
    page.SetScreenTally(screens);
    page.SetCurveTally(curves);
}

std::vector<int32_t> TINF_DisplayList::GetPageScreens() const
{
    return PageCore().GetPageScreens();
}

std::vector<int32_t> TINF_DisplayList::GetPageCalibrationCurves() const
{
    return PageCore().GetPageCalibrationCurves();
}

bool TINF_DisplayList::HasScreens() const
{
    const iTINF_DisplayListCore& page = PageCore();
    const TINF_IdTally& tally = page.GetScreenTally();
    const bool noPageScreen = page.GetPageScreenInfo().GetScreenID() == kNoScreen;
    if (!tally.empty())
        return !(noPageScreen && tally.size() == 1 && tally.begin()->first == kNoScreen);
    if (!noPageScreen)
        return true;
    const CPDF_Page pageObject = page.GetPageObject();
    if (pageObject.GetDict().IsEmpty())
        return false;
    return TPDF_PageTrapInfo(pageObject).HasObjectScreens() && !page.AreObjectScreensDeleted();
}

void TINF_DisplayList::SetObjectScreen(int32_t objectId, int32_t screen, int32_t curve,
                                       const std::vector<int32_t>& screenData)
{
    iTINF_DisplayListCore& page = PageCore();
    iTENG_DisplayListCore& engine = EngineCore(true);
    TSIF_ObjectSpec old;
    GetObjectProperties(objectId, old);
    engine.SetObjectScreen(objectId, screen, curve, screenData);
    page.ChangeObjectScreen(old.GetScreenID(), old.GetCalibrationID(), screen, curve);
}

void TINF_DisplayList::ClearAllScreens()
{
    iTINF_DisplayListCore& page = PageCore();
    if (HasEngine()) {
        EngineCore(true).ResetObjectScreens();
        page.ClearAllScreens();
        return;
    }
    page.SetPageScreenInfo(TPDF_PageScreenInfo());
    page.SetObjectScreensDeleted(true);
}

std::vector<int32_t> TINF_DisplayList::GetScreenObjectIDs() const
{
    std::vector<int32_t> ids;
    EngineCore(true).GetScreenableObjects(ids);
    return ids;
}

TINF_TrapperMemento TINF_DisplayList::CreateTrapperMemento() const
{
    const iTINF_DisplayListCore& page = PageCore();
    return TINF_TrapperMemento(page.GetDoc(), page.GetPageIndex(), GetTrappingParameters(), GetBitmapMode(),
                               GetComplexBitmapTimeout());
}

void TINF_DisplayList::RestoreTrapperMemento(const TINF_TrapperMemento& memento)
{
    // An empty snapshot names no page state to go back to.
    if (memento.IsUnchanged())
        return;
    if (!m_PageCore)
        m_PageCore = TMPL_ReferenceCountPointer<iTINF_DisplayListCore>(
            new (__LINE__, "TINF_DisplayList") iTINF_DisplayListCore(memento.GetDoc(), memento.GetPageIndex()));
    iTINF_DisplayListCore& page = *m_PageCore;
    page.SetPage(memento.GetDoc(), memento.GetPageIndex());
    page.ClearPreparedPage();

    const CPDF_Page pageObject = page.GetPageObject();
    double box[4];
    ComputePageBox(pageObject, box);
    const TPDF_ColorantDetails details = memento.GetTrappingParameters();
    if (TENG_DisplayList::IsNull())
        TENG_DisplayList::operator=(
            TENG_DisplayList(box, details, memento.GetBitmapMode(), memento.GetComplexBitmapTimeout()));
    else
        GetCore().Init(box, details, memento.GetBitmapMode(), memento.GetComplexBitmapTimeout());

    // Every copy is made before the page is touched, so that a failure
    // leaves the page whole.
    const GLOB_Object contents = memento.GetContents();
    const GLOB_Object resources = memento.GetResources();
    const GLOB_Object saved = memento.GetTrapInfo();
    pageObject.SetContents(contents);
    if (resources.IsEmpty())
        pageObject.GetDict().RemovePath(CPDF_PdfKeyResources.c_str());
    else
        pageObject.SetResources(resources);

    const TPDF_PageTrapInfo info(pageObject);
    if (!saved.IsEmpty() && saved.GetType() != GLOB_TypeDict) {
        // The page held no trap state, only an entry of another kind.
        info.ClearTrapInfo();
        pageObject.GetDict().PutCopied(CPDF_PdfKeyVAXO_Tools, saved);
    } else if (!saved.IsEmpty()) {
        info.SetTrapInfoDict(saved);
    } else {
        info.ClearTrapInfo();
        // The page had no state dictionary at all: leave none behind.
        const GLOB_Object left = info.GetTrapInfoDict();
        if (!left.IsEmpty() && left.GetImpl()->DictCountKeys(left) == 0)
            pageObject.GetDict().RemovePath(CPDF_PdfKeyVAXO_Tools.c_str());
    }
    TPDF_UpdateDocumentTrapped(page.GetDoc(), true);
}

TINF_TesselaMemento TINF_DisplayList::CreateTesselaMemento() const
{
    const iTINF_DisplayListCore& page = PageCore();
    std::vector<int32_t> screens;
    std::vector<int32_t> curves;
    std::vector<int32_t> indexes;
    TENG_PropertyTable table;
    if (HasEngine())
        EngineCore(true).GetObjectScreens(screens, curves, &indexes, &table);
    TINF_TesselaMemento memento;
    page.CreateTesselaMemento(memento, screens, curves, indexes, table);
    return memento;
}

void TINF_DisplayList::RestoreTesselaMemento(const TINF_TesselaMemento& memento)
{
    iTINF_DisplayListCore& page = PageCore();
    if (HasEngine() && !memento.GetObjectScreens().empty())
        EngineCore(true).RestoreObjectScreens(memento.GetObjectScreenIndexes(), memento.GetObjectCurves(),
                                       memento.GetObjectScreenIndexes(), memento.GetScreenTable());
    page.RestoreTesselaMemento(memento);
}
