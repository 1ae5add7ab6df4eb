#include "CPDE/CPDE_ElementParser.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "CPDE/CPDE_AppendElement.h"
#include "CPDE/CPDE_FormXObjectElement.h"
#include "CPDE/CPDE_PathElement.h"
#include "CPDE/CPDE_RawOperator.h"
#include "CPDE/CPDE_TextObjectElement.h"
#include "CPDE/CPDE_TextStringElement.h"
#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/colour/CPDF_ColorSpaceCore.h"
#include "CPDF/content/CPDF_ContentOperators.h"
#include "CPDF/document/CPDF_Page.h"
#include "CPDF/shading/CPDF_Pattern.h"
#include "CPDF/shading/CPDF_Shading.h"
#include "CPDF/shading/CPDF_TilingPattern.h"
#include "CPDF/CPDF_Utils.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_New.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GRPH/GRPH_PathOperator.h"

namespace {

const char* const kSource = "CPDE_ElementParser";
// The name of an operator whose operand is no name.
const std::string kNoName;

// Content-operator codes the parser acts on.
using namespace CPDF_ContentOperatorCodes;

// The operator codes HandleOperator acts on, as bits of two words: the rest
// only change the content parser's own state and are read on at once.
struct CPDE_HandledOperators {
    uint64_t bits[2] = {0, 0};
    constexpr CPDE_HandledOperators()
    {
        const int32_t codes[] = {kOp_b,  kOp_B,  kOp_bStar, kOp_BStar, kOp_BDC, kOp_BMC, kOp_BT,    kOp_BX,
                                 kOp_d0, kOp_d1, kOp_Do,    kOp_DP,    kOp_EMC, kOp_ET,  kOp_EX,    kOp_f,
                                 kOp_F,  kOp_fStar, kOp_ID, kOp_MP,    kOp_n,   kOp_s,   kOp_S,     kOp_sh,
                                 kOp_Tj, kOp_TJ, kOp_W,     kOp_WStar, kOp_Quote, kOp_DoubleQuote};
        for (const int32_t code : codes)
            bits[code >> 6] |= uint64_t{1} << (code & 63);
    }
};
constexpr CPDE_HandledOperators kHandledOperators;

// The path-painting operators, which make most elements: tested ahead of the
// switch over every handled operator.
constexpr uint64_t kPathPaintBits = (uint64_t{1} << kOp_b) | (uint64_t{1} << kOp_B) | (uint64_t{1} << kOp_bStar) |
                                    (uint64_t{1} << kOp_BStar) | (uint64_t{1} << kOp_f) | (uint64_t{1} << kOp_F) |
                                    (uint64_t{1} << kOp_fStar) | (uint64_t{1} << kOp_n) | (uint64_t{1} << kOp_s) |
                                    (uint64_t{1} << kOp_S);
inline bool IsPathPaint(int32_t code)
{
    return static_cast<uint32_t>(code) < 64 && ((kPathPaintBits >> code) & 1) != 0;
}

const GLOB_Operand& Operand(const GLOB_OperandStack& operands, size_t fromTop)
{
    return operands.Get(operands.GetCount() - 1 - fromTop);
}

// The resource name of an operator that takes one (Do, sh); empty when its
// operand is no name.
std::string ResourceNameOperand(const GLOB_OperandStack& operands)
{
    const GLOB_Operand& operand = Operand(operands, 0);
    return operand.GetKind() == GLOB_OperandName ? operand.GetBytes() : std::string();
}

// Trims from the front of an element's marks those of the text object it
// goes into, so that it keeps only the marks opened inside it.
void TrimMarks(CPDE_Element& element, uint32_t count, const CPDF_MarkList& none)
{
    const uint32_t own = element.GetMarks().GetCount();
    const uint32_t n = std::min(count, own);
    if (n == 0)
        return;
    // Trimmed to nothing, the element shares the parser's empty list (a
    // list detaches before it changes).
    if (n == own) {
        element.SetMarks(none);
        return;
    }
    CPDF_MarkList marks(element.GetMarks());
    marks.RemoveMarks(0, n);
    element.SetMarks(marks);
}

// The XObject subtype test: a stream whose /Subtype is the name and whose
// /Type, when present, is XObject.
bool IsXObjectOf(const GLOB_Object& object, const char* subtype)
{
    if (object.IsEmpty() || object.GetType() != GLOB_TypeStream)
        return false;
    if (object.GetImpl()->DictKnown(object, "Type") && !object.HasType("XObject"))
        return false;
    return object.HasSubtype(subtype);
}

// The body of an element whose kind the parser has checked or made itself,
// without a run-time type test.
template <class Body>
Body* BodyOf(const CPDE_Element& element)
{
    return static_cast<Body*>(element.GetBody());
}

// A handle of the spare element with its body made again as Body(args) when
// no other handle shares it (nothing kept the element it was), else of a new
// body that becomes the spare: elements nobody keeps cost no allocation.
template <class Body, class Spare, class... Args>
[[gnu::cold, gnu::noinline]] void RenewSpare(Spare& spare, int32_t kind, const Args&... args)
{
    spare.element = CPDE_Element::Adopt(kind, GLIB_NEW Body(args...));
}

// A free spare's body lets go of what it shares with the parser (path,
// state, marks, record, sub-elements), taking them from a default body of
// its class.
template <class Body, class Spare>
[[gnu::cold, gnu::noinline]] void MakeBlank(Spare& spare, int32_t kind)
{
    spare.blank = CPDE_Element::Adopt(kind, GLIB_NEW Body());
}

// The path spare made again (see RecyclePath): a new body that holds the
// blank's state and an empty path until the reset gives it the painted path
// and lends it the parser's state.
template <class Spare>
[[gnu::cold, gnu::noinline]] void RenewSparePath(Spare& spare, int32_t code, int32_t clip, CPDF_Path& painted,
                                                 const CPDF_GraphicsState& state, const CPDF_MarkList& marks,
                                                 const CPDF_ResourcesDict& resources)
{
    if (spare.blank.GetKind() != CPDE_EK_Path)
        MakeBlank<CPDE_PathElement>(spare, CPDE_EK_Path);
    auto* body = GLIB_NEW CPDE_PathElement(code, clip, CPDF_Path(), spare.blank.GetGraphicsState(), marks, resources);
    spare.element = CPDE_Element::Adopt(CPDE_EK_Path, body);
    body->ResetTakingPath(code, clip, painted, state, marks, resources);
}

template <class Body, class Spare, class... Args>
CPDE_Element Recycle(Spare& spare, int32_t kind, const Args&... args)
{
    if (spare.element.GetKind() == kind && spare.element.GetShareCount() == 1) [[likely]]
        static_cast<Body*>(spare.element.GetBody())->Reset(args...);
    else
        RenewSpare<Body>(spare, kind, args...);
    spare.used = true;
    spare.marksShared = true;
    return spare.element;
}

// Recycle for a path: the body takes the painted path from the parser,
// which empties the body it gets in return before the next path, and reads
// the parser's state lent, so that neither side copies the path or counts
// its sharing of path or state. The spare is "used" only once it keeps a
// lent state (HandlePath), which it lets go of when it is free again.
template <class Spare>
CPDE_Element RecyclePath(Spare& spare, int32_t code, int32_t clip, CPDF_Path& painted,
                         const CPDF_GraphicsState& state, const CPDF_MarkList& marks,
                         const CPDF_ResourcesDict& resources)
{
    if (spare.element.GetKind() == CPDE_EK_Path && spare.element.GetShareCount() == 1) [[likely]]
        BodyOf<CPDE_PathElement>(spare.element)->ResetTakingPath(code, clip, painted, state, marks, resources);
    else
        RenewSparePath(spare, code, clip, painted, state, marks, resources);
    spare.marksShared = true;
    return spare.element;
}

template <class Body, class Spare>
[[gnu::always_inline]] inline void Blank(Spare& spare, int32_t kind)
{
    if (!spare.used || spare.element.GetShareCount() != 1)
        return;
    if (spare.blank.GetKind() != kind) [[unlikely]]
        MakeBlank<Body>(spare, kind);
    static_cast<Body*>(spare.element.GetBody())->Unshare(*static_cast<const Body*>(spare.blank.GetBody()));
    spare.used = false;
}

// A spare nobody else holds lets go of the open marks, taking the empty list.
template <class Spare>
inline void DropSpareMarks(Spare& spare, const CPDF_MarkList& none)
{
    if (spare.element.GetShareCount() != 1)
        return;
    // The body's own setter, which no element class replaces, without the
    // virtual call.
    spare.element.GetBody()->CPDE_ElementBase::SetMarks(none);
    spare.marksShared = false;
}

GRPH_Matrix MatrixEntry(const GLOB_Object& dict, const char* key, const GRPH_Matrix& fallback)
{
    GLOB_Object entry;
    if (!dict.GetImpl()->DictGetIfKnown(dict, key, entry) || !CPDF_CheckNumberArray(entry, 6, nullptr))
        return fallback;
    return CPDF_ArrayToMatrix(entry);
}

bool NearIdentity(const GRPH_Matrix& m)
{
    const double eps = 1.0 / 65535.0;
    return std::fabs(m.a - 1) <= eps && std::fabs(m.b) <= eps && std::fabs(m.c) <= eps &&
           std::fabs(m.d - 1) <= eps && std::fabs(m.e) <= eps && std::fabs(m.f) <= eps;
}

}  // namespace

CPDE_ElementPredicateBase* CPDE_ElementParser::FlattenAll::Clone() const { return GLIB_NEW FlattenAll(); }

CPDE_ElementPredicateBase* CPDE_ElementParser::FlattenNone::Clone() const { return GLIB_NEW FlattenNone(); }

CPDE_ElementParser::CPDE_ElementParser(const GLOB_StreamData& data, const GLOB_Object& resources, int32_t options,
                                       std::shared_ptr<FONT_ResourceContext> fontContext,
                                       std::shared_ptr<CPDF_FontCache> fontCache)
{
    Start(data, resources, CPDF_GraphicsState(), options, std::move(fontContext), std::move(fontCache));
}

CPDE_ElementParser::CPDE_ElementParser(const GLOB_StreamData& data, const GLOB_Object& resources,
                                       const CPDF_GraphicsState& state, int32_t options,
                                       std::shared_ptr<FONT_ResourceContext> fontContext,
                                       std::shared_ptr<CPDF_FontCache> fontCache)
{
    Start(data, resources, state, options, std::move(fontContext), std::move(fontCache));
}

CPDE_ElementParser::CPDE_ElementParser(const CPDF_Page& page, int32_t options,
                                       std::shared_ptr<FONT_ResourceContext> fontContext,
                                       std::shared_ptr<CPDF_FontCache> fontCache)
{
    Start(page.GetContentStreamData(), page.GetResources().GetDictionary(), CPDF_GraphicsState(), options,
          std::move(fontContext), std::move(fontCache));
}

CPDE_ElementParser::~CPDE_ElementParser() = default;

void CPDE_ElementParser::Start(const GLOB_StreamData& data, const GLOB_Object& resources,
                               const CPDF_GraphicsState& state, int32_t options,
                               std::shared_ptr<FONT_ResourceContext> fontContext,
                               std::shared_ptr<CPDF_FontCache> fontCache)
{
    m_Levels.reserve(32);
    m_Elements.reserve(32);
    m_Processors.Append(CPDE_AppendElement(&m_Elements));
    m_Levels.emplace_back(options, std::move(fontContext), std::move(fontCache));
    CPDE_ParseLevel& level = m_Levels.back();
    level.GetParser().Begin(data, resources, state, level.GetFontContext(), level.GetFontCache());
}

void CPDE_ElementParser::SetTextPredicate(const CPDE_ElementPredicateBase& predicate)
{
    m_TextPredicate.reset(predicate.Clone());
}

void CPDE_ElementParser::SetFormPredicate(const CPDE_ElementPredicateBase& predicate)
{
    m_FormPredicate.reset(predicate.Clone());
}

void CPDE_ElementParser::SetPatternPredicate(const CPDE_ElementPredicateBase& predicate)
{
    m_PatternPredicate.reset(predicate.Clone());
}

int32_t CPDE_ElementParser::AddProcessor(const CPDE_ElementProcessorBase& processor)
{
    const int32_t index = m_Processors.Count() - 1;
    m_Processors.ReplaceFrom(processor, index);
    m_Processors.Append(CPDE_AppendElement(&m_Elements));
    return index;
}

void CPDE_ElementParser::RemoveProcessors()
{
    m_Processors.Clear();
    m_Processors.Append(CPDE_AppendElement(&m_Elements));
}

bool CPDE_ElementParser::Next()
{
    ++m_Position;
    if (HasCurrent())
        return true;
    m_Elements.clear();
    m_Position = 0;
    ReleaseSpares();
    while (!m_Levels.empty()) {
        if (ParseStep())
            break;
        PopLevel();
        if (!m_Levels.empty() && m_Levels.back().GetPending().GetKind() == CPDE_EK_Path) {
            CPDE_Element path = m_Levels.back().TakePending();
            Emit(path);
        }
    }
    return HasCurrent() || !m_Levels.empty();
}

void CPDE_ElementParser::ReleaseSpares()
{
    // Mostly one spare was made again since the last call: the others cost
    // no call.
    if (m_SparePath.used) [[unlikely]]
        Blank<CPDE_PathElement>(m_SparePath, CPDE_EK_Path);
    if (m_SpareTextObject.used)
        Blank<CPDE_TextObjectElement>(m_SpareTextObject, CPDE_EK_TextObject);
    if (m_SpareTextString.used)
        Blank<CPDE_TextStringElement>(m_SpareTextString, CPDE_EK_TextString);
    if (m_SpareForm.used)
        Blank<CPDE_FormXObjectElement>(m_SpareForm, CPDE_EK_FormXObject);
}

void CPDE_ElementParser::ReleaseSpareMarks()
{
    // Mostly one spare was made again since its marks were let go: the
    // others cost a test each.
    if (m_SparePath.marksShared)
        DropSpareMarks(m_SparePath, m_NoMarks);
    if (m_SpareTextObject.marksShared)
        DropSpareMarks(m_SpareTextObject, m_NoMarks);
    if (m_SpareTextString.marksShared)
        DropSpareMarks(m_SpareTextString, m_NoMarks);
    if (m_SpareForm.marksShared)
        DropSpareMarks(m_SpareForm, m_NoMarks);
}

CPDE_Element CPDE_ElementParser::Current() const
{
    return HasCurrent() ? m_Elements[m_Position] : CPDE_Element();
}

bool CPDE_ElementParser::ParseAll()
{
    // Next to the end without handing out the elements: each batch the
    // processors let through is dropped, and the spares released, before the
    // next operator is read, as the next call of Next would. The chain's own
    // last processor only counts what arrives meanwhile.
    if (!m_Elements.empty())
        DropElements();
    uint64_t arrived = 0;
    auto* sink = dynamic_cast<CPDE_AppendElement*>(m_Processors.GetAt(m_Processors.Count() - 1));
    if (sink != nullptr && sink->GetBuffer() != &m_Elements)
        sink = nullptr;
    struct CountingSink {
        CPDE_AppendElement* sink;
        ~CountingSink()
        {
            if (sink != nullptr)
                sink->SetCounter(nullptr);
        }
    } counting{sink};
    if (sink != nullptr)
        sink->SetCounter(&arrived);
    // Whether elements came out since the last call, dropping them.
    const auto dropArrived = [&] {
        if (arrived == 0 && m_Elements.empty())
            return false;
        arrived = 0;
        DropElements();
        return true;
    };
    while (!m_Levels.empty()) {
        CPDE_ParseLevel& top = m_Levels.back();
        CPDF_ContentParser& parser = top.GetParser();
        const int32_t code = top.IsExhausted() ? -1 : parser.ParseToOperatorCodeIn(kHandledOperators.bits);
        if (code >= 0) {
            if (IsPathPaint(code))
                HandlePath(code == kOp_F ? kOp_f : code);
            else
                HandleOperator(code);
            dropArrived();
            continue;
        }
        top.SetExhausted();
        if (m_Levels.size() == 1) {
            // What the processors still hold comes out at the end, batch by
            // batch until they release nothing more.
            do
                m_Processors.NotifyEnd();
            while (dropArrived());
        }
        PopLevel();
        if (!m_Levels.empty() && m_Levels.back().GetPending().GetKind() == CPDE_EK_Path) {
            CPDE_Element path = m_Levels.back().TakePending();
            Emit(path);
            dropArrived();
        }
    }
    return true;
}

CPDF_GraphicsState CPDE_ElementParser::GetGraphicsState() const
{
    return m_Levels.empty() ? CPDF_GraphicsState() : m_Levels.back().GetParser().GetGraphicsState();
}

CPDF_ResourcesDict CPDE_ElementParser::GetResources() const
{
    return m_Levels.empty() ? CPDF_ResourcesDict() : m_Levels.back().GetParser().GetResources();
}

CPDF_GraphicsState CPDE_ElementParser::GetInitialGraphicsState() const
{
    return m_Levels.empty() ? CPDF_GraphicsState() : m_Levels.back().GetParser().GetInitialGraphicsState();
}

bool CPDE_ElementParser::IsAtEnd() const
{
    if (m_Levels.empty())
        return false;
    const CPDF_ContentParser& parser = m_Levels.back().GetParser();
    return parser.AtEnd() || parser.HasError();
}

bool CPDE_ElementParser::ParseStep()
{
    for (;;) {
        if (HasCurrent())
            return true;
        CPDE_ParseLevel& top = m_Levels.back();
        CPDF_ContentParser& parser = top.GetParser();
        if (top.IsExhausted() || !parser.ParseToOperatorIn(kHandledOperators.bits)) {
            top.SetExhausted();
            if (m_Levels.size() == 1) {
                m_Processors.NotifyEnd();
                return HasCurrent();
            }
            return false;
        }
        HandleOperator(parser.GetOperatorCode());
    }
}

void CPDE_ElementParser::HandleOperator(int32_t code)
{
    switch (code) {
    case kOp_b:
    case kOp_B:
    case kOp_bStar:
    case kOp_BStar:
    case kOp_f:
    case kOp_F:
    case kOp_fStar:
    case kOp_n:
    case kOp_s:
    case kOp_S: HandlePath(code == kOp_F ? kOp_f : code); break;
    case kOp_W:
    case kOp_WStar: m_Levels.back().SetClipOperator(code); break;
    case kOp_BT: HandleBeginText(); break;
    case kOp_ET: HandleEndText(); break;
    case kOp_Tj:
    case kOp_TJ:
    case kOp_Quote:
    case kOp_DoubleQuote: HandleTextString(); break;
    case kOp_BDC:
    case kOp_BMC: HandleBeginMark(code); break;
    case kOp_EMC: HandleEndMark(); break;
    case kOp_MP:
    case kOp_DP: HandleMarkPoint(code); break;
    case kOp_Do: HandleXObject(); break;
    case kOp_ID: HandleInlineImage(); break;
    case kOp_sh: HandleShading(); break;
    case kOp_BX:
    case kOp_EX: HandleRaw(code); break;
    case kOp_d0:
    case kOp_d1:
        // Glyph metrics mean nothing once the procedure is read inline.
        if (!m_TextPredicate)
            HandleRaw(code);
        else if (code == kOp_d1 && m_Levels.back().HasGlyph())
            m_Levels.back().SetGlyphUncoloured();
        break;
    default: break;
    }
}

void CPDE_ElementParser::Warn(const char* text) { GLIB_LogMessage(GLIB_LOG_WARNING, text, kSource, __LINE__); }

void CPDE_ElementParser::EmitInText(CPDE_Element& element)
{
    CPDE_Element& pending = m_Levels.back().GetPending();
    if (pending.GetKind() == CPDE_EK_TextObject) {
        TrimMarks(element, pending.GetMarks().GetCount(), m_NoMarks);
        BodyOf<CPDE_TextObjectElement>(pending)->AddSubElement(element);
        return;
    }
    Emit(element);
}

CPDE_Element CPDE_ElementParser::MakeRawElement(int32_t code)
{
    const CPDF_ContentParser& parser = m_Levels.back().GetParser();
    return CPDE_Element::MakeRaw(CPDE_RawOperator(code, parser.GetOperandStack()), parser.GetGraphicsState(),
                                 m_Marks, parser.GetResources());
}

void CPDE_ElementParser::HandleInlineImage()
{
    const CPDF_ContentParser& parser = m_Levels.back().GetParser();
    CPDE_Element image = CPDE_Element::MakeInlineImage(parser.GetInlineImage(), parser.GetGraphicsState(), m_Marks,
                                                       parser.GetResources());
    Emit(image);
}

void CPDE_ElementParser::HandleRaw(int32_t code)
{
    CPDE_Element raw = MakeRawElement(code);
    EmitInText(raw);
}

// ---------------------------------------------------------------- paths

bool CPDE_ElementParser::IsTilingFill(const CPDF_GraphicsState& state)
{
    if (state.GetFillColorSpace().GetFamily() != CPDF_CST_Pattern)
        return false;
    const CPDF_Pattern& pattern = state.GetFillPattern();
    return !pattern.IsEmpty() && pattern.Type() == 1;
}

void CPDE_ElementParser::HandlePath(int32_t code)
{
    CPDE_ParseLevel& level = m_Levels.back();
    CPDF_ContentParser& parser = level.GetParser();
    CPDF_Path& current = parser.GetCurrentPathToSwap();
    if (current.IsEmpty()) {
        // A clipping operator painted with no path is in the state as an
        // empty clipping path; past n no later path takes it.
        if (code == kOp_n)
            level.SetClipOperator(-1);
        return;
    }
    {
        CPDE_Element path = RecyclePath(m_SparePath, code, level.GetClipOperator(), current,
                                        parser.GetGraphicsStateRef(), m_Marks, parser.GetResources());
        level.SetClipOperator(-1);
        // With its pattern cells flattened (read next) the path goes no
        // further.
        if (!m_PatternPredicate || !CPDE_PathElement::IsFillOperator(code) ||
            !IsTilingFill(path.GetGraphicsState()) || !m_PatternPredicate->ShouldFlatten(path) ||
            !FlattenPatternPath(path))
            Emit(path);
    }
    // The parser's state is lent to the element until the parser reads on:
    // whatever kept the element (a processor, the buffer of Next) keeps a
    // handle of it.
    if (m_SparePath.element.GetShareCount() != 1) [[unlikely]]
        KeepSparePathState();
}

void CPDE_ElementParser::KeepSparePathState()
{
    m_SparePath.element.GetBody()->KeepLentState();
    m_SparePath.used = true;
}

// ---------------------------------------------------------------- text

void CPDE_ElementParser::HandleBeginText()
{
    CPDE_ParseLevel& level = m_Levels.back();
    const CPDF_ContentParser& parser = level.GetParser();
    level.SetPending(Recycle<CPDE_TextObjectElement>(m_SpareTextObject, CPDE_EK_TextObject,
                                                     parser.GetGraphicsStateRef(), m_Marks, parser.GetResources()));
    // The parts a processor may split it in know the text object they are.
    BodyOf<CPDE_TextObjectElement>(level.GetPending())->SetSource(std::make_shared<const int>(0));
}

void CPDE_ElementParser::HandleEndText()
{
    CPDE_ParseLevel& level = m_Levels.back();
    if (level.GetPending().GetKind() != CPDE_EK_TextObject) {
        Warn("Ignoring ET operator - no current text object!!!");
        return;
    }
    CPDE_Element object = level.TakePending();
    const uint32_t carried = object.GetMarks().GetCount();
    const uint32_t open = m_Marks.GetCount();
    if (open > carried) {
        Warn("Incorrect nesting of BDC/BMC and EMC operators  between BT and ET text operators - terminating "
             "nested marks.");
        ReleaseSpareMarks();
        m_Marks.RemoveMarks(carried, open - carried);
    }
    if (BodyOf<CPDE_TextObjectElement>(object)->GetCount() > 0)
        Emit(object);
}

void CPDE_ElementParser::HandleTextString()
{
    CPDE_ParseLevel& level = m_Levels.back();
    if (level.GetPending().GetKind() != CPDE_EK_TextObject) {
        Warn("ignoring text string operator - no current text object!!!");
        return;
    }
    const CPDF_ContentParser& parser = level.GetParser();
    CPDE_Element string = Recycle<CPDE_TextStringElement>(m_SpareTextString, CPDE_EK_TextString,
                                                          parser.GetTextString(), m_Marks, parser.GetResources());
    const CPDF_TextString& record = BodyOf<CPDE_TextStringElement>(string)->GetTextString();
    if ((m_TextPredicate && record.IsType3Font() && m_TextPredicate->ShouldFlatten(string) &&
         FlattenType3Text(string)) ||
        (m_PatternPredicate && IsTilingFill(record.GetGraphicsStateRef()) && record.HasGlyphOutlines() &&
         record.IsFilled() && m_PatternPredicate->ShouldFlatten(string) && FlattenPatternText(string))) {
        // Glyph procedures or pattern cells are read next, opening marks of
        // their own: the string's body lets go of the shared mark list first.
        string = CPDE_Element();
        Blank<CPDE_TextStringElement>(m_SpareTextString, CPDE_EK_TextString);
        return;
    }
    EmitInText(string);
}

// ---------------------------------------------------------------- marks

void CPDE_ElementParser::HandleBeginMark(int32_t code)
{
    const CPDF_ContentParser& parser = m_Levels.back().GetParser();
    const GLOB_OperandStack& operands = parser.GetOperandStack();
    if (code == kOp_BMC) {
        const GLOB_Operand& tag = Operand(operands, 0);
        if (tag.GetKind() != GLOB_OperandName) {
            Warn("BMC operator requires name operand.");
            return;
        }
        ReleaseSpareMarks();
        m_Marks.AddMark(TagMark(tag.GetBytes()));
        return;
    }
    const GLOB_Operand& tag = Operand(operands, 1);
    const GLOB_Operand& properties = Operand(operands, 0);
    if (tag.GetKind() == GLOB_OperandName && properties.GetKind() == GLOB_OperandDict) {
        ReleaseSpareMarks();
        m_Marks.AddMark(PropertiesMark(tag.GetBytes(), properties.GetObject(), true));
    } else if (tag.GetKind() == GLOB_OperandName && properties.GetKind() == GLOB_OperandName) {
        ReleaseSpareMarks();
        m_Marks.AddMark(PropertiesMark(tag.GetBytes(), parser.GetResources().GetProperties(properties.GetBytes()),
                                       false));
    } else {
        Warn("BDC operator requires either name and dict operands, or two name operands.");
    }
}

const CPDF_Mark& CPDE_ElementParser::TagMark(const std::string& tag)
{
    for (const CPDF_Mark& mark : m_TagMarks) {
        if (mark.GetTag() == tag)
            return mark;
    }
    if (m_TagMarks.size() >= kMaxTagMarks)
        m_TagMarks.erase(m_TagMarks.begin());
    m_TagMarks.emplace_back(tag, GLOB_Object(), false);
    return m_TagMarks.back();
}

CPDF_Mark CPDE_ElementParser::PropertiesMark(const std::string& tag, const GLOB_Object& properties,
                                             bool propertiesInline)
{
    // Alone on its body the spare is changed in place (its setters detach
    // only a shared body).
    if (m_SpareMark.GetShareCount() != 1)
        return CPDF_Mark(tag, properties, propertiesInline);
    m_SpareMark.Set(tag, properties, propertiesInline);
    return m_SpareMark;
}

void CPDE_ElementParser::HandleEndMark()
{
    const CPDE_Element& pending = m_Levels.back().GetPending();
    if (pending.GetKind() == CPDE_EK_TextObject && m_Marks.GetCount() == pending.GetMarks().GetCount()) {
        Warn("Incorrect nesting of BDC/BMC and EMC operators  between BT and ET text operators  - ignoring "
             "premature termination of mark.");
        return;
    }
    if (m_Marks.GetCount() == 0) {
        Warn("Ignoring mismatched BDC/BMC and EMC operator.");
        return;
    }
    ReleaseSpareMarks();
    // Once popped the closed mark may be alone on its body: the next BDC
    // fills it again. A spare that is free already stays (the mark closed
    // may be a shared tag mark).
    if (m_SpareMark.GetShareCount() != 1)
        m_SpareMark = m_Marks.GetMarkConst(m_Marks.GetCount() - 1);
    m_Marks.PopMark();
}

void CPDE_ElementParser::HandleMarkPoint(int32_t code)
{
    const CPDF_ContentParser& parser = m_Levels.back().GetParser();
    const GLOB_OperandStack& operands = parser.GetOperandStack();
    CPDF_Mark mark("", GLOB_Object(), false);
    if (code == kOp_MP) {
        const GLOB_Operand& tag = Operand(operands, 0);
        if (tag.GetKind() == GLOB_OperandName)
            mark.SetTag(tag.GetBytes());
        else
            Warn("MP operator requires name operand.");
    } else {
        const GLOB_Operand& tag = Operand(operands, 1);
        const GLOB_Operand& properties = Operand(operands, 0);
        if (tag.GetKind() == GLOB_OperandName && properties.GetKind() == GLOB_OperandDict) {
            mark.SetTag(tag.GetBytes());
            mark.SetProperties(properties.GetObject());
            mark.SetPropertiesInline(true);
        } else if (tag.GetKind() == GLOB_OperandName && properties.GetKind() == GLOB_OperandName) {
            mark.SetTag(tag.GetBytes());
            mark.SetProperties(parser.GetResources().GetProperties(properties.GetBytes()));
            mark.SetPropertiesInline(false);
        } else {
            Warn("DP operator requires either name and dict operands, or two name operands.");
        }
    }
    CPDE_Element point = CPDE_Element::MakeMarkPoint(mark, parser.GetGraphicsState(), m_Marks, parser.GetResources());
    EmitInText(point);
}

// ---------------------------------------------------------------- XObjects and shadings

CPDE_ElementParser::KnownXObject& CPDE_ElementParser::KnownXObjectOf(const GLOB_Object& object)
{
    for (KnownXObject& known : m_KnownXObjects) {
        if (CPDE_SameObjectHandle(known.object, object))
            return known;
    }
    const int32_t kind = IsXObjectOf(object, "Form")    ? kFormXObject
                         : IsXObjectOf(object, "Image") ? kImageXObject
                         : IsXObjectOf(object, "PS")    ? kPSXObject
                                                        : kOtherXObject;
    // The oldest entry makes room once the list is full.
    if (m_KnownXObjects.size() < kMaxKnownXObjects) {
        m_KnownXObjects.emplace_back();
        m_KnownXObjects.back().object = object;
        m_KnownXObjects.back().kind = kind;
        return m_KnownXObjects.back();
    }
    KnownXObject& entry = m_KnownXObjects[m_NextKnownXObject++ % kMaxKnownXObjects];
    entry = KnownXObject();
    entry.object = object;
    entry.kind = kind;
    return entry;
}

CPDE_ElementParser::KnownXObject* CPDE_ElementParser::KnownXObjectNamed(const std::string& name,
                                                                      const CPDF_ResourcesDict& resources)
{
    for (KnownXObject& known : m_KnownXObjects) {
        if (known.name == name && CPDE_SameObjectHandle(known.foundIn, resources.GetDictionary()))
            return &known;
    }
    return nullptr;
}

CPDE_ElementParser::KnownXObject* CPDE_ElementParser::LookUpXObject(const std::string& name,
                                                                   const CPDF_ResourcesDict& resources)
{
    const GLOB_Object object = resources.GetXObject(name);
    if (object.IsEmpty())
        return nullptr;
    KnownXObject& known = KnownXObjectOf(object);
    // Only a name of the dictionary itself is remembered with it: one found
    // in the enclosing resources may mean another object where the same
    // form is drawn from other content.
    const GLOB_Object own = resources.GetXObjectDictionary();
    if (own.GetType() == GLOB_TypeDict && own.GetImpl()->DictKnown(own, name)) {
        known.name = name;
        known.foundIn = resources.GetDictionary();
    }
    return &known;
}

void CPDE_ElementParser::HandleXObject()
{
    const CPDF_ContentParser& parser = m_Levels.back().GetParser();
    // The name is the operand's own bytes, valid until the next operator.
    const GLOB_Operand& operand = Operand(parser.GetOperandStack(), 0);
    const std::string& name = operand.GetKind() == GLOB_OperandName ? operand.GetBytes() : kNoName;
    KnownXObject* known = nullptr;
    if (!name.empty()) {
        known = KnownXObjectNamed(name, parser.GetResources());
        if (known == nullptr)
            known = LookUpXObject(name, parser.GetResources());
    }
    if (known == nullptr) {
        HandleOtherXObject(kOtherXObject, name, GLOB_Object());
        return;
    }
    // The entry stays where it is until the next look-up of a new XObject.
    const GLOB_Object& object = known->object;
    if (known->kind == kFormXObject) {
        CPDE_Element form = Recycle<CPDE_FormXObjectElement>(m_SpareForm, CPDE_EK_FormXObject, name, object,
                                                             parser.GetGraphicsStateRef(), m_Marks,
                                                             parser.GetResources());
        if (m_FormPredicate && m_FormPredicate->ShouldFlatten(form) && MayNest(object, "Form XObject")) {
            FlattenForm(form, *known);
            // The form's own content is read next: a body left sharing the
            // marks and state would make its first mark or state change a copy.
            form = CPDE_Element();
            Blank<CPDE_FormXObjectElement>(m_SpareForm, CPDE_EK_FormXObject);
        } else {
            Emit(form);
        }
        return;
    }
    HandleOtherXObject(known->kind, name, object);
}

void CPDE_ElementParser::HandleOtherXObject(int32_t kind, const std::string& name, const GLOB_Object& object)
{
    const CPDF_ContentParser& parser = m_Levels.back().GetParser();
    if (kind == kImageXObject) {
        CPDE_Element image = CPDE_Element::MakeImageXObject(name, object, parser.GetGraphicsState(), m_Marks,
                                                            parser.GetResources());
        Emit(image);
        return;
    }
    if (kind == kPSXObject) {
        CPDE_Element ps = CPDE_Element::MakePSXObject(name, object, parser.GetGraphicsState(), m_Marks,
                                                      parser.GetResources());
        Emit(ps);
        return;
    }
    const std::string text = "XObject " + name + " is not image and not form - processed as raw element.";
    GLIB_LogMessage(GLIB_LOG_INFO, text.c_str(), kSource, __LINE__);
    CPDE_Element raw = MakeRawElement(kOp_Do);
    Emit(raw);
}

void CPDE_ElementParser::HandleShading()
{
    const CPDF_ContentParser& parser = m_Levels.back().GetParser();
    const std::string name = ResourceNameOperand(parser.GetOperandStack());
    const GLOB_Object object = name.empty() ? GLOB_Object() : parser.GetResources().GetShading(name);
    CPDE_Element shading = CPDE_Element::MakeShading(name, CPDF_Shading(object), parser.GetGraphicsState(), m_Marks,
                                                     parser.GetResources());
    Emit(shading);
}

// ---------------------------------------------------------------- flattening

bool CPDE_ElementParser::MayNest(const GLOB_Object& source, const char* what)
{
    bool open = false;
    for (const CPDE_ParseLevel& level : m_Levels)
        open = open || level.IsReading(source);
    if (!open && m_Levels.back().GetDepth() < kMaxNesting)
        return true;
    const std::string text = std::string(what) + (open ? " is already being read" : " is nested too deeply") +
                             " - not flattened.";
    Warn(text.c_str());
    return false;
}

CPDE_ParseLevel& CPDE_ElementParser::PushLevel(int32_t options, const CPDE_ParseLevel& opener,
                                               const GLOB_Object& source)
{
    // The opener is a level of the stack, which may move as it grows: what
    // the new level takes of it is read first.
    std::shared_ptr<FONT_ResourceContext> fontContext = opener.GetFontContext();
    std::shared_ptr<CPDF_FontCache> fontCache = opener.GetFontCache();
    const int32_t depth = opener.GetDepth() + 1;
    // A free level goes onto the stack as it is, without a move through a
    // level of its own on the way.
    size_t k = m_FreeLevels.size();
    while (k > 0 && m_FreeLevels[k - 1].GetOptions() != options)
        --k;
    if (k > 0) {
        m_Levels.push_back(std::move(m_FreeLevels[k - 1]));
        m_FreeLevels.erase(m_FreeLevels.begin() + static_cast<std::ptrdiff_t>(k - 1));
        m_Levels.back().Reuse(std::move(fontContext), std::move(fontCache));
    } else {
        m_Levels.emplace_back(options, std::move(fontContext), std::move(fontCache));
    }
    CPDE_ParseLevel& level = m_Levels.back();
    level.SetSource(source);
    level.SetDepth(depth);
    return level;
}

CPDE_ParseLevel CPDE_ElementParser::NewLevel(int32_t options, const CPDE_ParseLevel& opener,
                                             const GLOB_Object& source)
{
    for (size_t k = m_FreeLevels.size(); k-- > 0;) {
        if (m_FreeLevels[k].GetOptions() != options)
            continue;
        CPDE_ParseLevel level = std::move(m_FreeLevels[k]);
        m_FreeLevels.erase(m_FreeLevels.begin() + static_cast<std::ptrdiff_t>(k));
        level.Reuse(opener.GetFontContext(), opener.GetFontCache());
        level.SetSource(source);
        level.SetDepth(opener.GetDepth() + 1);
        return level;
    }
    CPDE_ParseLevel level(options, opener.GetFontContext(), opener.GetFontCache());
    level.SetSource(source);
    level.SetDepth(opener.GetDepth() + 1);
    return level;
}

namespace {

// A path a glyph procedure fills, neither stroked nor clipping: painted so
// in the text's colour, it is what the glyph shown in its font paints.
bool IsGlyphFill(const CPDE_PathElement* path)
{
    return path != nullptr && path->IsFillOperator() && !path->IsStrokeOperator() && !path->HasClipOperator();
}

}  // namespace

void CPDE_ElementParser::EmitInGlyph(CPDE_Element& element)
{
    // The glyphs this element is painted in: the top level and the levels
    // it was opened from, one less deep each (the glyphs of a string wait
    // side by side, at one depth). Those below the top paint more than one
    // element now, and what they hold came first.
    CPDE_ParseLevel& top = m_Levels.back();
    int32_t depth = top.GetDepth();
    for (size_t k = m_Levels.size() - 1; k-- > 0;) {
        CPDE_ParseLevel& level = m_Levels[k];
        if (level.GetDepth() != depth - 1)
            continue;
        depth = level.GetDepth();
        if (level.HasGlyph()) {
            ReleaseGlyphElement(level, false);
            level.SetGlyphElements(2);
        }
    }
    if (top.HasGlyph()) {
        const int32_t kind = element.GetKind();
        const CPDE_PathElement* path = element.AsPathElement();
        if (top.GetGlyphElements() == 0 &&
            (kind == CPDE_EK_InlineImage || kind == CPDE_EK_ImageXObject || IsGlyphFill(path))) {
            element.GetBody()->KeepLentState();
            top.GetGlyphElement() = element;
            top.CountGlyphElement();
            return;
        }
        if (top.GetGlyphElements() == 0 && path != nullptr &&
            path->GetPaintOperator() == CPDE_PathElement::kEndPath) {
            element.GetBody()->KeepLentState();
            top.GetGlyphClips().push_back(element);
            return;
        }
        ReleaseGlyphElement(top, false);
        top.SetGlyphElements(2);
    }
    m_Processors.Process(element);
}

void CPDE_ElementParser::ReleaseGlyphElement(CPDE_ParseLevel& level, bool last)
{
    if (level.GetGlyphElement().GetBody() == nullptr && level.GetGlyphClips().empty())
        return;
    CPDE_Element element = level.GetGlyphElement();
    level.GetGlyphElement() = CPDE_Element();
    std::vector<CPDE_Element> clips;
    clips.swap(level.GetGlyphClips());
    bool known = false;
    CPDE_ImageElementBase* image = element.AsImageElementBase();
    CPDE_PathElement* path = element.AsPathElement();
    if (last && level.GetGlyphElements() == 1 && level.IsGlyphUncoloured() &&
        ((image != nullptr && image->IsImageMask()) || IsGlyphFill(path))) {
        // A mask or a path filled with the text's colour (a clip of the
        // procedure's own comes back with it).
        CPDE_ParseLevel::GlyphSource& glyph = *level.GetGlyph();
        const CPDF_GraphicsState& shown = glyph.glyph.GetGraphicsStateRef();
        const CPDF_GraphicsState& state = element.GetGraphicsState();
        if (shown.GetTextState().GetRenderMode() == 0 && shown.GetFillColorSpace().GetFamily() != CPDF_CST_Pattern) {
            glyph.ctm = state.GetCTM();
            glyph.clip = state.GetClipPath();
            if (image != nullptr)
                image->SetGlyphSource(level.TakeGlyph());
            else
                path->SetGlyphSource(level.TakeGlyph());
            known = true;
        }
    }
    // The procedure's clips are its own, set again when the glyph is shown:
    // they go with a glyph written back as text (its image keeps them in its
    // state).
    if (!known) {
        for (CPDE_Element& clip : clips)
            m_Processors.Process(clip);
    }
    if (element.GetBody() != nullptr)
        m_Processors.Process(element);
}

void CPDE_ElementParser::PopLevel()
{
    if (m_Levels.back().HasGlyph()) [[unlikely]] {
        ReleaseGlyphElement(m_Levels.back(), true);
        m_Levels.back().SetGlyph(nullptr);
        --m_OpenGlyphs;
    }
    if (m_FreeLevels.size() < kMaxFreeLevels) {
        // A kept level shares no state with the content it was opened from,
        // whose next change of that state would otherwise make a copy.
        m_Levels.back().GetParser().ReleaseSharedState();
        m_FreeLevels.push_back(std::move(m_Levels.back()));
    }
    m_Levels.pop_back();
}

void CPDE_ElementParser::FlattenForm(const CPDE_Element& element, KnownXObject& known)
{
    if (!known.formRead) {
        const CPDF_FormXObject form = BodyOf<CPDE_FormXObjectElement>(element)->GetForm();
        known.matrix = form.GetMatrix();
        known.bbox = form.GetBBox();
        known.data = form.GetStreamData();
        known.hasResources = form.HasResources();
        if (known.hasResources)
            known.resources = form.GetResources();
        known.formRead = true;
    }
    // A form without resources draws with those of the content around it; a
    // form with resources of its own looks the names they lack up there (as
    // they stand: the rare pattern found so is not rebased to the form).
    const CPDF_ResourcesDict enclosing = element.GetResources();
    CPDF_ResourcesDict resources = known.hasResources ? known.resources : enclosing;
    RebasePatterns(element.GetGraphicsState().GetCTM(), resources);
    const size_t opener = m_Levels.size() - 1;
    CPDE_ParseLevel& level = PushLevel(m_Levels[opener].GetOptions(), m_Levels[opener], known.object);
    level.GetParser().BeginFormXObject(known.data, resources.GetDictionary(), element.GetGraphicsState(),
                                       known.matrix, known.bbox, level.GetFontContext(),
                                       level.GetFontCache());
    const CPDF_ResourcesDict* outer = known.hasResources ? &enclosing : enclosing.GetEnclosing();
    if (outer)
        level.GetParser().SetEnclosingResources(*outer);
}

CPDF_TextState CPDE_ElementParser::StripTextClip(CPDE_Element& element)
{
    CPDF_GraphicsState state = element.GetGraphicsState();
    const int32_t mode = state.GetTextState().GetRenderMode();
    if (CPDF_RenderModeClips(mode)) {
        state.GetTextState().SetRenderMode(CPDF_RenderModeWithoutClip(mode));
        element.SetGraphicsState(state);
    }
    CPDF_TextState last = state.GetTextState();
    if (CPDE_TextObjectElement* object = element.AsTextObjectElement()) {
        for (const CPDE_Element& sub : object->GetSubElements()) {
            CPDE_Element handle = sub;
            if (handle.GetBody() != nullptr)
                last = StripTextClip(handle);
        }
    }
    return last;
}

CPDF_TextState CPDE_ElementParser::SplitTextObject(size_t levelIndex)
{
    CPDE_Element object = m_Levels[levelIndex].TakePending();
    const CPDF_TextState split = StripTextClip(object);
    CPDE_Element fresh = CPDE_Element::MakeTextObject(CPDE_ElementList(), object.GetGraphicsState(),
                                                      object.GetMarks(), object.GetResources());
    fresh.AsTextObjectElement()->SetSource(object.AsTextObjectElement()->GetSource());
    if (object.AsTextObjectElement()->GetCount() > 0)
        Emit(object);
    m_Levels[levelIndex].SetPending(fresh);
    return split;
}

bool CPDE_ElementParser::FlattenType3Text(const CPDE_Element& string)
{
    const CPDF_TextString& record = string.AsTextStringElement()->GetTextString();
    const CPDF_Font& font = record.GetGraphicsStateRef().GetTextState().GetFont();
    const GLOB_Object fontDict = font.IsEmpty() ? GLOB_Object() : font.GetCore()->GetDict();
    if (fontDict.IsEmpty() || !MayNest(fontDict, "Type 3 font"))
        return false;
    // The parts of the text object around the glyphs, and the glyphs, know
    // the text object they come from.
    CPDE_Element& object = m_Levels.back().GetPending();
    CPDE_TextObjectElement* body = BodyOf<CPDE_TextObjectElement>(object);
    if (!body->GetSource())
        body->SetSource(std::make_shared<const int>(0));
    const std::shared_ptr<const int> text = body->GetSource();
    const CPDF_MarkList outer = object.GetMarks();
    CPDF_TextState split = SplitTextObject(m_Levels.size() - 1);
    split.ResetMatrices();

    // One level per glyph, collected in order and pushed in reverse so that
    // the first glyph is read first.
    const size_t opener = m_Levels.size() - 1;
    const GLOB_Object resources = m_Levels[opener].GetParser().GetResources().GetDictionary();
    const CPDF_GraphicsState state = record.GetGraphicsState();
    std::vector<CPDE_ParseLevel> glyphs;
    const CPDF_ResourcesDict& stringResources = m_Levels[opener].GetParser().GetResources();
    CPDE_ParseLevel::GlyphSource* last = nullptr;
    CPDF_TextString::GlyphIterator it(record);
    for (; it.HasGlyph(); it.Next()) {
        CPDE_ParseLevel level = NewLevel(m_Levels[opener].GetOptions(), m_Levels[opener], fontDict);
        it.StartGlyphContent(resources, state, split, level.GetParser(), level.GetFontContext());
        // The glyph shown alone where the string shows it.
        auto glyph = std::make_shared<CPDE_ParseLevel::GlyphSource>();
        CPDF_GraphicsState placed(state);
        placed.GetTextState() = it.MakeTextState(placed.GetTextState());
        GLOB_OperandStack code;
        code.PushString(it.GetCodeBytes());
        glyph->glyph = CPDF_TextString(kOp_Tj, code, placed);
        glyph->resources = stringResources;
        glyph->text = text;
        glyph->outer = outer;
        glyph->adjustments = it.GetAdjustments();
        glyph->before = it.GetTextMatrixBefore();
        glyph->after = it.GetTextMatrix();
        glyph->after.e += it.GetDisplacement().x;
        glyph->after.f += it.GetDisplacement().y;
        last = glyph.get();
        level.SetGlyph(std::move(glyph));
        glyphs.push_back(std::move(level));
    }
    // The numbers after the last glyph go with it.
    if (last != nullptr) {
        last->trailing = it.GetAdjustments();
        last->after = it.GetTextMatrix();
    }
    m_OpenGlyphs += glyphs.size();
    for (auto glyph = glyphs.rbegin(); glyph != glyphs.rend(); ++glyph)
        m_Levels.push_back(std::move(*glyph));
    return true;
}

bool CPDE_ElementParser::FlattenPatternText(const CPDE_Element& string)
{
    const CPDF_TextString& record = string.AsTextStringElement()->GetTextString();
    const CPDF_GraphicsState& state = record.GetGraphicsStateRef();
    CPDF_Path outline;
    record.ForEachGlyph(outline, true);
    outline.SetFillRule(1);
    CPDF_PathList clip(state.GetClipPath());
    clip.Append(outline);
    const size_t opener = m_Levels.size() - 1;
    // A refused pattern leaves the text object whole.
    if (ExpandFillPattern(state, clip) < 0)
        return false;
    // The cells are above the opener now: the split and the stroke-only copy
    // belong to the opener's text object, which comes out at ET.
    SplitTextObject(opener);
    if (record.IsStroked()) {
        CPDE_Element stroke = string.Clone();
        CPDF_GraphicsState strokeState = stroke.GetGraphicsState();
        strokeState.GetTextState().SetRenderMode(1);
        stroke.SetGraphicsState(strokeState);
        CPDE_Element& pending = m_Levels[opener].GetPending();
        TrimMarks(stroke, pending.GetMarks().GetCount(), m_NoMarks);
        pending.AsTextObjectElement()->AddSubElement(stroke);
    }
    return true;
}

bool CPDE_ElementParser::FlattenPatternPath(const CPDE_Element& element)
{
    const CPDE_PathElement* pathElement = element.AsPathElement();
    const CPDF_GraphicsState& state = element.GetGraphicsState();
    CPDF_Path path(pathElement->GetPath());
    path.Transform(state.GetCTM());
    const int32_t count = path.GetOperatorCount();
    if (count > 0 && path.GetOperator(count - 1) != GRPH_PathOperator::ClosePath &&
        path.GetOperator(count - 1) != GRPH_PathOperator::Rect)
        path.AddOperator(GRPH_PathOperator::ClosePath);
    CPDF_PathList clip(state.GetClipPath());
    clip.Append(path);
    const size_t opener = m_Levels.size() - 1;
    const int64_t pushed = ExpandFillPattern(state, clip);
    if (pushed < 0)
        return false;
    if (pathElement->IsStrokeOperator()) {
        CPDE_Element stroke = CPDE_Element::MakePath(CPDF_StrokeOnlyOperator(pathElement->GetPaintOperator()),
                                                     pathElement->GetClipOperator(), pathElement->GetPath(), state,
                                                     element.GetMarks(), element.GetResources());
        // With no cell pushed nothing would release a pending stroke in
        // order: it goes on at once.
        if (pushed == 0)
            Emit(stroke);
        else
            m_Levels[opener].SetPending(stroke);
    }
    return true;
}

int64_t CPDE_ElementParser::ExpandFillPattern(const CPDF_GraphicsState& state, const CPDF_PathList& clip)
{
    CPDF_ColorSpace base;
    if (state.GetFillColorSpace().GetCore() != nullptr)
        state.GetFillColorSpace().GetCore()->HasBaseColorSpace(&base);
    const CPDF_TilingPattern pattern = state.GetFillPattern().AsTilingPattern();
    const CPDF_GraphicsState baseState = m_Levels.back().GetParser().GetInitialGraphicsState();
    return ExpandTilingPattern(pattern, clip, base, state.GetFillColor(), baseState);
}

int64_t CPDE_ElementParser::ExpandTilingPattern(const CPDF_TilingPattern& pattern, const CPDF_PathList& clip,
                                                const CPDF_ColorSpace& baseSpace, const CPDF_Color& color,
                                                const CPDF_GraphicsState& baseState)
{
    if (pattern.GetObject().GetType() != GLOB_TypeStream) {
        Warn("Tiling pattern is not a stream - pattern fill not flattened.");
        return -1;
    }
    const GRPH_Point steps = pattern.GetSteps();
    const double xs = std::fabs(steps.x);
    const double ys = std::fabs(steps.y);
    if (!std::isfinite(xs) || !std::isfinite(ys) || xs == 0.0 || ys == 0.0) {
        Warn("Tiling pattern step is 0 or not finite - pattern fill not flattened.");
        return -1;
    }
    if (!MayNest(pattern.GetObject(), "Tiling pattern"))
        return -1;

    GRPH_Matrix m = GRPH_Matrix::Multiply(pattern.GetMatrix(), baseState.GetCTM());
    const GRPH_Matrix inverse = m.Invert();
    GRPH_Rect area;
    bool first = true;
    for (uint32_t k = 0; k < clip.GetCount(); ++k) {
        CPDF_Path path(clip.GetPathConst(k));
        path.Transform(inverse);
        GRPH_Rect box = path.GetBoundingBox();
        box.Normalize();
        if (first)
            area = box;
        else {
            area.x0 = std::min(area.x0, box.x0);
            area.y0 = std::min(area.y0, box.y0);
            area.x1 = std::max(area.x1, box.x1);
            area.y1 = std::max(area.y1, box.y1);
        }
        first = false;
    }
    GRPH_Rect cell = pattern.GetBBox();
    cell.Normalize();
    const double i0 = std::floor((area.x0 - cell.x0) / xs);
    const double i1 = std::floor((area.x1 - cell.x0) / xs);
    const double j0 = std::floor((area.y0 - cell.y0) / ys);
    const double j1 = std::floor((area.y1 - cell.y0) / ys);
    const double cells = (i1 - i0 + 1) * (j1 - j0 + 1);
    if (!std::isfinite(cells) || cells > static_cast<double>(kMaxCells)) {
        const std::string text = "Tiling pattern needs more than " + std::to_string(kMaxCells) +
                                 " cells - pattern fill not flattened.";
        Warn(text.c_str());
        return -1;
    }

    CPDF_GraphicsState cellState(baseState);
    cellState.ResetClipPath();
    cellState.IntersectClipPaths(clip);
    if (!pattern.IsColored()) {
        cellState.SetFillColorSpace(baseSpace);
        cellState.SetStrokeColorSpace(baseSpace);
        cellState.SetFillColor(color);
        cellState.SetStrokeColor(color);
    }
    const size_t openerIndex = m_Levels.size() - 1;
    const int32_t options = m_Levels[openerIndex].GetOptions();
    const GLOB_StreamData data = pattern.GetStreamData();
    const GLOB_Object resources = pattern.GetResources().GetDictionary();
    const GRPH_Point corners[3] = {{cell.x0, cell.y0}, {cell.x1, cell.y0}, {cell.x0, cell.y1}};

    int64_t pushed = 0;
    for (double j = j1; j >= j0; --j) {
        for (double i = i1; i >= i0; --i) {
            const GRPH_Rect tile(cell.x0 + i * xs, cell.y0 + j * ys, cell.x1 + i * xs, cell.y1 + j * ys);
            GRPH_Rect overlap;
            if (!overlap.SetIntersection(tile, area))
                continue;
            const GRPH_Matrix tileMatrix = GRPH_Matrix::Multiply(GRPH_Matrix(1, 0, 0, 1, i * xs, j * ys), m);
            CPDF_GraphicsState tileState(cellState);
            tileState.SetCTM(tileMatrix);
            CPDF_Path box;
            box.AddOperatorPoints(GRPH_PathOperator::Rect, corners, 3);
            box.SetFillRule(1);
            box.Transform(tileMatrix);
            tileState.IntersectClipPath(box);
            CPDE_ParseLevel level = NewLevel(options, m_Levels[openerIndex], pattern.GetObject());
            level.GetParser().Begin(data, resources, tileState, level.GetFontContext(), level.GetFontCache());
            m_Levels.push_back(std::move(level));
            ++pushed;
        }
    }
    return pushed;
}

void CPDE_ElementParser::RebasePatterns(const GRPH_Matrix& ctm, CPDF_ResourcesDict& resources)
{
    if (NearIdentity(ctm))
        return;
    const GLOB_Object patterns = resources.GetPatternDictionary();
    if (patterns.IsEmpty() || patterns.GetType() != GLOB_TypeDict || patterns.GetImpl()->DictCountKeys(patterns) == 0)
        return;
    // The copy goes into a document of its own: resources may lead back to
    // the form through indirect objects, and the copies of such cycles are
    // freed with that document once the last handle to the copy goes.
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const GLOB_Object copy = doc.CopyObject(resources.GetDictionary(), true);
    const GLOB_Object copiedPatterns = copy.Get("Pattern");
    GLOB_KeyValueList entries;
    copiedPatterns.GetImpl()->DictGetKeyValues(copiedPatterns, entries, true);
    for (const auto& entry : entries) {
        const GLOB_Object& pattern = entry.second;
        if (pattern.GetType() != GLOB_TypeDict && pattern.GetType() != GLOB_TypeStream)
            continue;
        const GRPH_Matrix present = MatrixEntry(pattern, "Matrix", GRPH_Matrix());
        pattern.PutCopied("Matrix", CPDF_NewMatrixArray(doc, GRPH_Matrix::Multiply(present, ctm)));
    }
    CPDF_ResourcesDict rebased(copy, resources.GetCacheOptions());
    if (const CPDF_ResourcesDict* outer = resources.GetEnclosing())
        rebased.SetEnclosing(*outer);
    resources = rebased;
}
