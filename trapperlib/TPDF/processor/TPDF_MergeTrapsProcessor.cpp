#include "TPDF/processor/TPDF_MergeTrapsProcessor.h"

#include <vector>

#include "CPDE/CPDE_PathElement.h"
#include "CPDE/CPDE_TextObjectElement.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TPDF/processor/TPDF_OverprintApplier.h"

namespace {

bool IsEndPath(const CPDE_Element& element)
{
    const CPDE_PathElement* path = element.AsPathElement();
    return path && path->GetPaintOperator() == CPDE_PathElement::kEndPath;
}

CPDE_Element TextPart(const CPDE_Element& text, const std::vector<CPDE_Element>& parts)
{
    CPDE_Element part =
        CPDE_Element::MakeTextObject(parts, text.GetGraphicsState(), text.GetMarks(), text.GetResources());
    if (const CPDE_TextObjectElement* whole = text.AsTextObjectElement())
        part.AsTextObjectElement()->SetSource(whole->GetSource());
    return part;
}

} // namespace

TPDF_MergeTrapsProcessor::TPDF_MergeTrapsProcessor(const CPDF_Page& page, const TPDF_DeleteTrapsProcessor& deleter)
    : m_Page(page), m_Deleter(deleter)
{
}

TPDF_MergeTrapsProcessor::TPDF_MergeTrapsProcessor(const CPDF_Page& page, const TPDF_DeleteTrapsProcessor& deleter,
                                                   const TPDF_ObjectIDList& overprintOn,
                                                   const TPDF_ObjectIDList& overprintOff)
    : m_Page(page), m_Deleter(deleter), m_OverprintOn(overprintOn), m_OverprintOff(overprintOff)
{
}

TPDF_MergeTrapsProcessor::TPDF_MergeTrapsProcessor(const TPDF_MergeTrapsProcessor& other)
    : CPDE_ElementProcessorBase(other), m_Page(other.m_Page), m_Deleter(other.m_Deleter),
      m_OverprintOn(other.m_OverprintOn), m_OverprintOff(other.m_OverprintOff),
      m_LastEmitted(other.m_LastEmitted), m_Pending(other.m_Pending), m_Held(other.m_Held),
      m_HeldStrings(other.m_HeldStrings), m_HeldAt(other.m_HeldAt), m_Replaced(other.m_Replaced)
{
}

TPDF_MergeTrapsProcessor::~TPDF_MergeTrapsProcessor() = default;

CPDE_ElementProcessorBase* TPDF_MergeTrapsProcessor::Clone() const
{
    return new TPDF_MergeTrapsProcessor(*this);
}

void TPDF_MergeTrapsProcessor::OpenPageContent()
{
    if (m_Parser)
        return;
    m_Parser = std::make_unique<CPDE_ElementParser>(m_Page, CPDE_ElementParser::BuildAll);
    m_Parser->AddProcessor(m_Deleter);
    if ((m_OverprintOn && !m_OverprintOn->empty()) || (m_OverprintOff && !m_OverprintOff->empty()))
        m_Parser->AddProcessor(TPDF_OverprintApplier(m_OverprintOn, m_OverprintOff));
}

bool TPDF_MergeTrapsProcessor::TakeNext(CPDE_Element& element)
{
    if (m_Held.GetBody()) {
        if (m_HeldAt == 0) {
            element = m_Held;
        } else {
            const std::vector<CPDE_Element> rest(m_HeldStrings.begin() + static_cast<std::ptrdiff_t>(m_HeldAt),
                                                 m_HeldStrings.end());
            element = TextPart(m_Held, rest);
        }
        m_Held = CPDE_Element();
        m_HeldStrings.clear();
        m_HeldAt = 0;
        return true;
    }
    if (m_Pending.GetBody()) {
        element = m_Pending;
        m_Pending = CPDE_Element();
        return true;
    }
    OpenPageContent();
    if (!m_Parser->Next())
        return false;
    element = m_Parser->Current();
    return true;
}

bool TPDF_MergeTrapsProcessor::EmitHeldTextUpTo(int32_t id)
{
    std::vector<CPDE_Element> before;
    size_t at = m_HeldAt;
    for (; at < m_HeldStrings.size(); ++at) {
        const CPDE_Element& sub = m_HeldStrings[at];
        const int32_t c = sub.GetKind() == CPDE_EK_TextString ? TPDF_GetElementObjectID(sub) : 0;
        if (c != 0 && c > id)
            break;
        if (c != 0)
            m_LastEmitted = c;
        if (!IsReplaced(c))
            before.push_back(sub);
    }
    if (at == m_HeldStrings.size()) {
        // The rest goes out: the object itself when all of it does.
        CPDE_Element out;
        if (m_HeldAt == 0 && before.size() == m_HeldStrings.size())
            out = m_Held;
        else if (!before.empty())
            out = TextPart(m_Held, before);
        m_Held = CPDE_Element();
        m_HeldStrings.clear();
        m_HeldAt = 0;
        if (out.GetBody())
            PassToNext(out);
        return false;
    }
    // What lies past the limit waits; what waits for it (a trap whose owner
    // names no object) goes out after the strings before it.
    m_HeldAt = at;
    if (!before.empty()) {
        CPDE_Element part = TextPart(m_Held, before);
        PassToNext(part);
    }
    return true;
}

void TPDF_MergeTrapsProcessor::EmitUpTo(int32_t id, bool replacement)
{
    CPDE_Element element;
    while (replacement || m_LastEmitted < id) {
        if (m_Held.GetBody()) {
            if (EmitHeldTextUpTo(id))
                return;
            continue;
        }
        if (!TakeNext(element))
            return;
        if (element.GetKind() != CPDE_EK_TextObject) {
            int32_t kind = 0;
            const int32_t c = TPDF_GetElementObjectID(element, &kind);
            if (replacement && c != 0 && c > id) {
                m_Pending = element; // the replacement goes before it
                return;
            }
            const bool endsObject = kind == 2 || (kind == 0 && !IsEndPath(element));
            if (c != 0 && endsObject)
                m_LastEmitted = c;
            if (!IsReplaced(c))
                PassToNext(element);
            continue;
        }
        // A text object: its strings are held, and those up to the limit go
        // out; the rest waits for the traps after them.
        m_Held = element;
        if (const CPDE_TextObjectElement* text = element.AsTextObjectElement())
            for (CPDE_TextObjectElement::Iterator it(*text); !it.IsDone(); it.Next())
                m_HeldStrings.push_back(it.Current());
        m_HeldAt = 0;
    }
}

void TPDF_MergeTrapsProcessor::ProcessElement(CPDE_Element& element)
{
    const int32_t replaced = TPDF_GetElementObjectID(element);
    if (replaced != 0) {
        m_Replaced.insert(replaced);
        EmitUpTo(replaced, true);
        PassToNext(element);
        return;
    }
    EmitUpTo(TPDF_GetElementTrapOwnerID(element), false);
    PassToNext(element);
}

void TPDF_MergeTrapsProcessor::EndOfContent()
{
    OpenPageContent();
    CPDE_Element element;
    while (TakeNext(element)) {
        if (element.GetKind() == CPDE_EK_TextObject) {
            const CPDE_TextObjectElement* text = element.AsTextObjectElement();
            std::vector<CPDE_Element> kept;
            bool dropped = false;
            if (text) {
                for (CPDE_TextObjectElement::Iterator it(*text); !it.IsDone(); it.Next()) {
                    CPDE_Element sub = it.Current();
                    if (IsReplaced(TPDF_GetElementObjectID(sub)))
                        dropped = true;
                    else
                        kept.push_back(sub);
                }
            }
            if (!dropped) {
                PassToNext(element);
            } else if (!kept.empty()) {
                CPDE_Element rest = TextPart(element, kept);
                PassToNext(rest);
            }
            continue;
        }
        if (!IsReplaced(TPDF_GetElementObjectID(element)))
            PassToNext(element);
    }
}
