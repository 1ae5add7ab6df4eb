#include "TENG/input/iTENG_ProcessorCoreBase.h"

#include <algorithm>
#include <cmath>

#include "CPDF/colour/CPDF_ColorSpaceCore.h"
#include "CPDF/colour/CPDF_ColorUtils.h"
#include "CPDF/colour/CPDF_DeviceNColorSpace.h"
#include "CPDF/content/CPDF_MarkList.h"
#include "CPDF/colour/CPDF_SeparationColorSpace.h"
#include "CPDE/CPDE_PathElement.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Doc.h"
#include "GRPH/GRPH_PathOperator.h"
#include "TENG/TENG_Exception.h"

namespace {

constexpr std::size_t kMaxGroupColorants = 8;
// Indexed spaces nest; a page cannot make the test walk for ever.
constexpr int kMaxIndexedNesting = 32;

// A colour with exactly four components (missing ones 0), as a DeviceCMYK
// alternate needs.
CPDF_Color FourComponents(const CPDF_Color& color)
{
    CPDF_Color fitted(4);
    for (int32_t i = 0; i < 4 && i < color.GetNumComponents(); ++i)
        fitted.SetComponent(i, color.GetComponent(i));
    return fitted;
}

}  // namespace

CPDF_Function TENG_DeviceFunction(const GLOB_Object& object)
{
    if (object.IsEmpty() || object.GetType() == GLOB_TypeNull || object.GetType() == GLOB_TypeName)
        return CPDF_Function();
    return CPDF_Function(object);
}

CPDF_Path TENG_TrapClipPath(const CPDF_Path& trapPath)
{
    CPDF_Path clip(trapPath);
    if (clip.GetFillRule() != 1 && clip.GetFillRule() != 2)
        clip.SetFillRule(1);
    return clip;
}

double TENG_SampleWeight(const CPDF_Color* weights, std::size_t index)
{
    if (!weights || index >= static_cast<std::size_t>(weights->GetNumComponents()))
        return 1.0;
    return weights->GetComponent(static_cast<int32_t>(index));
}

std::vector<std::string> TENG_ColorantsOfSpace(const CPDF_ColorSpace& space)
{
    switch (space.GetFamily()) {
    case CPDF_CST_DeviceCMYK:
        return {"Cyan", "Magenta", "Yellow", "Black"};
    case CPDF_CST_DeviceGray:
        return {"Black"};
    case CPDF_CST_Separation:
    case CPDF_CST_DeviceN:
        return space.GetColorantNames();
    default: {
        const std::string text =
            "Unsupported color space type: " + CPDF_ColorSpace::FamilyNameOrNull(space.GetFamily());
        GLIB_LogMessage(GLIB_LOG_FATAL, text.c_str(), __FILE__, __LINE__);
        // The log throws after a FATAL line; a handler that does not still stops here.
        throw TENG_Exception(TENG_ErrUnsupportedInput, text, __FILE__, __LINE__);
    }
    }
}

std::vector<int32_t> TENG_ComponentsOfSeparations(const std::vector<std::string>& colorants,
                                                  const std::vector<std::string>& separationNames)
{
    std::vector<int32_t> components(separationNames.size(), -1);
    if (colorants.size() == 1 && colorants[0] == "All") {
        std::fill(components.begin(), components.end(), 0);
    } else {
        for (std::size_t i = 0; i < separationNames.size(); ++i) {
            const auto at = std::find(colorants.begin(), colorants.end(), separationNames[i]);
            if (at != colorants.end())
                components[i] = static_cast<int32_t>(at - colorants.begin());
        }
    }
    return components;
}

CPDF_Color TENG_NoInkColor(const CPDF_ColorSpace& space, bool inverted)
{
    const int32_t n = space.GetCore()->GetNumComponents();
    CPDF_Color none(n);
    for (int32_t k = 0; k < n; ++k)
        none.SetComponent(k, inverted ? 1.0 : 0.0);
    return none;
}

bool TENG_MoveFlatTrapTints(TENG_TintVector& work, const std::vector<int32_t>& componentOf,
                            const CPDF_Color* sampleWeights, TENG_TintVector& flat)
{
    flat.assign(work.size(), CPDF_PaintedColorant{0.0, 0, 0});
    bool anyFlat = false;
    const std::size_t count = std::min(work.size(), componentOf.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (!(work[i].painted & 1))
            continue;
        if (componentOf[i] < 0 ||
            (sampleWeights && std::fabs(TENG_SampleWeight(sampleWeights, i)) <= TENG_kTintTolerance)) {
            work[i].painted &= ~1;
            flat[i] = CPDF_PaintedColorant{work[i].tint, 1, 0};
            anyFlat = true;
        }
    }
    return anyFlat;
}

void TENG_Refuse(int code, const std::string& text, const char* file, int line)
{
    GLIB_LogMessage(GLIB_LOG_ERROR, text.c_str(), file, line);
    throw TENG_Exception(code, text, file, line);
}

void TENG_RefuseColorSpace(const CPDF_ColorSpace& space, const char* file, int line)
{
    GLIB_OStringStream text;
    text << CPDF_ColorSpace::FamilyNameOrNull(space.GetFamily())
         << " color spaces are not supported - file requires color matching";
    TENG_Refuse(TENG_ErrColorMatching, text.str(), file, line);
}

iTENG_ProcessorCoreBase::iTENG_ProcessorCoreBase(const std::vector<std::string>& separationNames,
                                                 const std::vector<CPDF_ColorSpace>& separationSpaces,
                                                 const std::vector<CPDF_Color>& separationColors,
                                                 const GLOB_Object& undercolorRemoval,
                                                 const GLOB_Object& blackGeneration)
    : m_SeparationNames(separationNames)
{
    m_SeparationColors.reserve(m_SeparationNames.size());
    for (std::size_t j = 0; j < m_SeparationNames.size(); ++j)
        m_SeparationColors.emplace_back(8);
    const std::size_t given = std::min({m_SeparationNames.size(), separationSpaces.size(), separationColors.size()});
    CPDF_Function ucr, bg;
    bool functionsRead = false;
    for (std::size_t j = 0; j < given; ++j) {
        if (separationSpaces[j].GetFamily() == CPDF_CST_DeviceCMYK) {
            m_SeparationColors[j] = separationColors[j];
            continue;
        }
        if (!functionsRead) {
            ucr = TENG_DeviceFunction(undercolorRemoval);
            bg = TENG_DeviceFunction(blackGeneration);
            functionsRead = true;
        }
        m_SeparationColors[j] = CPDF_ColorUtils::ConvertToDeviceColor(separationColors[j], separationSpaces[j], ucr, bg);
    }
}

iTENG_ProcessorCoreBase::~iTENG_ProcessorCoreBase() = default;

bool iTENG_ProcessorCoreBase::IsMaskProcessor() const
{
    return false;
}

REND_OneBitBitmap iTENG_ProcessorCoreBase::GetMaskBitmap() const
{
    return REND_OneBitBitmap();
}

void iTENG_ProcessorCoreBase::WriteBitmapTrap(const REND_OneBitBitmap&, const GRPH_Point&, double, const GRPH_Point&,
                                              const TENG_TintVector&, const CPDF_Color*, CPDF_ResourcesDict&,
                                              std::vector<CPDE_Element>& out)
{
    out.clear();
}

void iTENG_ProcessorCoreBase::MakeMaskElement(const REND_OneBitBitmap&, const GRPH_Point&, CPDF_ResourcesDict&,
                                              CPDE_Element& out)
{
    out = CPDE_Element();
}

void iTENG_ProcessorCoreBase::WriteFlatTraps(const CPDF_Path& trapPath, const GRPH_Point& offset,
                                             const TENG_TintVector& tints, CPDF_ResourcesDict& resources,
                                             std::vector<CPDE_Element>& out)
{
    std::vector<std::string> names;
    std::vector<CPDF_Color> colors;
    std::vector<double> groupTints;
    const std::size_t count = std::min(tints.size(), m_SeparationNames.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (tints[i].painted & 1) {
            names.push_back(m_SeparationNames[i]);
            colors.push_back(m_SeparationColors[i]);
            groupTints.push_back(tints[i].tint);
        }
        if (names.size() != kMaxGroupColorants && !(i + 1 == count && !names.empty()))
            continue;

        const CPDF_ColorSpace space = TENG_MakeColorantColorSpace(names, colors, resources);
        const CPDF_Color fill(groupTints);

        CPDF_GraphicsState state = GetGraphicsState();
        state.ResetClipPath();
        state.IntersectClipPath(TENG_TrapClipPath(trapPath));
        state.SetFillColorSpace(space);
        state.SetFillColor(fill);
        state.SetFillOverprint(true);

        // The trap's box in the core's own space, so that the path is the
        // unit square under the element's CTM.
        CPDF_Path local(trapPath);
        local.Transform(GRPH_Matrix(1, 0, 0, 1, -offset.x, -offset.y));
        local.Transform(GetInverseMatrix());
        const GRPH_Rect box = local.GetBoundingBox();
        GRPH_Matrix ctm = GRPH_Matrix::Multiply(GRPH_Matrix(box.x1 - box.x0, 0, 0, box.y1 - box.y0, box.x0, box.y0),
                                                state.GetCTM());
        ctm.e += offset.x;
        ctm.f += offset.y;
        state.SetCTM(ctm);

        CPDF_Path square;
        square.AddCurveOperator(GRPH_PathOperator::Rect, GRPH_Point(0, 0), GRPH_Point(1, 0), GRPH_Point(0, 1));
        out.push_back(CPDE_Element::MakePath(CPDE_PathElement::kFill, CPDE_PathElement::kNoClip, square, state,
                                             CPDF_MarkList(), resources));
        names.clear();
        colors.clear();
        groupTints.clear();
    }
}

CPDF_ColorSpace TENG_MakeColorantColorSpace(const std::vector<std::string>& names,
                                            const std::vector<CPDF_Color>& deviceColors,
                                            CPDF_ResourcesDict& resources)
{
    if (names.size() > kMaxGroupColorants) {
        GLIB_OStringStream text;
        text << "Internal Error: cannot create a deviceN color space with " << names.size() << " separations.";
        throw TENG_Exception(TENG_ErrUnsupportedInput, text.str(), __FILE__, __LINE__);
    }
    const GLOB_Object found = resources.FindColorantColorSpace(names);
    if (!found.IsEmpty() && found.GetType() != GLOB_TypeNull)
        return CPDF_ColorSpace(found);

    resources.EnsureDictionary();
    const GLOB_Doc doc = resources.GetDictionary().GetDoc();
    const CPDF_ColorSpace cmyk = CPDF_ColorSpace::MakeDeviceCMYK();
    std::vector<CPDF_Color> alternates;
    for (std::size_t i = 0; i < names.size(); ++i)
        alternates.push_back(FourComponents(i < deviceColors.size() ? deviceColors[i] : CPDF_Color(4)));
    CPDF_ColorSpace made;
    if (names.size() == 1)
        made = CPDF_ColorSpace(CPDF_SeparationColorSpace(doc, names[0], cmyk, alternates[0], false));
    else
        made = CPDF_ColorSpace(CPDF_DeviceNColorSpace(doc, names, cmyk, alternates, false));
    const std::string name = resources.AddColorSpace(made.GetCore()->GetObject(), "CS");
    return resources.GetColorSpace(name);
}

bool TENG_IsSupportedColorSpace(const CPDF_ColorSpace& space)
{
    CPDF_ColorSpace current = space;
    for (int depth = 0; depth < kMaxIndexedNesting; ++depth) {
        switch (current.GetFamily()) {
        case CPDF_CST_DeviceCMYK:
        case CPDF_CST_DeviceGray:
        case CPDF_CST_Separation:
        case CPDF_CST_DeviceN:
            return true;
        case CPDF_CST_Indexed: {
            CPDF_ColorSpace base;
            if (!current.GetCore()->HasBaseColorSpace(&base))
                return false;
            current = base;
            continue;
        }
        default:
            return false;
        }
    }
    return false;
}

bool TENG_HasLZWFilter(const GLOB_Object& filter)
{
    if (filter.IsEmpty())
        return false;
    if (filter.GetType() == GLOB_TypeName)
        return filter.GetNameValue() == "LZWDecode";
    if (filter.GetType() != GLOB_TypeArray)
        return false;
    const int32_t count = filter.GetImpl()->ArrayLength(filter);
    for (int32_t i = 0; i < count; ++i) {
        const GLOB_Object element = filter.GetAt(i);
        if (element.GetType() == GLOB_TypeName && element.GetNameValue() == "LZWDecode")
            return true;
    }
    return false;
}
