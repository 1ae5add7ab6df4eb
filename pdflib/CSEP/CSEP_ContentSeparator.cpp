#include "CSEP/CSEP_ContentSeparator.h"

#include <cmath>

#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/content/CPDF_ContentOperators.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/font/CPDF_Font.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/image/CPDF_Image.h"
#include "CPDF/image/CPDF_ImageParams.h"
#include "CPDF/image/CPDF_InlineImage.h"
#include "CPDF/shading/CPDF_Pattern.h"
#include "CPDF/colour/CPDF_SeparationColorSpace.h"
#include "CPDF/shading/CPDF_Shading.h"
#include "CPDF/shading/CPDF_ShadingPattern.h"
#include "CPDF/gstate/CPDF_TextState.h"
#include "CSEP/iCSEP_InlineParams.h"
#include "CSEP/iCSEP_PlateOutput.h"
#include "CSEP/iCSEP_SliceHelpers.h"
#include "GFIL/GFIL_UtilsWin32.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/writer/GLOB_ObjectMultiWriter.h"

namespace {

// The path-painting table: the operator a plate gets, by the source
// operator (rows) and the plate's paint flags (columns).
struct PaintRow {
    const char* source;
    const char* byFlags[4];
};
const PaintRow kPaintRows[] = {
    {"b", {"n", "s", "f", "b"}},   {"B", {"n", "S", "f", "B"}},   {"b*", {"n", "s", "f*", "b*"}},
    {"B*", {"n", "S", "f*", "B*"}}, {"f", {"n", "n", "f", "f"}},   {"f*", {"n", "n", "f*", "f*"}},
    {"n", {"n", "n", "n", "n"}},   {"s", {"n", "s", "n", "s"}},   {"S", {"n", "S", "n", "S"}},
};

// The text rendering table: the mode a plate gets, by its paint flags and
// the mode in force.
const int32_t kRenderModes[4][8] = {
    {3, 3, 3, 3, 7, 7, 7, 7},
    {3, 1, 1, 3, 7, 5, 5, 7},
    {0, 3, 0, 3, 4, 7, 4, 7},
    {0, 1, 2, 3, 4, 5, 6, 7},
};

constexpr double kOverprintZero = 1.0 / 65535.0;

int32_t CodeOf(const char* name) { return CPDF_GetContentOperatorCode(name); }

// Row of the path-painting table by operator code, -1 for none.
int32_t PaintRowOf(int32_t code)
{
    static const std::vector<int32_t> rows = [] {
        std::vector<int32_t> table(128, -1);
        for (size_t r = 0; r < std::size(kPaintRows); ++r) {
            const int32_t code = CodeOf(kPaintRows[r].source);
            if (code >= 0 && code < 128)
                table[static_cast<size_t>(code)] = static_cast<int32_t>(r);
        }
        const int32_t upperF = CodeOf("F");
        if (upperF >= 0 && upperF < 128)
            table[static_cast<size_t>(upperF)] = 4;
        return table;
    }();
    return code >= 0 && code < 128 ? rows[static_cast<size_t>(code)] : -1;
}

bool IsAbsentFunction(const GLOB_Object& function)
{
    return function.IsEmpty() || function.GetType() == GLOB_TypeNull;
}

bool SameFunction(const GLOB_Object& a, const GLOB_Object& b)
{
    if (IsAbsentFunction(a) || IsAbsentFunction(b))
        return IsAbsentFunction(a) && IsAbsentFunction(b);
    return GLOB_Object::CompareDeep(a, b);
}

const char* SideOperator(CSEP_PaintSide side, const char* fill, const char* stroke)
{
    return side == CSEP_Fill ? fill : stroke;
}

}  // namespace

CSEP_ContentSeparator::CSEP_ContentSeparator() : m_PlateColor(8) {}

CSEP_ContentSeparator::~CSEP_ContentSeparator() = default;

bool CSEP_ContentSeparator::Separate(GLOB_StreamData content, const CPDF_ResourcesDict& resources,
                                     const CPDF_GraphicsState& initialState, std::vector<GLOB_Object>& plates,
                                     CSEP_ResourceCache& cache)
{
    const CPDF_Doc doc = m_JobContext.GetTargetDoc();
    const uint32_t count = m_JobContext.GetNumColorants();
    const GLOB_Object filter = m_JobContext.IsUncompressed() ? GLOB_Object() : doc.NewName("FlateDecode");
    std::vector<GLOB_StreamData> streams;
    std::vector<GFIL_FileSpec> files;
    for (uint32_t i = 0; i < count; ++i) {
        if (m_JobContext.UsesTempFiles()) {
            files.push_back(GFIL_GetTempFileSpec());
            m_JobContext.AddTempFile(files.back());
            streams.emplace_back(files.back(), filter, GLOB_Object(), 1);
        } else {
            streams.emplace_back(filter, GLOB_Object(), 1);
        }
    }
    GLOB_ObjectMultiWriter::OutputList outputs;
    for (const GLOB_StreamData& data : streams)
        outputs.push_back(std::make_shared<iCSEP_PlateOutput>(data));
    m_Writer = std::make_unique<GLOB_ObjectMultiWriter>(outputs);
    m_PlateColor = CPDF_Color(static_cast<int32_t>(count));
    for (CSEP_ColorSeparator& separator : m_Separators)
        separator.SetJobContext(m_JobContext);
    m_Resources = resources;
    m_Cache = &cache;
    m_Stacks.assign(count, CSEP_PlateStateStack());
    for (CSEP_PlateStateStack& stack : m_Stacks)
        stack.PushEntry(CSEP_PlateState());
    m_BaseDepth = m_Stacks.empty() ? 1 : m_Stacks.front().GetDepth();

    const bool complete = MapContent(content, resources, initialState);
    m_Writer->Close();

    for (const auto& [dict, category] : {std::pair{resources.GetExtGStateDictionary(), CSEP_RC_ExtGState},
                                         std::pair{resources.GetFontDictionary(), CSEP_RC_Font}}) {
        if (dict.GetType() != GLOB_TypeDict)
            continue;
        std::vector<std::string> keys;
        dict.GetImpl()->DictGetKeys(dict, keys, true);
        for (const std::string& key : keys)
            cache.SetEntry(category, key, CSEP_ResourceCache::Entry(dict.Get(key)));
    }

    plates.clear();
    for (uint32_t i = 0; i < count; ++i)
        plates.push_back(files.empty() ? doc.NewStream(streams[i], doc.NewDict(0, false))
                                       : doc.NewExternalStream(files[i], filter, GLOB_Object(), doc.NewDict(0, false)));
    return complete;
}

void CSEP_ContentSeparator::SelectPlate(int32_t plate)
{
    if (m_Writer->GetSelectedOutput() != plate)
        m_Writer->SelectOutput(plate);
}

void CSEP_ContentSeparator::WritePlateGrays(CSEP_PaintSide side)
{
    for (size_t i = 0; i < m_Stacks.size(); ++i) {
        SelectPlate(static_cast<int32_t>(i));
        const int32_t index = static_cast<int32_t>(i);
        m_Writer->WriteReal(1.0 - (index < m_PlateColor.GetNumComponents() ? m_PlateColor.GetComponent(index) : 0.0));
    }
    SelectPlate(-1);
    m_Writer->WriteOperator(SideOperator(side, "g", "G"));
}

void CSEP_ContentSeparator::WriteToMarkedPlates(const std::string& name, const char* op)
{
    for (size_t i = 0; i < m_Stacks.size(); ++i) {
        if (!m_Stacks[i].FillMarks())
            continue;
        SelectPlate(static_cast<int32_t>(i));
        m_Writer->WriteName(name);
        m_Writer->WriteOperator(op);
    }
}

void CSEP_ContentSeparator::WriteOperatorToAll()
{
    SelectPlate(-1);
    m_Writer->WriteOperands(GetParser().GetOperandStack());
    m_Writer->WriteOperator(GetParser().GetOperatorName());
}

void CSEP_ContentSeparator::BeginContent(const CPDF_GraphicsState& initialState)
{
    for (CSEP_PaintSide side : {CSEP_Fill, CSEP_Stroke}) {
        const CPDF_ColorSpace& space =
            side == CSEP_Fill ? initialState.GetFillColorSpace() : initialState.GetStrokeColorSpace();
        CSEP_ColorSeparator& separator = m_Separators[side];
        separator.SelectConverter(space);
        if (space.GetFamily() == CPDF_CST_Indexed ||
            (space.GetFamily() == CPDF_CST_Pattern && space.GetBaseColorSpace().IsNull()))
            continue;
        separator.ConvertColor(side == CSEP_Fill ? initialState.GetFillColor() : initialState.GetStrokeColor(),
                               m_PlateColor, initialState);
        WritePlateGrays(side);
        SetPaintFlagsForColorSpace(space, side, initialState, false);
    }
}

void CSEP_ContentSeparator::SetPaintFlagOnAllPlates(CSEP_PaintSide side, bool on)
{
    for (CSEP_PlateStateStack& stack : m_Stacks)
        stack.SetSideFlag(side, on);
}

void CSEP_ContentSeparator::SetPaintFlagsForColorSpace(const CPDF_ColorSpace& space, CSEP_PaintSide side,
                                                       const CPDF_GraphicsState& state, bool forced)
{
    const bool overprint = side == CSEP_Fill ? state.GetFillOverprint() : state.GetStrokeOverprint();
    const int32_t family = space.GetFamily();
    const std::string colorant =
        family == CPDF_CST_Separation ? space.GetSeparationColorSpace().GetColorantName() : std::string();
    if (!overprint) {
        SetPaintFlagOnAllPlates(side, !(family == CPDF_CST_Separation && colorant == "None"));
        return;
    }
    const std::vector<std::string> plates = m_JobContext.GetColorantNames();
    switch (family) {
    case CPDF_CST_DeviceCMYK: {
        const CPDF_Color& color = side == CSEP_Fill ? state.GetFillColor() : state.GetStrokeColor();
        const bool byComponent = state.GetOverprintMode() == 1 && !forced;
        for (size_t i = 0; i < m_Stacks.size(); ++i) {
            bool marks = i < 4;
            if (marks && byComponent) {
                const int32_t k = static_cast<int32_t>(i);
                const double value = k < color.GetNumComponents() ? color.GetComponent(k) : 0.0;
                marks = !(value >= -kOverprintZero && value <= kOverprintZero);
            }
            m_Stacks[i].SetSideFlag(side, marks);
        }
        return;
    }
    case CPDF_CST_DeviceGray:
        for (size_t i = 0; i < m_Stacks.size(); ++i)
            m_Stacks[i].SetSideFlag(side, i < 4);
        return;
    case CPDF_CST_Separation:
        for (size_t i = 0; i < m_Stacks.size(); ++i)
            m_Stacks[i].SetSideFlag(side, colorant == "All" || (colorant != "None" && plates[i] == colorant));
        return;
    case CPDF_CST_DeviceN: {
        const std::vector<std::string> names = space.GetColorantNames();
        for (size_t i = 0; i < m_Stacks.size(); ++i)
            m_Stacks[i].SetSideFlag(side, iCSEP_PlateIndex(names, plates[i]) >= 0);
        return;
    }
    case CPDF_CST_Indexed: SetPaintFlagsForColorSpace(space.GetBaseColorSpace(), side, state, true); return;
    case CPDF_CST_Pattern: {
        const CPDF_ColorSpace base = space.GetBaseColorSpace();
        if (!base.IsNull()) {
            if (base.GetFamily() != CPDF_CST_Pattern)
                SetPaintFlagsForColorSpace(base, side, state, false);
            return;
        }
        const CPDF_Pattern& pattern = side == CSEP_Fill ? state.GetFillPattern() : state.GetStrokePattern();
        if (pattern.IsEmpty())
            return;
        if (pattern.Type() == 2) {
            const CPDF_ColorSpace shadingSpace = pattern.AsShadingPattern().GetShading().GetColorSpace();
            if (shadingSpace.GetFamily() != CPDF_CST_Pattern)
                SetPaintFlagsForColorSpace(shadingSpace, side, state, true);
            return;
        }
        SetPaintFlagOnAllPlates(side, true);
        return;
    }
    default: SetPaintFlagOnAllPlates(side, true); return;
    }
}

void CSEP_ContentSeparator::UpdatePaintFlags(CSEP_PaintSide side)
{
    CPDF_GraphicsState state = GetParser().GetGraphicsState();
    const CPDF_ColorSpace& space = side == CSEP_Fill ? state.GetFillColorSpace() : state.GetStrokeColorSpace();
    if (space.GetFamily() == CPDF_CST_Pattern) {
        const CPDF_Pattern& pattern = side == CSEP_Fill ? state.GetFillPattern() : state.GetStrokePattern();
        if (!pattern.IsEmpty() && pattern.Type() == 2 && pattern.AsShadingPattern().HasExtGState()) {
            CPDF_GraphicsState applied = state;
            applied.ApplyExtGState(pattern.AsShadingPattern().GetExtGState());
            SetPaintFlagsForColorSpace(space, side, applied, false);
            return;
        }
    }
    SetPaintFlagsForColorSpace(space, side, state, false);
}

void CSEP_ContentSeparator::UpdateAllPaintFlags()
{
    UpdatePaintFlags(CSEP_Fill);
    UpdatePaintFlags(CSEP_Stroke);
}

void CSEP_ContentSeparator::MapColorSpace(const CPDF_ColorSpace& space, CSEP_PaintSide side)
{
    m_PlateColor.Clear();
    CSEP_ColorSeparator& separator = m_Separators[side];
    const int32_t previous = separator.GetColorSpace().GetFamily();
    const char* op = SideOperator(side, "cs", "CS");
    switch (space.GetFamily()) {
    case CPDF_CST_Indexed: {
        const std::string name =
            GetUseName(CSEP_RC_ColorSpace, LastOperandName(), space.MakeObject(nullptr), GetParser().GetGraphicsState());
        SelectPlate(-1);
        m_Writer->WriteName(name);
        m_Writer->WriteOperator(op);
        break;
    }
    case CPDF_CST_Pattern: {
        const std::string source = LastOperandName();
        std::string name = source;
        if (source != "Pattern") {
            auto found = m_Cache->Find(CSEP_RC_ColorSpace, source);
            if (found == m_Cache->End(CSEP_RC_ColorSpace) || found->second.names.empty()) {
                name = m_Cache->MakeName(CSEP_RC_ColorSpace);
                CSEP_ResourceCache::Entry entry(space.MakeObject(nullptr));
                entry.states.push_back(CPDF_GraphicsState());
                entry.names.push_back(name);
                m_Cache->SetEntry(CSEP_RC_ColorSpace, source, entry);
            } else {
                name = found->second.names.front();
            }
        }
        SelectPlate(-1);
        m_Writer->WriteName(name);
        m_Writer->WriteOperator(op);
        break;
    }
    default:
        if (previous == CPDF_CST_Indexed || previous == CPDF_CST_Pattern) {
            SelectPlate(-1);
            m_Writer->WriteName("DeviceGray");
            m_Writer->WriteOperator(op);
        }
        break;
    }
    separator.SelectConverter(space);
    UpdatePaintFlags(side);
    // cs and CS set the space's initial colour: the plates must get its
    // gray too, or they keep the previous family's levels (or the black of
    // a fresh DeviceGray).
    if (IsColorSpaceOperator() && previous != space.GetFamily() && space.GetFamily() != CPDF_CST_Pattern) {
        const CPDF_GraphicsState state = GetParser().GetGraphicsState();
        MapColor(side == CSEP_Fill ? state.GetFillColor() : state.GetStrokeColor(), side);
    }
}

void CSEP_ContentSeparator::MapColor(const CPDF_Color& color, CSEP_PaintSide side)
{
    CSEP_ColorSeparator& separator = m_Separators[side];
    const int32_t family = separator.GetColorSpace().GetFamily();
    if (family == CPDF_CST_Indexed) {
        SelectPlate(-1);
        m_Writer->WriteReal(color.GetNumComponents() > 0 ? color.GetComponent(0) : 0.0);
        m_Writer->WriteOperator(SideOperator(side, "sc", "SC"));
        return;
    }
    const CPDF_GraphicsState state = GetParser().GetGraphicsState();
    separator.ConvertColor(color, m_PlateColor, state);
    WritePlateGrays(side);
    if (family == CPDF_CST_DeviceCMYK && state.GetOverprintMode() == 1)
        UpdatePaintFlags(side);
}

void CSEP_ContentSeparator::MapPattern(const std::string& name, const GLOB_Object& pattern, CSEP_PaintSide side)
{
    m_Cache->SetEntry(CSEP_RC_Pattern, name, CSEP_ResourceCache::Entry(pattern));
    const char* op = SideOperator(side, "scn", "SCN");
    const GLOB_Object paintType = pattern.Get("PaintType");
    if (pattern.GetType() == GLOB_TypeStream && paintType.GetType() == GLOB_TypeInteger &&
        paintType.GetImpl()->IntegerValue(paintType) == 2) {
        const CPDF_GraphicsState state = GetParser().GetGraphicsState();
        const CPDF_Color& color = side == CSEP_Fill ? state.GetFillColor() : state.GetStrokeColor();
        const CPDF_ColorSpace base =
            (side == CSEP_Fill ? state.GetFillColorSpace() : state.GetStrokeColorSpace()).GetBaseColorSpace();
        if (base.GetFamily() == CPDF_CST_Indexed) {
            SelectPlate(-1);
            m_Writer->WriteReal(color.GetNumComponents() > 0 ? color.GetComponent(0) : 0.0);
        } else {
            m_Separators[side].ConvertColor(color, m_PlateColor, state);
            for (size_t i = 0; i < m_Stacks.size(); ++i) {
                SelectPlate(static_cast<int32_t>(i));
                const int32_t k = static_cast<int32_t>(i);
                m_Writer->WriteReal(1.0 - (k < m_PlateColor.GetNumComponents() ? m_PlateColor.GetComponent(k) : 0.0));
            }
        }
    }
    SelectPlate(-1);
    m_Writer->WriteName(name);
    m_Writer->WriteOperator(op);
    UpdatePaintFlags(side);
}

void CSEP_ContentSeparator::MapPaintOperator(int32_t code)
{
    const int32_t row = PaintRowOf(code);
    if (row < 0) {
        GLIB_OStringStream text;
        text << "Invalid paint operator " << CPDF_GetContentOperatorName(code);
        throw GLIB_Exception(CSEP_kErrIllegalColorSpace, text.str(), __FILE__, __LINE__);
    }
    // Usually every plate paints alike: one write reaches them all.
    const int32_t first = m_Stacks.empty() ? 0 : m_Stacks.front().GetFlags() & 3;
    bool same = true;
    for (size_t i = 1; i < m_Stacks.size() && same; ++i)
        same = (m_Stacks[i].GetFlags() & 3) == first;
    if (same) {
        SelectPlate(-1);
        m_Writer->WriteOperator(kPaintRows[row].byFlags[first]);
        return;
    }
    for (size_t i = 0; i < m_Stacks.size(); ++i) {
        SelectPlate(static_cast<int32_t>(i));
        m_Writer->WriteOperator(kPaintRows[row].byFlags[m_Stacks[i].GetFlags() & 3]);
    }
}

void CSEP_ContentSeparator::SetPlateTextRenderMode(int32_t mode)
{
    if (mode < 0 || mode > 7)
        return;
    for (size_t i = 0; i < m_Stacks.size(); ++i) {
        const int32_t plateMode = kRenderModes[m_Stacks[i].GetFlags() & 3][mode];
        if (plateMode == m_Stacks[i].GetRenderMode())
            continue;
        m_Stacks[i].SetRenderMode(plateMode);
        SelectPlate(static_cast<int32_t>(i));
        m_Writer->WriteInteger(plateMode);
        m_Writer->WriteOperator("Tr");
    }
}

void CSEP_ContentSeparator::MapTextOperator(int32_t code)
{
    const CPDF_GraphicsState state = GetParser().GetGraphicsState();
    const CPDF_TextState& text = state.GetTextState();
    if (text.GetFont().GetFontType() == CPDF_FT_Type3) {
        for (size_t i = 0; i < m_Stacks.size(); ++i) {
            SelectPlate(static_cast<int32_t>(i));
            if (m_Stacks[i].FillMarks()) {
                m_Writer->WriteOperands(GetParser().GetOperandStack());
                m_Writer->WriteOperator(GetParser().GetOperatorName());
            } else {
                WriteTextDisplacement(code, text);
            }
        }
        return;
    }
    SetPlateTextRenderMode(text.GetRenderMode());
    WriteOperatorToAll();
}

// A plate that the Type 3 text does not mark still moves past it, with the
// line move and spacing of ' and ", so that later text lands alike: a TJ
// holding only the text's displacement, in thousandths of the font size.
void CSEP_ContentSeparator::WriteTextDisplacement(int32_t code, const CPDF_TextState& text)
{
    static const int32_t kQuote = CodeOf("'"), kDoubleQuote = CodeOf("\""), kTJ = CodeOf("TJ");
    const GLOB_OperandStack& operands = GetParser().GetOperandStack();
    if (operands.IsEmpty())
        return;
    const double size = text.GetFontSize();
    double charSpacing = text.GetCharSpacing(), wordSpacing = text.GetWordSpacing();
    if (code == kDoubleQuote && operands.GetCount() >= 3) {
        // " sets the spacing it shows with.
        const GLOB_Operand& aw = operands.Get(operands.GetCount() - 3);
        const GLOB_Operand& ac = operands.Get(operands.GetCount() - 2);
        wordSpacing = aw.GetKind() == GLOB_OperandInteger ? aw.GetInteger()
                      : aw.GetKind() == GLOB_OperandReal  ? aw.GetReal()
                                                          : wordSpacing;
        charSpacing = ac.GetKind() == GLOB_OperandInteger ? ac.GetInteger()
                      : ac.GetKind() == GLOB_OperandReal  ? ac.GetReal()
                                                          : charSpacing;
    }
    const double tc = size != 0.0 ? charSpacing / size : 0.0;
    const double tw = size != 0.0 ? wordSpacing / size : 0.0;
    const CPDF_Font& font = text.GetFont();
    const GLOB_Operand& shown = operands.Get(operands.GetCount() - 1);
    double advance = 0.0;
    if (code == kTJ) {
        const GLOB_Object array = shown.GetObject();
        for (int32_t k = 0, n = iCSEP_ArrayLength(array); k < n; ++k) {
            const GLOB_Object element = array.GetAt(k);
            double number = 0.0;
            if (element.GetType() == GLOB_TypeString)
                advance += font.GetStringAdvance(element.GetText(), tc, tw).x;
            else if (iCSEP_NumberOf(element, number))
                advance -= number * 0.001;
        }
    } else if (shown.GetKind() == GLOB_OperandString) {
        advance = font.GetStringAdvance(shown.GetBytes(), tc, tw).x;
    }
    if (code == kDoubleQuote && operands.GetCount() >= 3) {
        m_Writer->WriteOperand(operands.Get(operands.GetCount() - 3));
        m_Writer->WriteOperator("Tw");
        m_Writer->WriteOperand(operands.Get(operands.GetCount() - 2));
        m_Writer->WriteOperator("Tc");
    }
    if (code == kQuote || code == kDoubleQuote)
        m_Writer->WriteOperator("T*");
    m_Writer->WriteRaw("[");
    m_Writer->WriteReal(-advance * 1000.0);
    m_Writer->WriteRaw(" ]");
    m_Writer->WriteOperator("TJ");
}

void CSEP_ContentSeparator::MapOtherOperator(int32_t code)
{
    static const int32_t kBDC = CodeOf("BDC"), kBMC = CodeOf("BMC"), kDP = CodeOf("DP"), kEMC = CodeOf("EMC"),
                         kMP = CodeOf("MP"), kGs = CodeOf("gs"), kq = CodeOf("q"), kQ = CodeOf("Q"), kTr = CodeOf("Tr");
    if (code == kBDC || code == kBMC || code == kDP || code == kEMC || code == kMP) {
        if (m_JobContext.SkipsMarkedContent())
            return;
    } else if (code == kGs) {
        UpdateAllPaintFlags();
    } else if (code == kq) {
        for (CSEP_PlateStateStack& stack : m_Stacks)
            stack.Push();
    } else if (code == kQ) {
        // A Q without its q leaves the parser's state as it is: the plates
        // keep the entry the content started with.
        for (CSEP_PlateStateStack& stack : m_Stacks)
            if (stack.GetDepth() > m_BaseDepth)
                stack.Pop();
        const CPDF_GraphicsState state = GetParser().GetGraphicsState();
        m_Separators[CSEP_Fill].SelectConverter(state.GetFillColorSpace());
        m_Separators[CSEP_Stroke].SelectConverter(state.GetStrokeColorSpace());
    } else if (code == kTr) {
        const GLOB_OperandStack& operands = GetParser().GetOperandStack();
        if (!operands.IsEmpty()) {
            const GLOB_Operand& operand = operands.Get(operands.GetCount() - 1);
            if (operand.GetKind() == GLOB_OperandInteger)
                SetPlateTextRenderMode(operand.GetInteger());
            else if (operand.GetKind() == GLOB_OperandReal && std::isfinite(operand.GetReal()) &&
                     std::fabs(operand.GetReal()) < 1e6)
                SetPlateTextRenderMode(static_cast<int32_t>(std::trunc(operand.GetReal())));
        }
        return;
    }
    WriteOperatorToAll();
}

void CSEP_ContentSeparator::MapShading(const std::string& name, const GLOB_Object& object)
{
    const CPDF_Shading shading(object);
    m_Cache->SetEntry(CSEP_RC_Shading, name, CSEP_ResourceCache::Entry(object));
    SetPaintFlagsForColorSpace(shading.GetColorSpace(), CSEP_Fill, GetParser().GetGraphicsState(), true);
    WriteToMarkedPlates(name, "sh");
    UpdatePaintFlags(CSEP_Fill);
}

void CSEP_ContentSeparator::MapFormXObject(const std::string& name, const GLOB_Object& xobject)
{
    GLOB_Object form = xobject;
    const GLOB_Object alternate = xobject.Get("VAXO_ViewAlternate");
    if (m_JobContext.UsesViewAlternates() && alternate.GetType() != GLOB_TypeNull)
        form = alternate;
    const std::string use = GetUseName(CSEP_RC_Form, name, form, GetParser().GetGraphicsState());
    SelectPlate(-1);
    m_Writer->WriteName(use);
    m_Writer->WriteOperator("Do");
}

void CSEP_ContentSeparator::MapImageXObject(const std::string& name, const GLOB_Object& xobject)
{
    GLOB_Object image = xobject;
    const GLOB_Object alternate = xobject.Get("VAXO_ViewAlternate");
    if (m_JobContext.UsesViewAlternates() && alternate.GetType() != GLOB_TypeNull)
        image = alternate;
    const CPDF_GraphicsState state = GetParser().GetGraphicsState();
    const std::string use = GetUseName(CSEP_RC_Image, name, image, state);
    const CPDF_ImageParams params = CPDF_Image(image).GetImageParams();
    if (params.IsImageMask())
        UpdatePaintFlags(CSEP_Fill);
    else
        SetPaintFlagsForColorSpace(params.GetColorSpace(), CSEP_Fill, state, true);
    WriteToMarkedPlates(use, "Do");
    UpdatePaintFlags(CSEP_Fill);
}

std::string CSEP_ContentSeparator::GetUseName(CSEP_ResourceCategory category, const std::string& sourceName,
                                              const GLOB_Object& object, const CPDF_GraphicsState& state)
{
    auto found = m_Cache->Find(category, sourceName);
    if (found == m_Cache->End(category)) {
        const std::string name = m_Cache->MakeName(category);
        CSEP_ResourceCache::Entry entry(object);
        entry.states.push_back(state);
        entry.names.push_back(name);
        m_Cache->SetEntry(category, sourceName, entry);
        return name;
    }
    CSEP_ResourceCache::Entry& entry = found->second;
    for (size_t k = 0; k < entry.states.size() && k < entry.names.size(); ++k)
        if (IsSameSeparationState(entry.states[k], state))
            return entry.names[k];
    const std::string name = m_Cache->MakeName(category);
    entry.states.push_back(state);
    entry.names.push_back(name);
    return name;
}

bool CSEP_ContentSeparator::IsSameSeparationState(const CPDF_GraphicsState& a, const CPDF_GraphicsState& b)
{
    return SameFunction(a.GetUndercolorRemoval(), b.GetUndercolorRemoval()) &&
           SameFunction(a.GetBlackGeneration(), b.GetBlackGeneration()) &&
           a.GetRenderingIntent() == b.GetRenderingIntent() && a.GetStrokeOverprint() == b.GetStrokeOverprint() &&
           a.GetFillOverprint() == b.GetFillOverprint() && a.GetOverprintMode() == b.GetOverprintMode() &&
           a.GetTextState().GetRenderMode() == b.GetTextState().GetRenderMode();
}

void CSEP_ContentSeparator::MapInlineImage(const CPDF_InlineImage& image)
{
    const CPDF_InlineImage::Params& params = image.GetImageObjects();
    const CPDF_ColorSpace& space = params.colorSpace;
    const int64_t components = params.imageMask ? 1 : (space.GetCore() ? space.GetCore()->GetNumComponents() : 0);
    const int64_t width = params.width > 0 ? params.width : 0;
    const int64_t height = params.height > 0 ? params.height : 0;
    const int64_t bits = params.imageMask ? 1 : (params.bitsPerComponent > 0 ? params.bitsPerComponent : 0);
    // At most 2^31 x 32 x 32 bits per row: no overflow in 64 bits.
    const uint64_t size = static_cast<uint64_t>((width * bits * components + 7) / 8) * static_cast<uint64_t>(height);
    if (size > m_JobContext.GetMaxInlineImageSize() || (!params.imageMask && space.GetFamily() == CPDF_CST_Indexed)) {
        WriteInlineImageAsXObject(image);
        return;
    }
    CSEP_ColorSeparator& fill = m_Separators[CSEP_Fill];
    const CPDF_ColorSpace remembered = fill.GetColorSpace();
    const CPDF_GraphicsState state = GetParser().GetGraphicsState();
    if (!params.imageMask) {
        SetPaintFlagsForColorSpace(space, CSEP_Fill, state, true);
        fill.SelectConverter(space);
    }
    std::vector<CPDF_InlineImage> plates;
    fill.ConvertInlineImage(image, state, plates);
    CPDF_ResourcesDict none(0);
    for (size_t i = 0; i < m_Stacks.size() && i < plates.size(); ++i) {
        if (!m_Stacks[i].FillMarks())
            continue;
        SelectPlate(static_cast<int32_t>(i));
        plates[i].Write(*m_Writer, none);
    }
    if (!params.imageMask) {
        UpdatePaintFlags(CSEP_Fill);
        fill.SelectConverter(remembered);
    }
}

void CSEP_ContentSeparator::WriteInlineImageAsXObject(const CPDF_InlineImage& image)
{
    const CPDF_Doc doc = m_JobContext.GetTargetDoc();
    const GLOB_Object stream = doc.NewStream(image.GetStreamData(), doc.NewDict(0, false));
    CPDF_Image(iCSEP_InlineImageParams(image), stream, false);
    const std::string name = m_Cache->MakeName(CSEP_RC_Image);
    const CPDF_GraphicsState state = GetParser().GetGraphicsState();
    CSEP_ResourceCache::Entry entry(stream);
    entry.states.push_back(state);
    entry.names.push_back(name);
    m_Cache->SetEntry(CSEP_RC_InlineImage, name, entry);
    const bool mask = image.GetImageObjects().imageMask;
    if (!mask)
        SetPaintFlagsForColorSpace(image.GetImageObjects().colorSpace, CSEP_Fill, state, true);
    WriteToMarkedPlates(name, "Do");
    if (!mask)
        UpdatePaintFlags(CSEP_Fill);
}
