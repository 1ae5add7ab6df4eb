// Writing graphics-state changes: the minimal operators from the state in
// force in an output stream to a wanted state, colours by family, and
// ExtGState dictionaries for the parameters without an operator of their own.

#include <algorithm>
#include <cmath>
#include <sstream>

#include "CPDF/CPDF_Exception.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/gstate/CPDF_GraphicsStateStack.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CPDF/content/iCPDF_PreciseReal.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/writer/GLOB_ObjectWriterBase.h"

namespace {

constexpr int kErrStateNotWritable = 1128033;

bool IsNullObject(const GLOB_Object& object)
{
    return object.IsEmpty() || object.GetType() == GLOB_TypeNull;
}

bool IsSameObject(const GLOB_Object& a, const GLOB_Object& b)
{
    if (a.IsEmpty() || b.IsEmpty())
        return a.IsEmpty() && b.IsEmpty();
    return a.GetImpl() == b.GetImpl() && a.GetImpl()->IsSameObject(a, b);
}

// Whether the wanted object must be written against the one in force.
bool ObjectDiffers(const GLOB_Object& wanted, const GLOB_Object& current)
{
    if (wanted.IsEmpty())
        return !IsNullObject(current);
    return !GLOB_Object::CompareDeep(wanted, current);
}

// The four device-dependent entries: the one function of each, its key and
// whether /Identity names the identity function for it.
struct FunctionEntry {
    const char* key;
    GLOB_Object (*defaultObject)();
    const GLOB_Object& (CPDF_GraphicsState::*get)() const;
    void (CPDF_GraphicsState::*set)(const GLOB_Object&);
    bool identityName;
};

const FunctionEntry kFunctionEntries[] = {
    {"BG2", &CPDF_GraphicsState::DefaultBlackGeneration, &CPDF_GraphicsState::GetBlackGeneration,
     &CPDF_GraphicsState::SetBlackGeneration, false},
    {"UCR2", &CPDF_GraphicsState::DefaultUndercolorRemoval, &CPDF_GraphicsState::GetUndercolorRemoval,
     &CPDF_GraphicsState::SetUndercolorRemoval, false},
    {"TR2", &CPDF_GraphicsState::DefaultTransfer, &CPDF_GraphicsState::GetTransfer,
     &CPDF_GraphicsState::SetTransfer, true},
    {"HT", &CPDF_GraphicsState::DefaultHalftone, &CPDF_GraphicsState::GetHalftone,
     &CPDF_GraphicsState::SetHalftone, false},
};

// /Default, /Identity, or null when the object itself is to be stored. An
// object that is no object (empty or Null) also means the default.
const char* FunctionName(const FunctionEntry& entry, const GLOB_Object& object)
{
    if (IsNullObject(object) || IsSameObject(object, entry.defaultObject()))
        return "Default";
    if (entry.identityName && IsSameObject(object, CPDF_GraphicsState::IdentityFunction()))
        return "Identity";
    return nullptr;
}

// Stores the value in the dictionary, copying it into the dictionary's back
// end when it comes from another one.
void Put(const GLOB_Object& dict, const char* key, const GLOB_Object& value)
{
    GLOB_Impl* impl = dict.GetImpl();
    if (value.GetImpl() == impl) {
        impl->DictPut(dict, key, value);
        return;
    }
    GLOB_Object copy;
    impl->CopyObject(copy, value, true);
    impl->DictPut(dict, key, copy);
}

GLOB_Object NewIntegerPair(const GLOB_Object& dict, int32_t x, int32_t y)
{
    GLOB_Impl* impl = dict.GetImpl();
    GLOB_Object array, value;
    impl->NewArray(array, 2, false);
    impl->NewInteger(value, x, false);
    impl->ArrayPut(array, 0, value);
    impl->NewInteger(value, y, false);
    impl->ArrayPut(array, 1, value);
    return array;
}

// The ExtGState dictionary of one WriteChanges call. Plain values (booleans,
// numbers, names) wait as a description until the dictionary is needed: the
// resources often know an equal one by that description, and then none is
// made. Any other value makes the dictionary, in the document of the
// resources dictionary, with the waiting values put first in their order.
class PendingExtGState {
public:
    explicit PendingExtGState(CPDF_ResourcesDict& resources) : m_Resources(resources) {}

    const GLOB_Object& Dict()
    {
        if (m_Dict.IsEmpty()) {
            m_Resources.EnsureDictionary();
            m_Dict = m_Resources.GetDictionary().GetDoc().NewDict(1, true);
            for (const Plain& value : m_Waiting)
                PutPlain(value);
            m_Waiting.clear();
        }
        return m_Dict;
    }
    GLOB_Impl* Impl() { return Dict().GetImpl(); }
    // Keys and names are the writer's own literals.
    void PutBoolean(const char* key, bool value) { Keep(Plain{key, GLOB_TypeBoolean, value, 0, 0.0, nullptr}); }
    void PutInteger(const char* key, int32_t value) { Keep(Plain{key, GLOB_TypeInteger, false, value, 0.0, nullptr}); }
    void PutReal(const char* key, double value) { Keep(Plain{key, GLOB_TypeReal, false, 0, value, nullptr}); }
    void PutName(const char* key, const char* name) { Keep(Plain{key, GLOB_TypeName, false, 0, 0.0, name}); }
    void PutObject(const char* key, const GLOB_Object& object)
    {
        const GLOB_Object copy = m_Resources.GetDictionary().GetDoc().CopyObject(object, false);
        Put(Dict(), key, copy);
    }
    // The value as it is (copied only from another back end): a copy in the
    // same document would store its numbers anew, in fixed point.
    void PutValue(const char* key, const GLOB_Object& value) { Put(Dict(), key, value); }

    // Adds the dictionary to the resources and sets it with "gs".
    void Write(GLOB_ObjectWriterBase& writer)
    {
        if (m_Dict.IsEmpty() && m_Waiting.empty())
            return;
        PutName("Type", "ExtGState");
        if (m_Dict.IsEmpty())
            writer.WriteName(m_Resources.AddDescribedExtGState(m_Description, [this] { return Dict(); }, "GS"));
        else
            writer.WriteName(m_Resources.AddExtGState(m_Dict, "GS"));
        writer.WriteOperator("gs");
    }

private:
    struct Plain {
        const char* key;
        GLOB_ObjectType kind;
        bool boolean;
        int32_t integer;
        double real;
        const char* name;
    };

    void Keep(const Plain& value)
    {
        if (!m_Dict.IsEmpty()) {
            PutPlain(value);
            return;
        }
        if (m_Waiting.empty()) {
            m_Waiting.reserve(8);
            m_Description.reserve(64);
        }
        // Key and value, each ended by a zero byte; a real by its bits.
        m_Description.append(value.key).push_back('\0');
        m_Description.push_back(static_cast<char>('0' + value.kind));
        switch (value.kind) {
        case GLOB_TypeBoolean: m_Description.push_back(value.boolean ? '1' : '0'); break;
        case GLOB_TypeInteger: m_Description.append(std::to_string(value.integer)); break;
        case GLOB_TypeReal: m_Description.append(reinterpret_cast<const char*>(&value.real), sizeof value.real); break;
        default: m_Description.append(value.name); break;
        }
        m_Description.push_back('\0');
        m_Waiting.push_back(value);
    }

    void PutPlain(const Plain& value)
    {
        GLOB_Impl* impl = m_Dict.GetImpl();
        GLOB_Object v;
        switch (value.kind) {
        case GLOB_TypeBoolean: impl->NewBoolean(v, value.boolean, false); break;
        case GLOB_TypeInteger: impl->NewInteger(v, value.integer, false); break;
        case GLOB_TypeReal: impl->NewReal(v, value.real, false); break;
        default: impl->NewName(v, value.name, false); break;
        }
        impl->DictPut(m_Dict, value.key, v);
    }

    CPDF_ResourcesDict& m_Resources;
    GLOB_Object m_Dict;
    std::vector<Plain> m_Waiting;
    std::string m_Description;
};

// Current matrices are the same where every position they give agrees to far
// within 1/65536 of a unit: a matrix one part in a million off the identity
// (0.12 × 8.33333) still moves an edge at 800 units by a thousandth.
bool SameCTM(const GRPH_Matrix& p, const GRPH_Matrix& q)
{
    constexpr double kLinear = 1e-10, kOffset = 1e-7;
    return std::fabs(p.a - q.a) <= kLinear && std::fabs(p.b - q.b) <= kLinear && std::fabs(p.c - q.c) <= kLinear &&
           std::fabs(p.d - q.d) <= kLinear && std::fabs(p.e - q.e) <= kOffset && std::fabs(p.f - q.f) <= kOffset;
}

// A level a whole matrix can be written over: its CTM is the identity
// exactly. Steps there and back (1 0 0 1 -31.847 757.14, then 202.85
// -147.954 and -171.003 -609.186) may end a last bit off it, and a matrix
// written over them comes out otherwise in a reader's arithmetic.
bool IsExactIdentity(const GRPH_Matrix& m)
{
    return m.a == 1.0 && m.b == 0.0 && m.c == 0.0 && m.d == 1.0 && m.e == 0.0 && m.f == 0.0;
}

bool Identical(const GRPH_Matrix& p, const GRPH_Matrix& q)
{
    return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.e == q.e && p.f == q.f;
}

// Levels the writer opens for repeated "cm" steps, at most; beyond, the
// oldest runs share a level, and from a level this deep the CTM is written
// whole unless the steps go on from the level's own.
constexpr size_t kMaxStepLevels = 24;

using iCPDF_ConcatStep = iCPDF_GraphicsStateCore::ConcatStep;

// Whether the step goes on with the run whose last step made the level's
// CTM, so that it can be written into that level. The bottom level stays as
// the page starts.
bool ContinuesLevelAt(const CPDF_GraphicsState& level, size_t depth, const iCPDF_ConcatStep& step)
{
    return depth > 1 && !step.opensRun && step.previous && level.GetCore().concatSteps == step.previous;
}

bool ContinuesLevel(const CPDF_GraphicsStateStack& stack, const iCPDF_ConcatStep& step)
{
    return ContinuesLevelAt(stack.Top(), stack.GetDepth(), step);
}

// The first of the state's "cm" steps to write over a written level (at
// the given depth): the step after the one whose writing made the level's
// CTM or, for a level no step made, the first step where it starts from the
// level's CTM exactly (a CTM that other steps led to may be equal here, yet
// come out otherwise in a reader's arithmetic); when the steps still lead
// exactly to the state's CTM, the level's clip paths are a start of the
// state's and there is a level to write them in. Null when none, and for
// the level the state's own last step made.
const iCPDF_ConcatStep* FirstConcatStepAt(const iCPDF_GraphicsStateCore& s, const CPDF_GraphicsState& level,
                                          size_t depth)
{
    if (!s.concatSteps)
        return nullptr;
    if (level.GetCore().concatSteps == s.concatSteps)
        return nullptr;
    GRPH_Matrix after = s.concatSteps->before;
    after.Concatenate(s.concatSteps->step);
    if (!Identical(after, s.ctm))
        return nullptr;
    const iCPDF_ConcatStep* reached = level.GetCore().concatSteps.get();
    const iCPDF_ConcatStep* first = s.concatSteps.get();
    while (first && first->previous.get() != reached)
        first = first->previous.get();
    if (first && !reached && !Identical(first->before, level.GetCTM()))
        first = nullptr;
    if (!first || s.clip.GetCommonPrefix(level.GetClipPath()) != level.GetClipPath())
        return nullptr;
    if (depth >= kMaxStepLevels && !ContinuesLevelAt(level, depth, *first))
        return nullptr;
    return first;
}

const iCPDF_ConcatStep* FirstConcatStep(const iCPDF_GraphicsStateCore& s, const CPDF_GraphicsStateStack& stack)
{
    return FirstConcatStepAt(s, stack.Top(), stack.GetDepth());
}

// The depth of the highest written level below the top that the state's
// own last step made or that its steps go on from, or 0: content drawn under a matrix that steps there and
// back led to (pgf's node texts) leaves such levels open, and writing the
// state's matrix whole over them would round otherwise than the source's
// steps do.
size_t DeeperStepLevel(const iCPDF_GraphicsStateCore& s, const CPDF_GraphicsStateStack& stack)
{
    if (!s.concatSteps)
        return 0;
    for (size_t depth = stack.GetDepth() - 1; depth >= 1; --depth) {
        const CPDF_GraphicsState& level = stack.Get(depth - 1);
        if (level.GetCore().concatSteps == s.concatSteps || FirstConcatStepAt(s, level, depth))
            return depth;
    }
    return 0;
}

// The soft mask among ExtGState entries: its dictionary, or an empty object
// when there is none or it is /None.
GLOB_Object SoftMaskOf(const GLOB_Object& entries)
{
    GLOB_Object mask;
    if (IsNullObject(entries) || entries.GetType() != GLOB_TypeDict ||
        !entries.GetImpl()->DictGetIfKnown(entries, "SMask", mask) || mask.GetType() != GLOB_TypeDict)
        return GLOB_Object();
    return mask;
}

// The whole current matrix is written at once, so its numbers keep their
// precision (see iCPDF_WritePreciseMatrix).
// The ExtGState values that end an entry without a field of the state: the
// PDF defaults. Other entries in force that the wanted state lacks stay.
const std::pair<const char*, const char*> kOtherDefaults[] = {
    {"CA", "1"}, {"ca", "1"}, {"BM", "/Normal"}, {"SMask", "/None"}, {"AIS", "false"}, {"TK", "true"},
};

// The entries of the wanted ExtGState entries that differ from those in
// force, and the defaults of those in force that the wanted ones lack.
void WriteOtherEntries(PendingExtGState& extGState, const GLOB_Object& wanted, const GLOB_Object& current)
{
    const bool hasWanted = !IsNullObject(wanted) && wanted.GetType() == GLOB_TypeDict;
    const bool hasCurrent = !IsNullObject(current) && current.GetType() == GLOB_TypeDict;
    GLOB_KeyValueList entries;
    if (hasWanted) {
        wanted.GetImpl()->DictGetKeyValues(wanted, entries, true);
        for (const auto& [key, value] : entries) {
            GLOB_Object now;
            if (hasCurrent && current.GetImpl()->DictGetIfKnown(current, key.c_str(), now) &&
                GLOB_Object::CompareDeep(value, now))
                continue;
            extGState.PutValue(key.c_str(), value);
        }
    }
    if (!hasCurrent)
        return;
    entries.clear();
    current.GetImpl()->DictGetKeyValues(current, entries, true);
    for (const auto& [key, value] : entries) {
        GLOB_Object kept;
        if (hasWanted && wanted.GetImpl()->DictGetIfKnown(wanted, key.c_str(), kept))
            continue;
        for (const auto& [name, text] : kOtherDefaults)
            if (key == name)
                extGState.PutObject(name, extGState.Dict().GetDoc().ParseObject(text, 0));
    }
}

void WriteMatrix(GLOB_ObjectWriterBase& writer, const GRPH_Matrix& m)
{
    iCPDF_WritePreciseMatrix(writer, m.a, m.b, m.c, m.d, m.e, m.f);
}

void WriteDash(GLOB_ObjectWriterBase& writer, const CPDF_DashPattern& dash)
{
    // Dash lengths and the phase place marks along the path: a length
    // rounded to five decimals shifts every dash after it a little more.
    const GLOB_Object made = dash.MakeObject(nullptr);
    if (dash.GetCount() > 0)
        iCPDF_WritePreciseArray(writer, made.GetAt(0));
    else
        writer.WriteObject(made.GetAt(0));
    iCPDF_WritePreciseReal(writer, dash.GetPhase());
    writer.WriteOperator("d");
}

// A new clip path goes on a level of its own while the stack holds no more
// than this many states.
constexpr size_t kMaxClipLevels = 8;

// The first count paths of the list.
CPDF_PathList LeadingPaths(const CPDF_PathList& list, uint32_t count)
{
    CPDF_PathList leading(static_cast<int>(count));
    for (uint32_t i = 0; i < count; ++i)
        leading.Append(list.GetPathConst(i));
    return leading;
}

// "Q": drops the top; popping the bottom is an underflow.
void PopLevel(GLOB_ObjectWriterBase& writer, CPDF_GraphicsStateStack& stack, const CPDF_PathList& restoring)
{
    writer.WriteOperator("Q");
    stack.Pop();
    if (stack.IsEmpty()) {
        std::ostringstream text;
        text << "Graphics state underflow, " << "cannot restore previous clipping path: ";
        CPDF_PrintPathList(text, restoring);
        throw CPDF_Exception(kErrStateNotWritable, text.str(), __FILE__, __LINE__);
    }
}

void PushLevel(GLOB_ObjectWriterBase& writer, CPDF_GraphicsStateStack& stack)
{
    stack.Push();
    writer.WriteOperator("q");
}

}  // namespace

void CPDF_GraphicsState::WriteChanges(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources,
                                      CPDF_GraphicsStateStack& stack, int32_t flags) const
{
    if (stack.IsEmpty())
        throw CPDF_Exception(kErrStateNotWritable, "Graphics state underflow, no state in force", __FILE__,
                             __LINE__);
    const iCPDF_GraphicsStateCore& s = GetCore();

    // Text state, written after the general parameters.
    auto writeText = [&] {
        if (!(flags & CPDF_GSW_Text))
            return;
        CPDF_TextState written = stack.Top().GetTextState();
        m_TextState.WriteChanges(writer, resources, written);
        stack.Top().GetTextState() = written;
    };

    if (SharesBody(stack.Top())) {
        // The general parameters are in force; the text state may still differ.
        writeText();
        return;
    }

    bool remembered = stack.GetFlag();
    stack.SetFlag(false);

    // Clipping paths and CTM.
    {
        // The content's own "cm" steps, written on top of the level whose
        // CTM they started from, where the clip paths allow.
        const iCPDF_ConcatStep* firstStep = FirstConcatStep(s, stack);
        const bool stepCTM = firstStep != nullptr;
        // A matrix that other steps led to, even an equal one, still goes
        // back to the level its own steps start from, where there is one: a
        // reader working in single precision may find the two a pixel apart.
        const bool otherCTM = !stepCTM && !SameCTM(s.ctm, stack.Top().GetCTM());
        const size_t stepDepth =
            !stepCTM && s.concatSteps && stack.Top().GetCore().concatSteps != s.concatSteps ? DeeperStepLevel(s, stack)
                                                                                           : 0;
        const bool reset = stepDepth > 0 || (otherCTM && !IsExactIdentity(stack.Top().GetCTM()));
        bool pushedHere = false;
        if (reset || s.clip != stack.Top().GetClipPath()) {
            const CPDF_PathList prefix = s.clip.GetCommonPrefix(stack.Top().GetClipPath());
            if (reset || prefix != stack.Top().GetClipPath()) {
                for (;;) {
                    const CPDF_GraphicsState& top = stack.Top();
                    const bool start = stepDepth > 0 ? stack.GetDepth() <= stepDepth
                                                     : IsExactIdentity(top.GetCTM()) || SameCTM(top.GetCTM(), s.ctm);
                    const bool ctmFits = start || FirstConcatStep(s, stack) != nullptr;
                    if (ctmFits && prefix.StartsWith(top.GetClipPath()))
                        break;
                    PopLevel(writer, stack, prefix);
                }
                remembered = false;
            }
            const CPDF_PathList added = s.clip.GetPathsAfterCommonPrefix(stack.Top().GetClipPath());
            if (added.GetCount() > 0) {
                bool flag = remembered;
                const bool room = stack.GetDepth() <= kMaxClipLevels;
                if (stack.GetDepth() == 1 || (room && (!remembered || stack.TopHoldsOwnClip()))) {
                    PushLevel(writer, stack);
                    flag = true;
                    pushedHere = true;
                }
                stack.SetFlag(flag);
                for (uint32_t i = 0; i < added.GetCount(); ++i) {
                    // Each further path at a level of its own while there is
                    // room, so that content coming back to the paths before
                    // it returns with a Q (see CPDF_GraphicsStateStack).
                    if (i > 0 && stack.GetDepth() <= kMaxClipLevels) {
                        stack.Top().SetClipPath(LeadingPaths(s.clip, s.clip.GetCount() - added.GetCount() + i));
                        PushLevel(writer, stack);
                    }
                    const GRPH_Matrix inverse = stack.Top().GetCTM().Invert();
                    CPDF_Path path = added.GetPathConst(i);
                    path.Transform(inverse);
                    path.Write(writer, true);
                    const int32_t rule = path.GetFillRule();
                    if (rule == GRPH_Path::kNonZero) {
                        writer.WriteOperator("W");
                    } else if (rule == GRPH_Path::kEvenOdd) {
                        writer.WriteOperator("W*");
                    } else {
                        std::ostringstream text;
                        text << "Illegal fill rule specified for clipping path: " << rule;
                        GLIB_LogMessage(GLIB_LOG_FATAL, text.str().c_str(), __FILE__, __LINE__);
                    }
                    writer.WriteOperator("n");
                }
                stack.Top().SetClipPath(s.clip);
            }
        }
        // After the pops the written level may be one the steps start from.
        if (!stepCTM)
            firstStep = FirstConcatStep(s, stack);
        if (firstStep || !SameCTM(s.ctm, stack.Top().GetCTM())) {
            if (firstStep) {
                // Each run of steps at a level of its own, so that every
                // matrix content may come back to returns with a Q; the
                // first goes on in the written level where it continues that
                // level's run. Where the levels run short, the oldest runs
                // share one.
                std::vector<std::shared_ptr<const iCPDF_ConcatStep>> steps;
                for (const auto* step = &s.concatSteps; step->get() != firstStep; step = &(*step)->previous)
                    steps.push_back(*step);
                steps.push_back(steps.empty() ? s.concatSteps : steps.back()->previous);
                std::reverse(steps.begin(), steps.end());
                std::vector<bool> push(steps.size());
                size_t pushes = 0;
                for (size_t i = 0; i < steps.size(); ++i) {
                    push[i] = i == 0 ? !pushedHere && !ContinuesLevel(stack, *steps[0]) : steps[i]->opensRun;
                    pushes += push[i];
                }
                const size_t room = kMaxStepLevels - std::min(kMaxStepLevels, stack.GetDepth());
                for (size_t i = 1; i < steps.size() && pushes > room; ++i)
                    if (push[i]) {
                        push[i] = false;
                        --pushes;
                    }
                GRPH_Matrix at = stack.Top().GetCTM();
                // A soft mask set part way through the steps is set there
                // again, under the very matrix it had, rather than reached
                // later through an inverse that is exact only to the digits
                // written.
                const GLOB_Object mask = SoftMaskOf(s.otherExtGState);
                auto maskHere = [&] {
                    CPDF_GraphicsState& top = stack.Top();
                    if (mask.IsEmpty() || stack.GetDepth() == 1 || !SameCTM(s.softMaskCTM, at) ||
                        (SameCTM(s.softMaskCTM, top.GetSoftMaskCTM()) &&
                         !ObjectDiffers(s.otherExtGState, top.GetOtherExtGStateEntries())))
                        return;
                    PendingExtGState others(resources);
                    WriteOtherEntries(others, s.otherExtGState, top.GetOtherExtGStateEntries());
                    others.PutValue("SMask", mask);
                    others.Write(writer);
                    top.SetOtherExtGStateEntries(s.otherExtGState);
                    top.SetSoftMaskCTM(s.softMaskCTM);
                };
                for (size_t i = 0; i < steps.size(); ++i) {
                    if (push[i]) {
                        PushLevel(writer, stack);
                        stack.SetFlag(true);
                    }
                    maskHere();
                    WriteMatrix(writer, steps[i]->step);
                    writer.WriteOperator("cm");
                    at.Concatenate(steps[i]->step);
                    iCPDF_GraphicsStateCore& level = stack.Top().Mutable();
                    level.ctm = at;
                    level.concatSteps = steps[i];
                }
            } else {
                if (stack.GetDepth() == 1) {
                    PushLevel(writer, stack);
                    stack.SetFlag(true);
                }
                WriteMatrix(writer, s.ctm);
                writer.WriteOperator("cm");
                stack.Top().SetCTM(s.ctm);
            }
        }
    }

    PendingExtGState extGState(resources);
    bool opWritten = false;

    // Colour: the space changed when the spaces differ or, for Pattern
    // spaces, the patterns do.
    auto writeColour = [&](bool fill) {
        CPDF_GraphicsState& t = stack.Top();
        const CPDF_ColorSpace& space = fill ? s.fillColorSpace : s.strokeColorSpace;
        const CPDF_Pattern& pattern = fill ? s.fillPattern : s.strokePattern;
        const CPDF_Color& colour = fill ? s.fillColor : s.strokeColor;
        const bool spaceChanged =
            !space.IsEqual(fill ? t.GetFillColorSpace() : t.GetStrokeColorSpace()) ||
            (space.GetFamily() == CPDF_CST_Pattern &&
             !pattern.IsEqual(fill ? t.GetFillPattern() : t.GetStrokePattern()));
        // A colour that differs at all is written: 0.79999 and 0.8 are equal
        // to the object layer, but a reader that cuts components to 8 bits
        // (MuPDF) draws them a level apart.
        const bool colourChanged = !colour.IsEqual(fill ? t.GetFillColor() : t.GetStrokeColor(), 0.0);
        if (!spaceChanged && !colourChanged)
            return;
        WriteColor(fill, spaceChanged, writer, resources);
        CPDF_GraphicsState& top = stack.Top();
        if (spaceChanged) {
            if (fill) {
                top.SetFillColorSpace(space);
                top.SetFillPattern(pattern);
            } else {
                top.SetStrokeColorSpace(space);
                top.SetStrokePattern(pattern);
            }
        }
        if (colourChanged) {
            if (fill)
                top.SetFillColor(colour);
            else
                top.SetStrokeColor(colour);
        }
    };

    if (flags & CPDF_GSW_Stroke) {
        writeColour(false);
        CPDF_GraphicsState& t = stack.Top();
        if (s.lineWidth != t.GetLineWidth()) {
            iCPDF_WritePreciseReal(writer, s.lineWidth);
            writer.WriteOperator("w");
            t.SetLineWidth(s.lineWidth);
        }
        if (s.lineCap != t.GetLineCap()) {
            writer.WriteInteger(s.lineCap);
            writer.WriteOperator("J");
            t.SetLineCap(s.lineCap);
        }
        if (s.lineJoin != t.GetLineJoin()) {
            writer.WriteInteger(s.lineJoin);
            writer.WriteOperator("j");
            t.SetLineJoin(s.lineJoin);
        }
        if (s.miterLimit != t.GetMiterLimit()) {
            writer.WriteReal(s.miterLimit);
            writer.WriteOperator("M");
            t.SetMiterLimit(s.miterLimit);
        }
        if (s.dash != t.GetDashPattern()) {
            WriteDash(writer, s.dash);
            t.SetDashPattern(s.dash);
        }
        // Stroke adjustment is stated once content set it, and where the
        // stream set a value that the wanted state no longer has.
        if (s.strokeAdjustment != t.GetStrokeAdjustment() ||
            (s.strokeAdjustmentSet && !t.IsStrokeAdjustmentSet())) {
            extGState.PutBoolean("SA", s.strokeAdjustment);
            t.SetStrokeAdjustment(s.strokeAdjustment);
        }
        if (s.strokeOverprint != t.GetStrokeOverprint()) {
            extGState.PutBoolean("OP", s.strokeOverprint);
            t.SetStrokeOverprint(s.strokeOverprint);
            opWritten = true;
        }
    }

    if (flags & CPDF_GSW_Fill) {
        writeColour(true);
        CPDF_GraphicsState& t = stack.Top();
        if (!(flags & CPDF_GSW_Stroke) && t.GetDashPattern().GetCount() > 0) {
            // A fill never dashes; a solid pattern keeps later fills and
            // strokes written without the stroke group from inheriting it.
            const CPDF_DashPattern solid;
            WriteDash(writer, solid);
            t.SetDashPattern(solid);
        }
    }

    CPDF_GraphicsState& t = stack.Top();
    // A fill that changes overprint brings the stroke's along when that
    // differs too: both keys as the content had them. A reader that decides
    // from the page's /OP entries whether to show overprint at all (MuPDF)
    // would otherwise draw a page whose fills overprint as knock-outs.
    if (!(flags & CPDF_GSW_Stroke) && s.fillOverprint != t.GetFillOverprint() &&
        s.strokeOverprint != t.GetStrokeOverprint()) {
        extGState.PutBoolean("OP", s.strokeOverprint);
        t.SetStrokeOverprint(s.strokeOverprint);
        opWritten = true;
    }
    if (s.flatness != t.GetFlatness()) {
        writer.WriteReal(s.flatness);
        writer.WriteOperator("i");
        t.SetFlatness(s.flatness);
    }
    if (s.renderingIntent != t.GetRenderingIntent()) {
        writer.WriteName(s.renderingIntent);
        writer.WriteOperator("ri");
        t.SetRenderingIntent(s.renderingIntent);
    }
    if ((opWritten && s.fillOverprint != s.strokeOverprint) || s.fillOverprint != t.GetFillOverprint()) {
        extGState.PutBoolean("op", s.fillOverprint);
        t.SetFillOverprint(s.fillOverprint);
    }
    if (s.overprintMode != t.GetOverprintMode()) {
        extGState.PutInteger("OPM", s.overprintMode);
        t.SetOverprintMode(s.overprintMode);
    }
    for (const FunctionEntry& entry : kFunctionEntries) {
        const GLOB_Object& wanted = (this->*entry.get)();
        if (!ObjectDiffers(wanted, (t.*entry.get)()))
            continue;
        if (const char* name = FunctionName(entry, wanted))
            extGState.PutName(entry.key, name);
        else
            extGState.PutObject(entry.key, wanted);
        (t.*entry.set)(wanted);
    }
    if (s.halftonePhaseX != t.GetHalftonePhaseX() || s.halftonePhaseY != t.GetHalftonePhaseY()) {
        extGState.Impl()->DictPut(extGState.Dict(), "HTP",
                                  NewIntegerPair(extGState.Dict(), s.halftonePhaseX, s.halftonePhaseY));
        t.SetHalftonePhase(s.halftonePhaseX, s.halftonePhaseY);
    }
    if (s.smoothness != t.GetSmoothness()) {
        extGState.PutReal("SM", s.smoothness);
        t.SetSmoothness(s.smoothness);
    }
    // A soft mask's group is drawn under the CTM at its "gs". Where that is
    // not the CTM written here, the entries without a field are set under it,
    // between two "cm", after everything else.
    const GLOB_Object mask = SoftMaskOf(s.otherExtGState);
    const bool maskMoved = !mask.IsEmpty() && !SameCTM(s.softMaskCTM, t.GetSoftMaskCTM());
    bool maskApart = false;
    if (maskMoved || ObjectDiffers(s.otherExtGState, t.GetOtherExtGStateEntries())) {
        maskApart = !mask.IsEmpty() && !SameCTM(s.softMaskCTM, t.GetCTM()) && s.softMaskCTM.IsInvertible() &&
                    t.GetCTM().IsInvertible();
        if (!maskApart) {
            WriteOtherEntries(extGState, s.otherExtGState, t.GetOtherExtGStateEntries());
            if (maskMoved)
                extGState.PutValue("SMask", mask);
            t.SetOtherExtGStateEntries(s.otherExtGState);
            t.SetSoftMaskCTM(s.softMaskCTM);
        }
    }

    writeText();
    extGState.Write(writer);
    if (maskApart) {
        if (stack.GetDepth() == 1) {
            PushLevel(writer, stack);
            stack.SetFlag(true);
        }
        CPDF_GraphicsState& top = stack.Top();
        const GRPH_Matrix at = top.GetCTM();
        PendingExtGState others(resources);
        WriteOtherEntries(others, s.otherExtGState, top.GetOtherExtGStateEntries());
        others.PutValue("SMask", mask);
        WriteMatrix(writer, GRPH_Matrix::Multiply(s.softMaskCTM, at.Invert()));
        writer.WriteOperator("cm");
        others.Write(writer);
        WriteMatrix(writer, GRPH_Matrix::Multiply(at, s.softMaskCTM.Invert()));
        writer.WriteOperator("cm");
        top.SetOtherExtGStateEntries(s.otherExtGState);
        top.SetSoftMaskCTM(s.softMaskCTM);
    }
}

void CPDF_GraphicsState::WriteColor(bool fill, bool writeSpace, GLOB_ObjectWriterBase& writer,
                                    CPDF_ResourcesDict& resources) const
{
    const iCPDF_GraphicsStateCore& s = GetCore();
    const CPDF_ColorSpace& space = fill ? s.fillColorSpace : s.strokeColorSpace;
    const CPDF_Color& colour = fill ? s.fillColor : s.strokeColor;
    const CPDF_Pattern& pattern = fill ? s.fillPattern : s.strokePattern;
    const CPDF_ColorSpaceType family = space.GetFamily();

    int32_t count = 0;
    const char* op = nullptr;
    bool spaceOperator = true;
    switch (family) {
    case CPDF_CST_DeviceCMYK: count = 4; op = fill ? "k" : "K"; spaceOperator = false; break;
    case CPDF_CST_DeviceGray: count = 1; op = fill ? "g" : "G"; spaceOperator = false; break;
    case CPDF_CST_DeviceRGB: count = 3; op = fill ? "rg" : "RG"; spaceOperator = false; break;
    case CPDF_CST_Separation: count = 1; op = fill ? "scn" : "SCN"; break;
    case CPDF_CST_DeviceN:
    case CPDF_CST_ICCBased: count = colour.GetNumComponents(); op = fill ? "scn" : "SCN"; break;
    case CPDF_CST_Indexed:
    case CPDF_CST_CalGray: count = 1; op = fill ? "sc" : "SC"; break;
    case CPDF_CST_CalRGB:
    case CPDF_CST_Lab: count = 3; op = fill ? "sc" : "SC"; break;
    case CPDF_CST_Pattern:
        if (!pattern.IsEmpty()) {
            count = pattern.IsColored() ? 0 : colour.GetNumComponents();
            op = fill ? "scn" : "SCN";
        }
        break;
    default: break;
    }
    if (!op && family == CPDF_CST_Pattern) {
        // Page content may select a Pattern space and paint before any
        // pattern is chosen: the space is written as it stood, and the
        // paint that follows is left as it was.
        GLIB_LogMessage(GLIB_LOG_WARNING, "Pattern color space without a pattern: no color operator written",
                        __FILE__, __LINE__);
        if (writeSpace) {
            if (space.GetBaseColorSpace().IsNull())
                writer.WriteName("Pattern");
            else
                writer.WriteName(resources.AddColorSpace(space.MakeObject(nullptr), "CS"));
            writer.WriteOperator(fill ? "cs" : "CS");
        }
        return;
    }
    if (!op) {
        // A family without an operator. Page content can lead here (a
        // colour set with "sc" in a space that has none), so this is a
        // coded refusal of a state that cannot be written, not a fatal one.
        std::ostringstream text;
        text << "Requested to write unsupported color to content stream: \n" << "color space:\n";
        space.Dump(text) << "\ncolor:\n";
        colour.Dump(text);
        GLIB_LogMessage(GLIB_LOG_ERROR, text.str().c_str(), __FILE__, __LINE__);
        throw CPDF_Exception(1128033, text.str(), "CPDF_GraphicsState", __LINE__);
    }

    std::string patternName;
    if (family == CPDF_CST_Pattern)
        patternName = resources.AddPattern(pattern.GetObject(), "Pat");
    if (writeSpace && spaceOperator) {
        if (family == CPDF_CST_Pattern && space.GetBaseColorSpace().IsNull())
            writer.WriteName("Pattern");
        else
            writer.WriteName(resources.AddColorSpace(space.MakeObject(nullptr), "CS"));
        writer.WriteOperator(fill ? "cs" : "CS");
    }
    // A colour with fewer components than its family needs writes 0 for the
    // missing ones.
    const int32_t available = colour.GetNumComponents();
    for (int32_t i = 0; i < count; ++i)
        iCPDF_WritePreciseReal(writer, i < available ? colour.GetComponent(i) : 0.0);
    if (family == CPDF_CST_Pattern)
        writer.WriteName(patternName);
    writer.WriteOperator(op);
}

GLOB_Object CPDF_GraphicsState::MakeExtGState(bool all, const CPDF_GraphicsState& base) const
{
    const iCPDF_GraphicsStateCore& s = GetCore();
    const iCPDF_GraphicsStateCore& b = base.GetCore();
    const GLOB_Object dict = GLOB_MakeDict(0, true);
    const GLOB_Doc doc = dict.GetDoc();
    GLOB_Impl* impl = dict.GetImpl();
    auto put = [&](const char* key, const GLOB_Object& value) { Put(dict, key, value); };
    put("Type", doc.NewName("ExtGState"));

    if (all || s.strokeAdjustment != b.strokeAdjustment)
        put("SA", doc.NewBoolean(s.strokeAdjustment));
    const bool opWritten = all || s.strokeOverprint != b.strokeOverprint;
    if (opWritten)
        put("OP", doc.NewBoolean(s.strokeOverprint));
    if (all || (opWritten && s.fillOverprint != s.strokeOverprint) || s.fillOverprint != b.fillOverprint)
        put("op", doc.NewBoolean(s.fillOverprint));
    if (all || s.overprintMode != b.overprintMode)
        put("OPM", doc.NewInteger(s.overprintMode));
    for (const FunctionEntry& entry : kFunctionEntries) {
        const GLOB_Object& wanted = (this->*entry.get)();
        if (!all && (IsNullObject(wanted) || GLOB_Object::CompareDeep(wanted, (base.*entry.get)())))
            continue;
        if (const char* name = FunctionName(entry, wanted))
            put(entry.key, doc.NewName(name));
        else
            put(entry.key, wanted.CopyToDefaultDoc());
    }
    if (all || s.halftonePhaseX != b.halftonePhaseX || s.halftonePhaseY != b.halftonePhaseY)
        impl->DictPut(dict, "HTP", NewIntegerPair(dict, s.halftonePhaseX, s.halftonePhaseY));
    if (all || s.smoothness != b.smoothness)
        put("SM", doc.NewReal(s.smoothness));
    const CPDF_TextState& text = m_TextState;
    const CPDF_TextState& baseText = base.m_TextState;
    if (text.GetFont().GetFontType() != CPDF_FT_None && text.GetFontSize() > 0 &&
        (all || text.GetFontSize() != baseText.GetFontSize() || !text.GetFont().IsSameFont(baseText.GetFont()))) {
        GLOB_Object font = doc.NewArray(2);
        GLOB_Object fontDict = text.GetFont().GetCore()->GetDict();
        if (fontDict.GetImpl() != impl)
            fontDict = doc.CopyObject(fontDict, true);
        impl->ArrayPut(font, 0, fontDict);
        impl->ArrayPut(font, 1, doc.NewReal(text.GetFontSize()));
        put("Font", font);
    }
    if (all || s.lineWidth != b.lineWidth)
        put("LW", doc.NewReal(s.lineWidth));
    if (all || s.lineCap != b.lineCap)
        put("LC", doc.NewInteger(s.lineCap));
    if (all || s.lineJoin != b.lineJoin)
        put("LJ", doc.NewInteger(s.lineJoin));
    if (all || s.miterLimit != b.miterLimit)
        put("ML", doc.NewReal(s.miterLimit));
    if (all || s.dash != b.dash)
        put("D", s.dash.MakeObject(&doc));
    if (all || s.flatness != b.flatness)
        put("FL", doc.NewReal(s.flatness));
    if (all || s.renderingIntent != b.renderingIntent)
        put("RI", doc.NewName(s.renderingIntent));
    return dict;
}
