#include "CSEP/CSEP_ContentColorMapper.h"

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/content/CPDF_ContentOperators.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/image/CPDF_InlineImage.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Object.h"
#include "GLOB/stream/GLOB_StreamData.h"

namespace {

// What the mapper does with an operator.
enum MapperAction : int32_t {
    kOther,
    kPaint,
    kNothing,
    kInlineImage,
    kFillSpace,
    kStrokeSpace,
    kFillGray,
    kStrokeGray,
    kFillRGB,
    kStrokeRGB,
    kFillCMYK,
    kStrokeCMYK,
    kFillColor,
    kStrokeColor,
    kFillColorN,
    kStrokeColorN,
    kShading,
    kXObject,
    kText
};

// The action of every operator code, built once from the operator texts.
const std::vector<MapperAction>& ActionTable()
{
    static const std::vector<MapperAction> table = [] {
        std::vector<MapperAction> actions(128, kOther);
        const std::pair<const char*, MapperAction> named[] = {
            {"b", kPaint},        {"B", kPaint},         {"b*", kPaint},        {"B*", kPaint},
            {"f", kPaint},        {"F", kPaint},         {"f*", kPaint},        {"n", kPaint},
            {"s", kPaint},        {"S", kPaint},         {"BI", kNothing},      {"EI", kNothing},
            {"ID", kInlineImage}, {"cs", kFillSpace},    {"CS", kStrokeSpace},  {"g", kFillGray},
            {"G", kStrokeGray},   {"rg", kFillRGB},      {"RG", kStrokeRGB},    {"k", kFillCMYK},
            {"K", kStrokeCMYK},   {"sc", kFillColor},    {"SC", kStrokeColor},  {"scn", kFillColorN},
            {"SCN", kStrokeColorN}, {"sh", kShading},    {"Do", kXObject},      {"Tj", kText},
            {"TJ", kText},        {"'", kText},          {"\"", kText}};
        for (const auto& [name, action] : named) {
            const int32_t code = CPDF_GetContentOperatorCode(name);
            if (code >= 0 && code < static_cast<int32_t>(actions.size()))
                actions[static_cast<size_t>(code)] = action;
        }
        return actions;
    }();
    return table;
}

void Warn(const char* text, const std::string& name, int line)
{
    GLIB_OStringStream message;
    message << text << name;
    GLIB_LogMessage(GLIB_LOG_WARNING, message.str().c_str(), __FILE__, line);
}

}  // namespace

CSEP_ContentColorMapper::CSEP_ContentColorMapper() : m_Parser(CPDF_CPO_BuildPaths) {}

CSEP_ContentColorMapper::~CSEP_ContentColorMapper() = default;

void CSEP_ContentColorMapper::BeginContent(const CPDF_GraphicsState&) {}

std::string CSEP_ContentColorMapper::LastOperandName() const
{
    const GLOB_OperandStack& operands = m_Parser.GetOperandStack();
    if (operands.IsEmpty())
        return std::string();
    const GLOB_Operand& last = operands.Get(operands.GetCount() - 1);
    if (last.GetKind() != GLOB_OperandName && last.GetKind() != GLOB_OperandString)
        return std::string();
    return last.GetBytes();
}

void CSEP_ContentColorMapper::MapColorSpaceOperator(CSEP_PaintSide side, const CPDF_ColorSpace& device)
{
    MapColorSpace(device, side);
    MapColorOperator(side);
}

void CSEP_ContentColorMapper::MapColorOperator(CSEP_PaintSide side)
{
    const CPDF_GraphicsState state = m_Parser.GetGraphicsState();
    MapColor(side == CSEP_Fill ? state.GetFillColor() : state.GetStrokeColor(), side);
}

bool CSEP_ContentColorMapper::MapContent(const GLOB_StreamData& content, const CPDF_ResourcesDict& resources,
                                         const CPDF_GraphicsState& initialState)
{
    const std::vector<MapperAction>& actions = ActionTable();
    m_Parser.Begin(content, resources.GetDictionary(), initialState);
    BeginContent(initialState);
    while (m_Parser.ParseNextOperator()) {
        const int32_t code = m_Parser.GetOperatorCode();
        const MapperAction action =
            code >= 0 && code < static_cast<int32_t>(actions.size()) ? actions[static_cast<size_t>(code)] : kOther;
        switch (action) {
        case kPaint: MapPaintOperator(code); break;
        case kNothing: break;
        case kInlineImage: MapInlineImage(m_Parser.GetInlineImage()); break;
        case kFillSpace:
        case kStrokeSpace: {
            const CSEP_PaintSide side = action == kFillSpace ? CSEP_Fill : CSEP_Stroke;
            const CPDF_GraphicsState state = m_Parser.GetGraphicsState();
            m_ColorSpaceOperator = true;
            try {
                MapColorSpace(side == CSEP_Fill ? state.GetFillColorSpace() : state.GetStrokeColorSpace(), side);
            } catch (...) {
                m_ColorSpaceOperator = false;
                throw;
            }
            m_ColorSpaceOperator = false;
            break;
        }
        case kFillGray: MapColorSpaceOperator(CSEP_Fill, CPDF_ColorSpace::MakeDeviceGray()); break;
        case kStrokeGray: MapColorSpaceOperator(CSEP_Stroke, CPDF_ColorSpace::MakeDeviceGray()); break;
        case kFillRGB: MapColorSpaceOperator(CSEP_Fill, CPDF_ColorSpace::MakeDeviceRGB()); break;
        case kStrokeRGB: MapColorSpaceOperator(CSEP_Stroke, CPDF_ColorSpace::MakeDeviceRGB()); break;
        case kFillCMYK: MapColorSpaceOperator(CSEP_Fill, CPDF_ColorSpace::MakeDeviceCMYK()); break;
        case kStrokeCMYK: MapColorSpaceOperator(CSEP_Stroke, CPDF_ColorSpace::MakeDeviceCMYK()); break;
        case kFillColor: MapColorOperator(CSEP_Fill); break;
        case kStrokeColor: MapColorOperator(CSEP_Stroke); break;
        case kFillColorN:
        case kStrokeColorN: {
            const CSEP_PaintSide side = action == kFillColorN ? CSEP_Fill : CSEP_Stroke;
            const CPDF_GraphicsState state = m_Parser.GetGraphicsState();
            const CPDF_ColorSpace& space = side == CSEP_Fill ? state.GetFillColorSpace() : state.GetStrokeColorSpace();
            if (space.GetFamily() != CPDF_CST_Pattern) {
                MapColorOperator(side);
                break;
            }
            const std::string name = LastOperandName();
            const GLOB_Object pattern = resources.GetPattern(name);
            if (pattern.GetType() == GLOB_TypeStream || pattern.GetType() == GLOB_TypeDict)
                MapPattern(name, pattern, side);
            else
                Warn("Skipping invalid pattern ", name, __LINE__);
            break;
        }
        case kShading: {
            const std::string name = LastOperandName();
            MapShading(name, resources.GetShading(name));
            break;
        }
        case kXObject: {
            const std::string name = LastOperandName();
            const GLOB_Object xobject = resources.GetXObject(name);
            if (xobject.GetType() != GLOB_TypeStream)
                Warn("Skipping missing XObject ", name, __LINE__);
            else if (xobject.HasSubtype("Image"))
                MapImageXObject(name, xobject);
            else if (xobject.HasSubtype("Form"))
                MapFormXObject(name, xobject);
            else
                Warn("Unknown XObject skipped: ", name, __LINE__);
            break;
        }
        case kText: MapTextOperator(code); break;
        case kOther: MapOtherOperator(code); break;
        }
    }
    return true;
}
