#include "TPDF/display/TPDF_BasePageFilter.h"

#include <algorithm>
#include <cmath>

#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_ImageElementBase.h"
#include "CPDE/CPDE_ImageXObjectElement.h"
#include "CPDE/CPDE_InlineImageElement.h"
#include "CPDE/CPDE_PathElement.h"
#include "CPDE/CPDE_ShadingElement.h"
#include "CPDE/CPDE_TextObjectElement.h"
#include "CPDE/CPDE_TextStringElement.h"
#include "CPDF/colour/CPDF_ColorUtils.h"
#include "CPDF/colour/CPDF_DeviceNColorSpace.h"
#include "CPDF/function/CPDF_Function.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/image/CPDF_ImageParams.h"
#include "CPDF/colour/CPDF_IndexedColorSpace.h"
#include "CPDF/image/CPDF_InlineImage.h"
#include "CPDF/content/CPDF_MarkList.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CPDF/shading/CPDF_Shading.h"
#include "CPDF/content/CPDF_TextString.h"
#include "CPDF/CPDF_Utils.h"
#include "GLOB/GLOB_Impl.h"
#include "PDFU/PDFU_DeviceGrayObjectUtils.h"
#include "TPDF/mark/TPDF_MarkUtils.h"

namespace {

const char* const kNoneColorant = "None";

// The entry an Indexed colour names: its first component truncated toward
// zero, kept within the table (an index that is not finite takes the
// nearer end).
uint32_t IndexedEntry(const CPDF_Color& color, int32_t entries)
{
    const double value = color.GetNumComponents() > 0 ? color.GetComponent(0) : 0.0;
    const int32_t last = std::max(entries - 1, 0);
    if (std::isnan(value) || value <= 0.0)
        return 0;
    if (value >= static_cast<double>(last))
        return static_cast<uint32_t>(last);
    return static_cast<uint32_t>(std::trunc(value));
}

bool UsesCalculatorTintTransform(const CPDF_ColorSpace& space)
{
    const GLOB_Object transform = space.GetDeviceNColorSpace().GetObject().GetAt(3);
    return CPDF_Function::GetTypeOfObject(transform) == 4;
}

CPDE_Element ReplacementElement(const CPDE_Element& element, const CPDF_GraphicsState& state)
{
    CPDE_Element copy = element.Clone();
    copy.SetGraphicsState(state);
    return copy;
}

} // namespace

TPDF_BasePageFilter::TPDF_BasePageFilter(const std::vector<std::string>& colorants, bool trapsHidden,
                                         const CPDF_Page& targetPage)
    : m_Doc(targetPage.GetDict().GetDoc()),
      m_Page(targetPage),
      m_Colorants(colorants),
      m_HasColorants(!colorants.empty()),
      m_TrapsHidden(trapsHidden),
      m_Replacements(std::make_shared<std::vector<Replacement>>())
{
    std::sort(m_Colorants.begin(), m_Colorants.end());
}

TPDF_BasePageFilter::TPDF_BasePageFilter(const TPDF_BasePageFilter& other) = default;

TPDF_BasePageFilter::~TPDF_BasePageFilter() = default;

CPDE_ElementProcessorBase* TPDF_BasePageFilter::Clone() const
{
    return new TPDF_BasePageFilter(*this);
}

bool TPDF_BasePageFilter::IsListed(const std::string& name) const
{
    return std::binary_search(m_Colorants.begin(), m_Colorants.end(), name);
}

TPDF_BasePageFilter::StripResult TPDF_BasePageFilter::StripColor(CPDF_GraphicsState& state, bool fill) const
{
    StripResult result;
    CPDF_ColorSpace space = fill ? state.GetFillColorSpace() : state.GetStrokeColorSpace();
    if (space.GetFamily() == CPDF_CST_Pattern)
        return result;
    CPDF_Color color = fill ? state.GetFillColor() : state.GetStrokeColor();
    const bool overprint = fill ? state.GetFillOverprint() : state.GetStrokeOverprint();
    if (space.GetFamily() == CPDF_CST_Indexed) {
        const CPDF_IndexedColorSpace indexed = space.GetIndexedColorSpace();
        color = indexed.GetLookupColor(IndexedEntry(color, indexed.GetNumEntries()));
        space = space.GetBaseColorSpace();
    }
    const bool gray = space.GetFamily() == CPDF_CST_DeviceGray;
    if (gray)
        color = space.ConvertToColorants(color);
    std::vector<std::string> names = space.GetConversionColorants();
    const int32_t count = static_cast<int32_t>(names.size());
    CPDF_Color stripped(count);
    for (int32_t i = 0; i < count && i < color.GetNumComponents(); ++i)
        stripped.SetComponent(i, color.GetComponent(i));
    bool hadNone = false;
    bool realRemains = false;
    result.drop = count > 0;
    const bool zeroDoesNotPaint =
        space.GetFamily() == CPDF_CST_DeviceCMYK && overprint && state.GetOverprintMode() == 1;
    for (int32_t i = 0; i < count; ++i) {
        std::string& name = names[static_cast<size_t>(i)];
        if (IsListed(name)) {
            result.changed = true;
            if (!overprint)
                result.drop = false;
            stripped.SetComponent(i, 0.0);
            name = kNoneColorant;
        } else if (name == kNoneColorant) {
            hadNone = true;
        } else {
            realRemains = true;
            if (!(zeroDoesNotPaint && stripped.GetComponent(i) == 0.0))
                result.drop = false;
        }
    }
    if (gray)
        stripped.SetComponent(0, 1.0 - stripped.GetComponent(0));
    if (space.GetFamily() == CPDF_CST_DeviceN && hadNone && UsesCalculatorTintTransform(space)) {
        if (realRemains) {
            space = MakeDeviceNReplacement(names, space);
        } else if (!overprint) {
            space = CPDF_ColorSpace::MakeDeviceGray();
            stripped = CPDF_Color(std::vector<double>{1.0});
        }
    }
    if (result.changed) {
        if (fill) {
            state.SetFillColorSpace(space);
            state.SetFillColor(stripped);
        } else {
            state.SetStrokeColorSpace(space);
            state.SetStrokeColor(stripped);
        }
    }
    return result;
}

CPDF_ColorSpace TPDF_BasePageFilter::MakeDeviceNReplacement(const std::vector<std::string>& names,
                                                            const CPDF_ColorSpace& replaced) const
{
    // One space per page for each colour space and list of names: pages
    // repeat their colours element after element.
    for (const Replacement& made : *m_Replacements)
        if (made.names == names && made.replaced.IsEqual(replaced))
            return made.space;
    std::vector<CPDF_Color> fullTints;
    const bool fromDeviceN = replaced.GetFamily() == CPDF_CST_DeviceN;
    for (size_t i = 0; i < names.size(); ++i) {
        CPDF_Color cmyk(4);
        if (names[i] != kNoneColorant) {
            if (fromDeviceN) {
                CPDF_ColorSpace alternate;
                CPDF_Color alternateColor;
                replaced.GetDeviceNColorSpace().GetColorantAlternateColor(static_cast<int32_t>(i), alternate,
                                                                          alternateColor, true);
                cmyk = CPDF_ColorUtils::ConvertToDeviceColor(alternateColor, alternate, CPDF_Function(),
                                                             CPDF_Function());
            } else if (i < 4) {
                cmyk.SetComponent(static_cast<int32_t>(i), 1.0);
            }
        }
        fullTints.push_back(cmyk);
    }
    const CPDF_ColorSpace space(
        CPDF_DeviceNColorSpace(m_Doc, names, CPDF_ColorSpace::MakeDeviceCMYK(), fullTints, true));
    m_Replacements->push_back({names, replaced, space});
    return space;
}

bool TPDF_BasePageFilter::StripImageColorSpace(const CPDF_ColorSpace& space, bool& allRemoved,
                                               CPDF_ColorSpace& replacement) const
{
    allRemoved = false;
    if (space.GetFamily() == CPDF_CST_Pattern)
        return false;
    const bool indexed = space.GetFamily() == CPDF_CST_Indexed;
    const CPDF_ColorSpace base = indexed ? space.GetBaseColorSpace() : space;
    std::vector<std::string> names = base.GetConversionColorants();
    bool changed = false;
    allRemoved = !names.empty();
    for (std::string& name : names) {
        if (IsListed(name) || name == kNoneColorant) {
            changed = true;
            name = kNoneColorant;
        } else {
            allRemoved = false;
        }
    }
    if (!changed) {
        allRemoved = false;
        return false;
    }
    if (!allRemoved) {
        replacement = MakeDeviceNReplacement(names, base);
        if (indexed) {
            const GLOB_Object copy = m_Doc.CopyObject(space.GetIndexedColorSpace().GetObject(), true);
            CPDF_IndexedColorSpace table(copy);
            table.SetBaseColorSpace(replacement);
            replacement = CPDF_ColorSpace(table);
        }
    }
    return true;
}

bool TPDF_BasePageFilter::StripSides(CPDF_GraphicsState& state, bool fills, bool strokes, bool& changed,
                                     bool& keepFill, bool& keepStroke) const
{
    changed = false;
    keepFill = fills;
    keepStroke = strokes;
    for (const bool fill : {true, false}) {
        if (!(fill ? fills : strokes))
            continue;
        const StripResult side = StripColor(state, fill);
        changed = changed || side.changed;
        if (side.drop)
            (fill ? keepFill : keepStroke) = false;
    }
    return keepFill || keepStroke;
}

void TPDF_BasePageFilter::ProcessFormXObject(CPDE_Element&) {}

void TPDF_BasePageFilter::ProcessPath(CPDE_Element& element)
{
    const CPDE_PathElement* path = element.AsPathElement();
    if (!path)
        return;
    const int32_t paint = path->GetPaintOperator();
    const bool fills = CPDE_PathElement::IsFillOperator(paint);
    const bool strokes = CPDE_PathElement::IsStrokeOperator(paint);
    if (!fills && !strokes)
        return;
    if (TPDF_HasTrapTag(element)) {
        if (!m_TrapsHidden)
            PassToNext(element);
        return;
    }
    if (!m_HasColorants) {
        PassToNext(element);
        return;
    }
    CPDF_GraphicsState state = element.GetGraphicsState();
    bool changed = false, keepFill = false, keepStroke = false;
    if (!StripSides(state, fills, strokes, changed, keepFill, keepStroke))
        return;
    if (!changed && keepFill == fills && keepStroke == strokes) {
        PassToNext(element);
        return;
    }
    CPDE_Element out = ReplacementElement(element, state);
    if (fills && strokes && !keepFill)
        out.AsPathElement()->SetPaintOperator(CPDF_StrokeOnlyOperator(paint));
    else if (fills && strokes && !keepStroke)
        out.AsPathElement()->SetPaintOperator(CPDF_FillOnlyOperator(paint));
    PassToNext(out);
}

void TPDF_BasePageFilter::ProcessImageXObject(CPDE_Element& element) { ProcessImage(element, false); }

void TPDF_BasePageFilter::ProcessInlineImage(CPDE_Element& element) { ProcessImage(element, true); }

void TPDF_BasePageFilter::ProcessImage(CPDE_Element& element, bool inlineImage)
{
    const CPDE_ImageElementBase* image = element.AsImageElementBase();
    if (!image)
        return;
    if (image->IsImageMask()) {
        if (TPDF_HasTrapTag(element)) {
            if (!m_TrapsHidden)
                PassToNext(element);
            return;
        }
        if (!m_HasColorants) {
            PassToNext(element);
            return;
        }
        CPDF_GraphicsState state = element.GetGraphicsState();
        const StripResult fill = StripColor(state, true);
        if (fill.drop)
            return;
        if (!fill.changed) {
            PassToNext(element);
            return;
        }
        CPDE_Element out = ReplacementElement(element, state);
        PassToNext(out);
        return;
    }
    if (TPDF_HasTrapTag(element)) {
        if (!m_TrapsHidden)
            PassToNext(element);
        return;
    }
    if (!m_HasColorants) {
        PassToNext(element);
        return;
    }
    bool allRemoved = false;
    CPDF_ColorSpace replacement;
    const CPDF_ImageParams params = image->GetImageParams();
    if (!StripImageColorSpace(params.GetColorSpace(), allRemoved, replacement)) {
        PassToNext(element);
        return;
    }
    const CPDF_GraphicsState& state = element.GetGraphicsState();
    if (allRemoved && state.GetFillOverprint())
        return;
    CPDE_Element out;
    if (!inlineImage) {
        GLOB_Object object;
        if (allRemoved) {
            PDFU_MakeDeviceGrayImage(int32_t{255}, m_Doc, object);
        } else {
            object = m_Doc.CopyObject(element.AsImageXObjectElement()->GetImage().GetObject(), true);
            const GLOB_Object spaceObject = replacement.MakeObject(&m_Doc);
            object.PutCopied("ColorSpace", spaceObject);
            GLOB_Object alternate;
            if (object.GetImpl()->DictGetIfKnown(object, "VAXO_ViewAlternate", alternate) && !alternate.IsEmpty() &&
                alternate.GetType() == GLOB_TypeStream)
                alternate.PutCopied("ColorSpace", spaceObject);
        }
        out = CPDE_Element::MakeImageXObject("", object, state, CPDF_MarkList(), CPDF_ResourcesDict());
    } else {
        CPDF_InlineImage inlineCopy;
        if (allRemoved) {
            PDFU_MakeDeviceGrayImageValue(int32_t{255}, m_Doc, inlineCopy);
        } else {
            const CPDF_InlineImage source = element.AsInlineImageElement()->GetInlineImage();
            const CPDF_InlineImage::Params& values = source.GetImageObjects();
            GLOB_Object resources = m_Page.GetDict().Get("Resources");
            if (resources.IsEmpty() || resources.GetType() != GLOB_TypeDict) {
                resources = m_Doc.NewDict(1);
                m_Page.GetDict().PutCopied("Resources", resources);
                resources = m_Page.GetDict().Get("Resources");
            }
            CPDF_ResourcesDict pageResources(resources);
            const std::string name = pageResources.AddColorSpace(replacement.MakeObject(&m_Doc), "CS");
            const GLOB_Object dict = m_Doc.NewDict(10);
            dict.PutInteger("Width", values.width);
            dict.PutInteger("Height", values.height);
            dict.PutInteger("BitsPerComponent", values.bitsPerComponent);
            dict.PutCopied("ColorSpace", m_Doc.NewName(name));
            if (values.hasDecode && !values.decode.IsEmpty())
                dict.PutCopied("Decode", values.decode);
            if (!values.intent.empty())
                dict.PutCopied("Intent", m_Doc.NewName(values.intent));
            if (values.hasInterpolate)
                dict.PutBoolean("Interpolate", values.interpolate);
            // The samples stay encoded: their filters go with them.
            const GLOB_Object filter = source.GetFilter();
            if (!filter.IsEmpty())
                dict.PutCopied("Filter", filter);
            const GLOB_Object parms = source.GetDecodeParms();
            if (!parms.IsEmpty())
                dict.PutCopied("DecodeParms", parms);
            inlineCopy = CPDF_InlineImage(dict, pageResources, source.GetStreamData());
        }
        out = CPDE_Element::MakeInlineImage(inlineCopy, state, CPDF_MarkList(), CPDF_ResourcesDict());
    }
    PassToNext(out);
}

void TPDF_BasePageFilter::ProcessShading(CPDE_Element& element)
{
    const CPDE_ShadingElement* shading = element.AsShadingElement();
    if (!shading)
        return;
    if (TPDF_HasTrapTag(element)) {
        if (!m_TrapsHidden)
            PassToNext(element);
        return;
    }
    if (!m_HasColorants || !shading->GetShading() || shading->GetShading()->Type() == 0) {
        PassToNext(element);
        return;
    }
    bool allRemoved = false;
    CPDF_ColorSpace replacement;
    if (!StripImageColorSpace(shading->GetShading()->GetColorSpace(), allRemoved, replacement)) {
        PassToNext(element);
        return;
    }
    const CPDF_GraphicsState& state = element.GetGraphicsState();
    if (allRemoved && state.GetFillOverprint())
        return;
    GLOB_Object object;
    if (allRemoved) {
        PDFU_ConvertShadingToDeviceGray(shading->GetShading()->GetObject(), 1.0, m_Doc, true, object);
    } else {
        object = m_Doc.CopyObject(shading->GetShading()->GetObject(), true);
        object.PutCopied("ColorSpace", replacement.MakeObject(&m_Doc));
    }
    CPDE_Element out =
        CPDE_Element::MakeShading("", CPDF_Shading(object), state, CPDF_MarkList(), CPDF_ResourcesDict());
    PassToNext(out);
}

void TPDF_BasePageFilter::ProcessTextObject(CPDE_Element& element)
{
    const CPDE_TextObjectElement* text = element.AsTextObjectElement();
    if (!text || !m_HasColorants) {
        PassToNext(element);
        return;
    }
    std::vector<CPDE_Element> kept;
    bool anyChanged = false;
    for (CPDE_TextObjectElement::Iterator it(*text); !it.IsDone(); it.Next()) {
        const CPDE_Element sub = it.Current();
        const CPDE_TextStringElement* string = sub.AsTextStringElement();
        if (!string) {
            kept.push_back(sub);
            continue;
        }
        CPDF_GraphicsState state = sub.GetGraphicsState();
        const int32_t mode = state.GetTextState().GetRenderMode();
        const bool fills = CPDF_RenderModeFills(mode);
        const bool strokes = CPDF_RenderModeStrokes(mode);
        if (!fills && !strokes) {
            kept.push_back(sub);
            continue;
        }
        bool changed = false, keepFill = false, keepStroke = false;
        const bool keep = StripSides(state, fills, strokes, changed, keepFill, keepStroke);
        if (!keep) {
            anyChanged = true;
            continue;
        }
        if (!changed && keepFill == fills && keepStroke == strokes) {
            kept.push_back(sub);
            continue;
        }
        anyChanged = true;
        int32_t newMode = mode;
        if (!keepFill)
            newMode = CPDF_RenderModeWithoutFill(mode);
        else if (!keepStroke)
            newMode = CPDF_RenderModeWithoutStroke(mode);
        state.GetTextState().SetRenderMode(newMode);
        const CPDF_TextString& record = string->GetTextString();
        kept.push_back(CPDE_Element::MakeTextString(
            CPDF_TextString(record.GetOperator(), record.GetOperandsRef(), state), sub.GetMarks(),
            sub.GetResources()));
    }
    if (!anyChanged) {
        PassToNext(element);
        return;
    }
    if (kept.empty())
        return;
    CPDE_Element out =
        CPDE_Element::MakeTextObject(kept, element.GetGraphicsState(), element.GetMarks(), element.GetResources());
    PassToNext(out);
}
