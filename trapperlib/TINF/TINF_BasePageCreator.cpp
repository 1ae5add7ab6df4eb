#include "TINF/TINF_BasePageCreator.h"

#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_PathElement.h"
#include "CPDF/content/CPDF_ContentWriter.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/content/CPDF_MarkList.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/content/CPDF_Path.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "GLIB/GLIB_New.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GRPH/GRPH_Path.h"
#include "GRPH/GRPH_Rect.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/display/TPDF_DisplayPageReference.h"
#include "TPDF/display/TPDF_HighlightOverlayFilter.h"
#include "TPDF/display/TPDF_BasePageFilter.h"
#include "TPDF/page/TPDF_PageTrapInfo.h"
#include "TPDF/TSIF_ObjectSpec.h"

namespace {

using Flag = TPDF_DisplayOptions::Flag;

// Every private page's content is written with these rewriter flags.
constexpr int32_t kRewriterFlags = CPDE_ContentRewriter::ResourceOptions;

GLOB_Object FlateName()
{
    return GLOB_GetDefaultDoc().NewName("FlateDecode", false);
}

std::unique_ptr<CPDE_ContentRewriter> MakeWriter(const CPDF_Page& page, int32_t mode, const GLOB_Object& filter)
{
    return std::make_unique<CPDE_ContentRewriter>(page, mode, filter, GLOB_Object(), GLOB_Object(), kRewriterFlags);
}

// A new in-memory document with one page of the box.
CPDF_Doc NewPrivateDoc(const GRPH_Rect& box)
{
    CPDF_Doc doc = CPDF_NewPDFLDoc();
    doc.Create();
    doc.NewPage(0, box);
    return doc;
}

bool IsOpen(const CPDF_Doc& doc)
{
    return doc.IsValid() && doc.IsOpen();
}

bool SameFlags(const TPDF_DisplayOptions& a, const TPDF_DisplayOptions& b, std::initializer_list<Flag> flags)
{
    for (Flag f : flags)
        if (a.Test(f) != b.Test(f))
            return false;
    return true;
}

} // namespace

TINF_BasePageCreator::Close::~Close() = default;

TINF_BasePageCreator::TINF_BasePageCreator() = default;

TINF_BasePageCreator::TINF_BasePageCreator(const TINF_DisplayList* list, const TPDF_DisplayOptions* options,
                                           TPDF_DisplayPageReference* reference, int32_t forceNew)
    : m_List(list ? *list : TINF_DisplayList()),
      m_Options(options ? *options : TPDF_DisplayOptions()),
      m_Reference(reference),
      m_ForceNew(forceNew)
{
}

TINF_BasePageCreator::~TINF_BasePageCreator() = default;

CPDE_ElementProcessorBase* TINF_BasePageCreator::Clone() const
{
    return new (__LINE__, "TINF_BasePageCreator")
        TINF_BasePageCreator(&m_List, &m_Options, m_Reference, m_ForceNew);
}

std::vector<std::string> TINF_BasePageCreator::TransparentColorants(const TPDF_ColorantDetails& details)
{
    std::vector<std::string> names;
    for (const std::string& name : details.GetColorantNames())
        if (details.FindColorant(name).GetColorantType() == 0)
            names.push_back(name);
    return names;
}

void TINF_BasePageCreator::Initialise()
{
    if (m_Initialised)
        return;
    double corners[4];
    TINF_DisplayList::ComputePageBox(m_List.GetPageObject(), corners);
    const GRPH_Rect box(corners[0], corners[1], corners[2], corners[3]);
    InitialiseBase(box);
    InitialiseOverlay(box);
    m_Initialised = true;
}

void TINF_BasePageCreator::InitialiseBase(const GRPH_Rect& box)
{
    if (!m_Options.Test(Flag::TransparentObjectsHidden) && !m_Options.Test(Flag::TrapsHidden)) {
        m_BaseDoc = m_List.GetDoc();
        m_BaseIndex = m_List.GetPageIndex();
        return;
    }
    if (!m_ForceNew && m_Reference && IsOpen(m_Reference->GetDoc()) &&
        SameFlags(m_Reference->GetOptions(), m_Options, {Flag::TransparentObjectsHidden, Flag::TrapsHidden})) {
        m_BaseDoc = m_Reference->GetDoc();
        m_BaseIndex = m_Reference->GetPageIndex();
        return;
    }
    m_BaseDoc = NewPrivateDoc(box);
    m_BaseIndex = 0;
    const CPDF_Page page = m_BaseDoc.GetPage(0);
    std::vector<std::string> hidden;
    if (m_Options.Test(Flag::TransparentObjectsHidden))
        hidden = TransparentColorants(m_List.GetTrappingParameters());
    m_BaseWriter = MakeWriter(page, CPDF_ContentWriteMode::Replace, FlateName());
    m_BaseWriter->InstallWriter(TPDF_BasePageFilter(hidden, m_Options.Test(Flag::TrapsHidden), page));
}

void TINF_BasePageCreator::InitialiseOverlay(const GRPH_Rect& box)
{
    const bool overprint = m_Options.Test(Flag::OverprintedObjectsHighlighted);
    const bool traps = m_Options.Test(Flag::TrapsHighlighted);
    if (!overprint && !traps)
        return;
    // With a built engine the overprint outline is drawn at Close over the
    // overlay's whole content, so a reused overlay would lose its trap
    // highlights: with both highlight options it is made anew.
    const bool redrawsTraps = overprint && traps && m_List.HasEngine();
    if (!m_ForceNew && !redrawsTraps && m_Reference && IsOpen(m_Reference->GetSource().GetDoc()) &&
        SameFlags(m_Reference->GetOptions(), m_Options,
                  {Flag::OverprintedObjectsHighlighted, Flag::TrapsHighlighted}) &&
        (!overprint || SameFlags(m_Reference->GetOptions(), m_Options, {Flag::TransparentObjectsHidden}))) {
        m_OverlayDoc = m_Reference->GetSource().GetDoc();
        m_OverlayIndex = m_Reference->GetSource().GetPageIndex();
        return;
    }
    m_OverlayDoc = NewPrivateDoc(box);
    m_OverlayIndex = 0;
    const CPDF_Page page = m_OverlayDoc.GetPage(0);
    const TPDF_ColorantDetails details = m_List.GetTrappingParameters();
    const std::vector<std::string> colorants = details.GetColorantNames();
    const GRPH_Rect area = page.GetMediaBox();
    if (overprint && !m_List.HasEngine()) {
        m_OverprintWriter = MakeWriter(page, CPDF_ContentWriteMode::Replace, GLOB_Object());
        m_OverprintWriter->InstallWriter(TPDF_BasePageFilter(TransparentColorants(details), false, page));
        m_OverprintWriter->InstallWriter(TPDF_HighlightOverlayFilter(true, false, area, colorants, m_OverlayDoc));
    }
    if (traps) {
        m_TrapWriter = MakeWriter(page, overprint ? CPDF_ContentWriteMode::Append : CPDF_ContentWriteMode::Replace,
                                  FlateName());
        m_TrapWriter->InstallWriter(TPDF_HighlightOverlayFilter(false, true, area, colorants, m_OverlayDoc));
    }
}

void TINF_BasePageCreator::ProcessElement(CPDE_Element& element)
{
    Initialise();
    PassToNext(element);
    for (const auto* writer : {&m_BaseWriter, &m_OverprintWriter, &m_TrapWriter}) {
        if (*writer) {
            CPDE_Element copy = element;
            (*writer)->ProcessElement(copy);
        }
    }
}

void TINF_BasePageCreator::EndOfContent()
{
    Initialise();
}

void TINF_BasePageCreator::ReceiveParameter(const ParameterBase& parameter)
{
    if (!dynamic_cast<const Close*>(&parameter))
        return;
    Initialise();
    Finish();
}

void TINF_BasePageCreator::DrawEngineOverprint()
{
    const CPDF_Page page = m_OverlayDoc.GetPage(static_cast<uint32_t>(m_OverlayIndex));
    CPDE_ContentRewriter writer(page, CPDF_ContentWriteMode::Replace, FlateName(), GLOB_Object(), GLOB_Object(),
                                kRewriterFlags);
    TSIF_ObjectSpec overprinted;
    overprinted.SetMode(1);
    TENG_DisplayList::IDList ids;
    m_List.FindSimilarObjects(false, false, true, !m_Options.Test(Flag::TransparentObjectsHidden), overprinted, ids);
    GRPH_Path outline;
    m_List.GetVisibleBounds(ids, outline);
    if (!outline.IsEmpty()) {
        CPDF_GraphicsState state;
        state.SetLineWidth(0.0);
        state.SetFillColor(TPDF_HighlightOverlayFilter::DarkGray());
        state.SetStrokeColor(TPDF_HighlightOverlayFilter::MidGray());
        CPDE_Element path = CPDE_Element::MakePath(CPDE_PathElement::kFillStroke, CPDE_PathElement::kNoClip,
                                                   CPDF_Path(outline), state, CPDF_MarkList(), CPDF_ResourcesDict());
        writer.ProcessElement(path);
    }
    writer.Finish();
}

void TINF_BasePageCreator::Finish()
{
    if (m_Options.Test(Flag::OverprintedObjectsHighlighted) && m_List.HasEngine() && m_OverlayDoc.IsValid())
        DrawEngineOverprint();

    const bool ownPage = m_BaseDoc.IsSameDoc(m_List.GetDoc()) && m_BaseIndex == m_List.GetPageIndex();
    if (!ownPage && m_BaseDoc.IsValid()) {
        const GLOB_Object info = TPDF_PageTrapInfo(m_List.GetPageObject()).GetTrapInfoDict();
        if (!info.IsEmpty() && info.GetType() != GLOB_TypeNull)
            TPDF_PageTrapInfo(m_BaseDoc.GetPage(static_cast<uint32_t>(m_BaseIndex))).SetTrapInfoDict(info);
    }

    if (m_BaseWriter) {
        m_BaseWriter->Finish();
        m_BaseDoc.Save(0, 1);
    }
    if (m_OverprintWriter) {
        m_OverprintWriter->Finish();
        if (!m_TrapWriter)
            m_OverlayDoc.Save(0, 1);
    }
    if (m_TrapWriter) {
        m_TrapWriter->Finish();
        m_OverlayDoc.Save(0, 1);
    }

    if (!m_Reference)
        return;
    const TPDF_PageReference overlay =
        m_OverlayDoc.IsValid() ? TPDF_PageReference(m_OverlayDoc, m_OverlayIndex) : TPDF_PageReference();
    *m_Reference = TPDF_DisplayPageReference(m_BaseDoc, m_BaseIndex, m_Options, overlay);
}
