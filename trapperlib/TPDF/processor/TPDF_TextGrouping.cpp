#include "TPDF/processor/TPDF_TextGrouping.h"

#include <cmath>
#include <optional>

#include "CPDE/CPDE_TextStringElement.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/content/CPDF_TextString.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/font/CPDF_Font.h"
#include "CPDF/content/CPDF_MarkList.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CPDF/CPDF_Utils.h"
#include "TPDF/mark/TPDF_MarkUtils.h"

namespace {

constexpr int32_t kGroupingTjOperator = 58; // Tj
constexpr int32_t kGroupingTJOperator = 59; // TJ
constexpr int32_t kGroupingQuoteOperator = 72;       // '
constexpr int32_t kGroupingDoubleQuoteOperator = 73; // "
constexpr double kGroupingTolerance = 1.0 / 65535.0;
// An offset along the line smaller than this (in ems) is the arithmetic's
// own noise between glyphs that touch; any larger one is a gap the source
// gave, however small, and is kept: a kern of a hundredth of a thousandth
// dropped from every word would add up along the line.
constexpr double kGroupingNoise = 1e-9;

bool Near(double a, double b) { return std::fabs(a - b) <= kGroupingTolerance; }

// The extent of the font box along the writing direction, in ems; 0 when
// the font gives no box.
double FontBoxExtent(const CPDF_Font& font, bool horizontal)
{
    try {
        const GRPH_Rect box = font.GetFontBBox();
        const double extent = horizontal ? box.x1 - box.x0 : box.y1 - box.y0;
        return std::isfinite(extent) ? std::fabs(extent) : 0.0;
    } catch (const CPDF_Exception&) {
        return 0.0;
    }
}

// The group being built.
struct OpenGroup {
    std::vector<TPDF_GroupItem> items;
    CPDF_GraphicsState state;
    CPDF_MarkList marks;
    CPDF_ResourcesDict resources;
    bool horizontal = true;
    GRPH_Matrix inverse;
    double threshold = 0.0;
    double expectedX = 0.0;
    double expectedY = 0.0;
};

} // namespace

CPDE_Element TPDF_MakeGroupTextString(const std::vector<TPDF_GroupItem>& items, const CPDF_GraphicsState& state,
                                      const CPDF_MarkList& marks, const CPDF_ResourcesDict& resources)
{
    GLOB_OperandStack operands;
    int32_t op = kGroupingTjOperator;
    if (items.size() == 1 && items[0].isString) {
        operands.PushString(items[0].bytes);
    } else {
        op = kGroupingTJOperator;
        operands.PushMark();
        for (const TPDF_GroupItem& item : items) {
            if (item.isString)
                operands.PushString(item.bytes);
            else
                operands.PushReal(item.adjustment);
        }
        operands.CloseArray(false);
    }
    return CPDE_Element::MakeTextString(CPDF_TextString(op, operands, state), marks, resources);
}

void TPDF_GroupTextStrings(std::vector<CPDE_Element>& list, int32_t grouping)
{
    if (grouping != 1 && grouping != 2)
        return;
    const bool words = grouping == 2;
    const double factor = words ? 0.25 : 3.0;
    std::vector<CPDE_Element> out;
    std::optional<OpenGroup> group;
    const auto close = [&]() {
        if (group && !group->items.empty())
            out.push_back(TPDF_MakeGroupTextString(group->items, group->state, group->marks, group->resources));
        group.reset();
    };
    for (const CPDE_Element& sub : list) {
        const CPDE_TextStringElement* string = sub.AsTextStringElement();
        if (!string || TPDF_HasObjectTag(sub)) {
            close();
            out.push_back(sub);
            continue;
        }
        const CPDF_TextString& record = string->GetTextString();
        const CPDF_GraphicsState& state = record.GetGraphicsStateRef();
        const int32_t op = record.GetOperator();
        if (op == kGroupingQuoteOperator || op == kGroupingDoubleQuoteOperator ||
            (group && !TPDF_IsSameTextAppearance(group->state, state)))
            close();
        const CPDF_Font& font = state.GetTextState().GetFont();
        CPDF_TextString::GlyphIterator glyphs = string->GetGlyphIterator();
        if (!glyphs.HasGlyph()) {
            close();
            out.push_back(sub);
            continue;
        }
        const bool horizontal = font.GetCore()->IsHorizontal();
        const double threshold = FontBoxExtent(font, horizontal) * factor;
        const GRPH_Matrix glyphMatrix = glyphs.GetGlyphMatrix(false);
        if (!(threshold > 0.0) || !std::isfinite(threshold) || glyphMatrix.IsSingular()) {
            close();
            out.push_back(sub);
            continue;
        }
        // A string the source placed with a line move of its own (Td, TD, T*,
        // Tm) starts a group, placed by that move again: joined to the group
        // before it, its glyphs would stand where the sum of the advances
        // puts them, which a renderer can round a pixel apart from where the
        // move put them.
        const bool placedByMove = state.GetTextState().GetLineMove() != 0;
        bool firstGlyph = true;
        for (; glyphs.HasGlyph(); glyphs.Next(), firstGlyph = false) {
            const GRPH_Matrix& tm = glyphs.GetTextMatrix();
            const GRPH_Point displacement = glyphs.GetDisplacement();
            const std::string code = glyphs.GetCodeBytes();
            bool start = !group;
            double along = 0.0;
            std::optional<double> carry;
            double carryX = 0.0;
            double carryY = 0.0;
            if (group) {
                double dx = tm.e - group->expectedX;
                double dy = tm.f - group->expectedY;
                group->inverse.TransformVector(dx, dy);
                along = group->horizontal ? dx : dy;
                const double across = group->horizontal ? dy : dx;
                const bool sameLine = std::isfinite(along) && std::isfinite(across) &&
                                      std::fabs(across) <= kGroupingTolerance;
                if ((words && font.IsBlankGlyph(glyphs.GetGlyph())) || !sameLine ||
                    std::fabs(along) > group->threshold || (firstGlyph && placedByMove)) {
                    // A gap on the same line opens the next group, as the
                    // source's own adjustment before its first glyph: that
                    // group starts where the written text stands and needs
                    // no move of its own, so a renderer places its glyphs by
                    // the source's own steps (a Td there restarts the sum,
                    // and a glyph on a pixel boundary can land a pixel
                    // apart). Ghostscript also sums an adjustment that ends a
                    // TJ apart from one between two strings, so the gap
                    // stays before the glyph it moves, as in the source.
                    if (sameLine && std::fabs(along) > kGroupingNoise && !(firstGlyph && placedByMove)) {
                        carry = -along / 0.001;
                        carryX = group->expectedX;
                        carryY = group->expectedY;
                    }
                    close();
                    start = true;
                }
            }
            if (start) {
                group.emplace();
                group->state = state;
                group->state.GetTextState() = glyphs.MakeTextState(state.GetTextState());
                group->marks = sub.GetMarks();
                group->resources = sub.GetResources();
                group->horizontal = horizontal;
                group->inverse = glyphs.GetGlyphMatrix(false).Invert();
                group->threshold = threshold;
                if (carry) {
                    GRPH_Matrix from = group->state.GetTextState().GetTextMatrix();
                    from.e = carryX;
                    from.f = carryY;
                    group->state.GetTextState().SetTextMatrix(from);
                    group->items.push_back({false, std::string(), *carry});
                }
                group->items.push_back({true, code, 0.0});
            } else {
                if (std::fabs(along) > kGroupingNoise)
                    group->items.push_back({false, std::string(), -along / 0.001});
                if (group->items.back().isString)
                    group->items.back().bytes += code;
                else
                    group->items.push_back({true, code, 0.0});
            }
            group->expectedX = tm.e + displacement.x;
            group->expectedY = tm.f + displacement.y;
        }
    }
    close();
    list.swap(out);
}

void TPDF_SplitTextIntoCharacters(std::vector<CPDE_Element>& list)
{
    std::vector<CPDE_Element> out;
    for (const CPDE_Element& sub : list) {
        const CPDE_TextStringElement* string = sub.AsTextStringElement();
        if (!string || TPDF_HasObjectTag(sub)) {
            out.push_back(sub);
            continue;
        }
        const CPDF_TextString& record = string->GetTextString();
        CPDF_TextString::GlyphIterator glyphs = string->GetGlyphIterator();
        for (; glyphs.HasGlyph(); glyphs.Next()) {
            CPDF_GraphicsState state = record.GetGraphicsState();
            state.GetTextState() = glyphs.MakeTextState(state.GetTextState());
            GLOB_OperandStack operands;
            operands.PushString(glyphs.GetCodeBytes());
            out.push_back(CPDE_Element::MakeTextString(CPDF_TextString(kGroupingTjOperator, operands, state),
                                                       sub.GetMarks(), sub.GetResources()));
        }
    }
    list.swap(out);
}

bool TPDF_IsSameTextAppearance(const CPDF_GraphicsState& a, const CPDF_GraphicsState& b)
{
    const CPDF_TextState& ta = a.GetTextState();
    const CPDF_TextState& tb = b.GetTextState();
    if (ta.GetFont().GetCore() != tb.GetFont().GetCore() || !Near(ta.GetFontSize(), tb.GetFontSize()) ||
        !Near(ta.GetCharSpacing(), tb.GetCharSpacing()) || !Near(ta.GetWordSpacing(), tb.GetWordSpacing()) ||
        !Near(ta.GetHorizontalScaling(), tb.GetHorizontalScaling()) || !Near(ta.GetRise(), tb.GetRise()))
        return false;
    const GRPH_Matrix& la = ta.GetLineMatrix();
    const GRPH_Matrix& lb = tb.GetLineMatrix();
    if (!Near(la.a, lb.a) || !Near(la.b, lb.b) || !Near(la.c, lb.c) || !Near(la.d, lb.d))
        return false;
    const int32_t mode = ta.GetRenderMode();
    if (mode != tb.GetRenderMode())
        return false;
    if (CPDF_RenderModeFills(mode) &&
        (!a.GetFillColorSpace().IsEqual(b.GetFillColorSpace()) || !(a.GetFillColor() == b.GetFillColor())))
        return false;
    if (CPDF_RenderModeStrokes(mode)) {
        if (!a.GetStrokeColorSpace().IsEqual(b.GetStrokeColorSpace()) || !(a.GetStrokeColor() == b.GetStrokeColor()) ||
            !Near(a.GetLineWidth(), b.GetLineWidth()) || !Near(a.GetFlatness(), b.GetFlatness()) ||
            !(a.GetDashPattern() == b.GetDashPattern()) || a.GetLineJoin() != b.GetLineJoin() ||
            a.GetLineCap() != b.GetLineCap() || (a.GetLineJoin() == 0 && !Near(a.GetMiterLimit(), b.GetMiterLimit())))
            return false;
    }
    return true;
}
