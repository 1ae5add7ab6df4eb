#include "TENG/trapgen/TENG_WriteTrap.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "CPDE/CPDE_PathElement.h"
#include "CPDF/colour/CPDF_ColorUtils.h"
#include "CPDF/content/CPDF_PathList.h"
#include "GLIB/GLIB_Log.h"
#include "GRPH/GRPH_Matrix.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_Selection.h"
#include "TENG/core/TENG_TrapIds.h"
#include "TENG/input/TENG_InputObjectRecord.h"
#include "TENG/input/TENG_OneBitSpread.h"
#include "TENG/input/iTENG_ProcessorCoreBase.h"
#include "TENG/trapgen/TENG_DecisionObjects.h"
#include "TENG/trapgen/TENG_TrapDecision.h"
#include "TPDF/mark/TPDF_MarkUtils.h"

namespace {

constexpr const char* kWriteTrapSource = "TENG_WriteTrap";
// Paint operators of the path template.
constexpr int32_t kPaintFillNonZero = 22;
constexpr int32_t kTrapNoClip = -1;
// Colorants one flat fill may name.
constexpr int32_t kMaxFlatColorants = 8;

// Process-wide output state, refitted when the separation count changes.
struct OutputState {
    int32_t fitted = -1;
    std::vector<float> remembered;  // last flat colour written; -1 unpainted
    TENG_TintVector selection;      // separations handed to a processor core
    CPDF_Color maskColour;          // per separation: 1 keeps the object's own content
    std::vector<uint8_t> flatPainted;
    std::vector<uint8_t> handled;
    TENG_TrapFloor floor;  // what a content trap keeps at least

    void Fit(int32_t n)
    {
        if (n == fitted)
            return;
        const std::size_t size = static_cast<std::size_t>(std::max(n, 0));
        remembered.assign(size, -1.0f);
        selection.assign(size, CPDF_PaintedColorant{0.0, 1, 0});
        maskColour = CPDF_Color(std::max(n, 1));
        flatPainted.assign(size, 0);
        handled.assign(size, 0);
        floor.separations.assign(size, TENG_TrapFloor::Entry{});
        fitted = n;
    }
    void Forget() { std::fill(remembered.begin(), remembered.end(), -1.0f); }
};

OutputState& State()
{
    static OutputState state;
    return state;
}

const GRPH_Matrix kIdentity(1.0, 0.0, 0.0, 1.0, 0.0, 0.0);

// The sampling source of an object; null when it has none.
const TENG_SamplingSource* SourceOf(const TENG_EngineContext& context, int32_t object)
{
    if (object <= 0 || object >= context.objects.count)
        return nullptr;
    const int32_t placement = context.objects.At<TENG_ObjectRecord>(object).imagePlacement;
    if (placement < 0 || static_cast<std::size_t>(placement) >= context.samplingSources.size())
        return nullptr;
    const TENG_SamplingSource& source = context.samplingSources[static_cast<std::size_t>(placement)];
    return source.core ? &source : nullptr;
}

// Everything one trap write works with.
struct TrapWrite {
    TENG_EngineContext& context;
    const TENG_TrapColorRecord& colour;
    double resolution;
    CPDF_Path& path;
    CPDE_Element& element;
    CPDE_ContentRewriter& rewriter;
    CPDF_GraphicsState& state;
    CPDF_ResourcesDict resources;
    OutputState& out;
    int32_t n;

    void SetBack() { state = rewriter.GetGraphicsState(); }

    // The template as a filled trap path in the working state, handed on.
    void WriteTemplate()
    {
        CPDE_PathElement* body = element.AsPathElement();
        if (body == nullptr)
            return;
        body->SetPath(path);
        body->SetPaintOperator(kPaintFillNonZero);
        body->SetClipOperator(kTrapNoClip);
        element.SetGraphicsState(state);
        CPDE_Element copy = element.Clone();
        rewriter.ProcessElement(copy);
    }

    // Elements made by a processor core, each with the trap's marks.
    bool HandOn(std::vector<CPDE_Element>& made, const CPDF_PathList* clip)
    {
        bool any = false;
        for (CPDE_Element& e : made) {
            if (e.GetBody() == nullptr)
                continue;
            if (clip != nullptr) {
                CPDF_GraphicsState gs = e.GetGraphicsState();
                gs.SetClipPath(*clip);
                e.SetGraphicsState(gs);
            }
            e.SetMarks(element.GetMarks());
            rewriter.ProcessElement(e);
            any = true;
        }
        return any;
    }

    void SetFill(const uint8_t* painted)
    {
        TENG_SetTrapFillColor(true, context.parameters, n, colour.tints.data(), painted, resources, state);
    }

    void WriteFlat(bool first);
    void WriteContentSeparations();
    bool SetFloor(int32_t object);
    void WriteImageTrap();
    void WriteContentTable();
};

// Status 2: one flat fill, or groups of at most 8 colorants.
void TrapWrite::WriteFlat(bool first)
{
    bool same = !first;
    int32_t matched = 0;
    for (int32_t i = 0; same && i < n; ++i) {
        const float remembered = out.remembered[static_cast<std::size_t>(i)];
        if (colour.painted[static_cast<std::size_t>(i)]) {
            if (!(std::fabs(remembered - colour.tints[static_cast<std::size_t>(i)]) < 1e-8))
                same = false;
            if (++matched > kMaxFlatColorants - 1)
                same = false;
        } else if (remembered >= -0.5f) {
            same = false;
        }
    }
    int32_t painted = 0;
    bool set = same;
    if (!same) {
        for (int32_t i = 0; i < n; ++i) {
            const bool p = colour.painted[static_cast<std::size_t>(i)] != 0;
            out.remembered[static_cast<std::size_t>(i)] = p ? colour.tints[static_cast<std::size_t>(i)] : -1.0f;
            painted += p ? 1 : 0;
        }
        if (painted < kMaxFlatColorants) {
            SetFill(colour.painted.data());
            set = true;
        }
    }
    if (set) {
        WriteTemplate();
    } else {
        // More colorants than one fill may name: one path object per group,
        // the other colorants left alone by overprint.
        std::fill(out.flatPainted.begin(), out.flatPainted.end(), 0);
        int32_t group = 0;
        for (int32_t i = 0; i < n; ++i) {
            if (colour.painted[static_cast<std::size_t>(i)]) {
                out.flatPainted[static_cast<std::size_t>(i)] = 1;
                ++group;
            }
            if (group == kMaxFlatColorants || (i == n - 1 && group > 0)) {
                SetFill(out.flatPainted.data());
                WriteTemplate();
                std::fill(out.flatPainted.begin(), out.flatPainted.end(), 0);
                group = 0;
            }
        }
    }
    SetBack();
}

// The floor under the content of object: per separation it paints, the
// colour of the object on the other side that paints the separation too, so
// that where the content is lighter than what lies under the trap the trap
// keeps the ink that was there, or the trap's own tint there (content that
// takes the place of a flat tint over the image). False when no separation
// has one.
bool TrapWrite::SetFloor(int32_t object)
{
    bool any = false;
    for (int32_t i = 0; i < n; ++i) {
        TENG_TrapFloor::Entry& entry = out.floor.separations[static_cast<std::size_t>(i)];
        entry = TENG_TrapFloor::Entry{};
        const std::size_t k = static_cast<std::size_t>(i);
        const int32_t other = k < colour.floorObject.size() ? colour.floorObject[k] : 0;
        if (colour.contentObject[k] == object && other == TENG_TrapColorRecord::kFloorOwnTint) {
            entry.tint = static_cast<float>(TENG_CleanTint(colour.tints[k]));
            any = any || entry.tint > 0.0f;
            continue;
        }
        if (colour.contentObject[k] != object || other <= 0 || other == object)
            continue;
        if (const TENG_SamplingSource* source = SourceOf(context, other)) {
            entry.core = source->core.get();
            entry.toCore = source->core->GetInverseMatrix();
            entry.toCore.Translate(-source->dx, -source->dy);
            any = true;
        } else if (const float* stored = TENG_StoredColour(context, other);
                   stored && TENG_ObjectType(context, other) == TENG_kObjectVector) {
            entry.tint = static_cast<float>(TENG_CleanTint(stored[i]));
            any = any || entry.tint > 0.0f;
        }
    }
    return any;
}

// Status 3: the content of each object that supplies separations, clipped
// to the trap, then a flat fill for the separations without content. Each
// content keeps at least the ink of the other side under it.
void TrapWrite::WriteContentSeparations()
{
    out.Forget();
    // Content that takes the place of a flat tint over its image: the tint
    // first, over the whole band, then the content raised to it wherever the
    // image reaches.
    bool anyOwn = false;
    for (int32_t i = 0; i < n; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const bool own = colour.painted[k] && colour.contentObject[k] > 0 && k < colour.floorObject.size() &&
                         colour.floorObject[k] == TENG_TrapColorRecord::kFloorOwnTint;
        out.flatPainted[k] = own ? 1 : 0;
        anyOwn = anyOwn || own;
    }
    if (anyOwn) {
        path.SetFillRule(GRPH_Path::kNonZero);
        SetFill(out.flatPainted.data());
        state.SetCTM(kIdentity);
        WriteTemplate();
        SetBack();
    }
    if (colour.contentCount > 0) {
        path.SetFillRule(GRPH_Path::kNonZero);
        std::fill(out.handled.begin(), out.handled.end(), 0);
        int32_t handled = 0;
        while (handled < colour.contentCount) {
            int32_t current = 0;
            for (int32_t i = 0; i < n && current == 0; ++i)
                if (colour.contentObject[static_cast<std::size_t>(i)] > 0 && !out.handled[static_cast<std::size_t>(i)])
                    current = colour.contentObject[static_cast<std::size_t>(i)];
            if (current == 0) {
                GLIB_LogMessage(GLIB_LOG_ERROR, "writrap : SOMETHING WRONG WITH IMAGE SEPARATION COUNTING",
                                kWriteTrapSource, __LINE__);
                break;
            }
            for (int32_t i = 0; i < n; ++i) {
                CPDF_PaintedColorant& sel = out.selection[static_cast<std::size_t>(i)];
                const bool mine =
                    colour.contentObject[static_cast<std::size_t>(i)] == current && !out.handled[static_cast<std::size_t>(i)];
                sel.tint = colour.tints[static_cast<std::size_t>(i)];
                sel.painted = mine ? 1 : 0;
                sel.tag = 0;
                if (mine) {
                    out.handled[static_cast<std::size_t>(i)] = 1;
                    ++handled;
                }
            }
            if (const TENG_SamplingSource* source = SourceOf(context, current)) {
                const TENG_TrapFloorScope floor(*source->core, SetFloor(current) ? &out.floor : nullptr);
                std::vector<CPDE_Element> made;
                source->core->WriteTrap(path, GRPH_Point(source->dx, source->dy), resolution, 2, out.selection,
                                        nullptr, resources, made);
                HandOn(made, nullptr);
            }
            SetBack();
        }
    }
    bool anyFlat = false;
    for (int32_t i = 0; i < n; ++i) {
        const bool flat = colour.painted[static_cast<std::size_t>(i)] && colour.contentObject[static_cast<std::size_t>(i)] < 1;
        out.flatPainted[static_cast<std::size_t>(i)] = flat ? 1 : 0;
        anyFlat = anyFlat || flat;
    }
    if (anyFlat) {
        SetFill(out.flatPainted.data());
        state.SetCTM(kIdentity);
        WriteTemplate();
    }
    SetBack();
}

// Statuses 5 and 6: the spread or choke of an image through one-bit masks.
void TrapWrite::WriteImageTrap()
{
    out.Forget();
    path.SetFillRule(GRPH_Path::kNonZero);
    const bool choke = colour.status == TENG_TCS_ImageChoke;
    const TENG_SamplingSource* source = SourceOf(context, colour.imageObject);
    if (source == nullptr) {
        SetBack();
        return;
    }
    const REND_OneBitBitmap bitmap = source->core->GetMaskBitmap();
    const int32_t sx = colour.spreadStepX, sy = colour.spreadStepY;
    const int64_t w = bitmap.GetWidth(), h = bitmap.GetHeight();
    // Steps outside 1 .. the mask's own size come from damaged records: no
    // mask is made for them.
    if (w <= 0 || h <= 0 || sx < 1 || sy < 1 || sx > std::max(w, h) || sy > std::max(w, h)) {
        SetBack();
        return;
    }
    const GRPH_Point offset(source->dx, source->dy);
    const int32_t externalId = context.Object(colour.imageObject).externalId;
    CPDF_PathList clips;
    CPDF_Path outline;
    if (TENG_ObjectOutline(context, externalId, outline)) {
        outline.SetFillRule(GRPH_Path::kNonZero);
        clips.Append(outline);
    }
    CPDF_Path visible;
    if (TENG_VisBoundOfObjects(std::vector<int32_t>{externalId}, &visible, nullptr, context) && !visible.IsEmpty()) {
        visible.SetFillRule(GRPH_Path::kNonZero);
        clips.Append(visible);
    }
    bool any = false;
    for (int32_t i = 0; i < n; ++i) {
        CPDF_PaintedColorant& sel = out.selection[static_cast<std::size_t>(i)];
        const bool painted = colour.painted[static_cast<std::size_t>(i)] != 0;
        const bool content = colour.contentCount > 0 && colour.contentObject[static_cast<std::size_t>(i)] > 0;
        sel.painted = painted ? 1 : 0;
        sel.tint = painted && !content ? colour.tints[static_cast<std::size_t>(i)] : 0.0;
        sel.tag = 0;
        out.maskColour.SetComponent(i, painted && choke && content ? 1.0 : 0.0);
        any = any || painted;
    }
    int32_t ox = 0, oy = 0;
    if (any) {
        const REND_OneBitBitmap band = TENG_SpreadOneBitBitmap(bitmap, choke ? -sx : sx, choke ? -sy : sy, ox, oy, 1);
        std::vector<CPDE_Element> made;
        source->core->WriteBitmapTrap(band, offset, resolution, GRPH_Point(ox, oy), out.selection, &out.maskColour,
                                      resources, made);
        HandOn(made, &clips);
        SetBack();
    }
    if (choke) {
        const REND_OneBitBitmap shrunk = TENG_SpreadOneBitBitmap(bitmap, -sx, -sy, ox, oy, 0);
        CPDE_Element mask;
        source->core->MakeMaskElement(shrunk, offset, resources, mask);
        if (mask.GetBody() != nullptr) {
            CPDF_GraphicsState gs = mask.GetGraphicsState();
            gs.SetClipPath(clips);
            gs.SetFillOverprint((context.Object(colour.imageObject).description[TENG_kObjectFlagsWord] & 4) != 0);
            mask.SetGraphicsState(gs);
            rewriter.ProcessElement(mask);
        }
        SetBack();
    }
}

// The content-object table, after every status.
void TrapWrite::WriteContentTable()
{
    state.ResetClipPath();
    state.SetCTM(kIdentity);
    const int32_t rows = std::clamp(colour.tableCount, 0, TENG_TrapColorRecord::kTableSize);
    if (rows <= 0)
        return;
    out.Forget();
    path.SetFillRule(GRPH_Path::kNonZero);
    bool written = false;
    TENG_TrapColorRecord& table = const_cast<TENG_TrapColorRecord&>(colour);
    for (int32_t k = 0; k < rows; ++k) {
        bool any = false;
        for (int32_t i = 0; i < n; ++i) {
            const float v = table.TableValue(k, i);
            CPDF_PaintedColorant& sel = out.selection[static_cast<std::size_t>(i)];
            sel.tag = 0;
            const bool selected = v > TENG_TrapColorRecord::kNotPainted;
            sel.painted = selected ? 1 : 0;
            const bool own = selected && v >= TENG_TrapColorRecord::kSecondMode;
            sel.tint = selected && !own ? v : 0.0;
            out.maskColour.SetComponent(i, own ? 1.0 : 0.0);
            any = any || selected;
        }
        if (!any)
            continue;
        const TENG_SamplingSource* source = SourceOf(context, colour.contentTable[k]);
        if (source == nullptr)
            continue;
        std::vector<CPDE_Element> made;
        source->core->WriteTrap(path, GRPH_Point(source->dx, source->dy), resolution, 0, out.selection,
                                &out.maskColour, resources, made);
        if (HandOn(made, nullptr)) {
            SetBack();
            written = true;
        }
    }
    if (!written)
        SetBack();
    state.ResetClipPath();
    state.SetCTM(kIdentity);
}

} // namespace

void TENG_SetTrapFillColor(bool fill, const TENG_EngineParameters& separations, int32_t n, const float* tints,
                           const uint8_t* painted, CPDF_ResourcesDict& resources, CPDF_GraphicsState& state)
{
    // Kept between calls: a trap's colour allocates nothing once warm.
    static std::vector<CPDF_PaintedColorant> answers;
    answers.assign(static_cast<std::size_t>(std::max(n, 0)), CPDF_PaintedColorant{});
    for (int32_t i = 0; i < n; ++i) {
        const double t = tints[i];
        answers[static_cast<std::size_t>(i)] =
            CPDF_PaintedColorant{std::isfinite(t) ? std::clamp(t, 0.0, 1.0) : 0.0, painted[i] ? 1 : 0, 0};
    }
    CPDF_ColorUtils::MakeColorantColorSpace(fill, separations.separationNames, answers,
                                            separations.separationColorSpaces, separations.separationRecipeColors,
                                            resources, state);
    // A trap is a fill; its state says /OP as well as /op so that a reader
    // which shows overprint only on pages stating /OP draws the inks it adds
    // over the others.
    if (fill && state.GetFillOverprint())
        state.SetStrokeOverprint(true);
}

void TENG_ResetTrapOutputState()
{
    State().Forget();
}

void TENG_WriteTrap(TENG_EngineContext& context, const TPDF_TrapMark& mark, TENG_TrapColorRecord& colour,
                    double resolution, CPDF_Path& path, CPDE_Element& element, CPDE_ContentRewriter& rewriter,
                    CPDF_GraphicsState& state, bool first)
{
    const int32_t n = std::min<int32_t>(context.separationCount, colour.count);
    OutputState& out = State();
    out.Fit(context.separationCount);
    TPDF_RemoveTrapTags(element);
    TPDF_MakeTrapMark(mark, element);
    TrapWrite write{context, colour, resolution, path, element, rewriter, state, rewriter.GetWriteContext(), out, n};
    switch (colour.status) {
    case TENG_TCS_Color:
        write.WriteFlat(first);
        break;
    case TENG_TCS_ColorWithContent:
        write.WriteContentSeparations();
        break;
    case TENG_TCS_ImageSpread:
    case TENG_TCS_ImageChoke:
        write.WriteImageTrap();
        break;
    default:
        write.SetBack();
        break;
    }
    write.WriteContentTable();
    context.trapIds.add1(mark.m_Boundary, TENG_SideSign(mark.m_Direction));
}
