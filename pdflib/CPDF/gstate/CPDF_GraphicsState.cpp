#include "CPDF/gstate/CPDF_GraphicsState.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_ObjectFactory.h"

namespace {

// The identity function and the Null halftone of the default document. They
// are made on first use and made again when the default document has been
// replaced (the old objects stay valid for the states holding them).
struct DefaultObjects {
    GLOB_Impl* doc = nullptr;
    GLOB_Object identity;
    GLOB_Object null;
};

const DefaultObjects& Defaults()
{
    static DefaultObjects defaults;
    GLOB_Impl* current = GLOB_GetDefaultImpl();
    if (defaults.doc != current || defaults.identity.IsEmpty()) {
        const GLOB_Doc doc = GLOB_GetDefaultDoc();
        GLOB_Object function = doc.NewDict(5, false);
        GLOB_Impl* impl = function.GetImpl();
        auto array = [&](int32_t a, int32_t b, int n) {
            GLOB_Object out = doc.NewArray(n, false);
            impl->ArrayPut(out, 0, doc.NewInteger(a));
            if (n > 1)
                impl->ArrayPut(out, 1, doc.NewInteger(b));
            return out;
        };
        impl->DictPut(function, "FunctionType", doc.NewInteger(2));
        impl->DictPut(function, "Domain", array(0, 1, 2));
        impl->DictPut(function, "C0", array(0, 0, 1));
        impl->DictPut(function, "C1", array(1, 0, 1));
        impl->DictPut(function, "N", doc.NewInteger(1));
        defaults.identity = function;
        defaults.null = doc.NewNull();
        defaults.doc = current;
    }
    return defaults;
}

const char* OneOf(int32_t value, std::initializer_list<const char*> texts)
{
    return value >= 0 && static_cast<size_t>(value) < texts.size() ? texts.begin()[value] : "";
}

}  // namespace

GLOB_Object CPDF_GraphicsState::IdentityFunction()
{
    return Defaults().identity;
}

GLOB_Object CPDF_GraphicsState::DefaultHalftone()
{
    return Defaults().null;
}

void CPDF_GraphicsState::AssignInPlace(const CPDF_GraphicsState& other)
{
    if (GetShareCount() != 1 || SharesBody(other)) {
        *this = other;
        return;
    }
    Mutable() = other.GetCore();
    m_TextState = other.m_TextState;
    m_NewConcatRun = other.m_NewConcatRun;
}

void CPDF_GraphicsState::Reset()
{
    Mutable() = iCPDF_GraphicsStateCore();
    m_TextState.Reset();
}

bool CPDF_GraphicsState::IsPlacedAs(const CPDF_GraphicsState& other) const
{
    const iCPDF_GraphicsStateCore& a = GetCore();
    const iCPDF_GraphicsStateCore& b = other.GetCore();
    if (&a == &b)
        return true;
    return a.ctm.a == b.ctm.a && a.ctm.b == b.ctm.b && a.ctm.c == b.ctm.c && a.ctm.d == b.ctm.d &&
           a.ctm.e == b.ctm.e && a.ctm.f == b.ctm.f && a.concatSteps == b.concatSteps && a.clip == b.clip;
}

void CPDF_GraphicsState::SetCTM(const GRPH_Matrix& m)
{
    // A state shared with others stays shared when nothing changes.
    const iCPDF_GraphicsStateCore& now = GetCore();
    if (!now.concatSteps && now.ctm.a == m.a && now.ctm.b == m.b && now.ctm.c == m.c && now.ctm.d == m.d &&
        now.ctm.e == m.e && now.ctm.f == m.f)
        return;
    iCPDF_GraphicsStateCore& core = Mutable();
    core.ctm = m;
    core.concatSteps.reset();  // a matrix set whole has no steps of its own
}
void CPDF_GraphicsState::ConcatMatrix(const GRPH_Matrix& m)
{
    iCPDF_GraphicsStateCore& core = Mutable();
    auto step = std::make_shared<iCPDF_GraphicsStateCore::ConcatStep>();
    step->step = m;
    step->before = core.ctm;
    if (core.concatSteps && core.concatSteps->count < iCPDF_GraphicsStateCore::kConcatSteps) {
        step->previous = core.concatSteps;
        step->count = core.concatSteps->count + 1;
        step->opensRun = m_NewConcatRun;
    }
    m_NewConcatRun = false;
    core.concatSteps = std::move(step);
    core.ctm.Concatenate(m);
}

void CPDF_GraphicsState::ResetClipPath()
{
    if (GetCore().clip.GetCount() == 0 && !GetCore().clipHoldsText)
        return;
    iCPDF_GraphicsStateCore& core = Mutable();
    core.clip.Clear();
    core.clipHoldsText = false;
}

void CPDF_GraphicsState::IntersectClipPath(const CPDF_Path& path) { Mutable().clip.Append(path); }
void CPDF_GraphicsState::IntersectClipPaths(const CPDF_PathList& paths) { Mutable().clip.AppendList(paths); }

void CPDF_GraphicsState::SetClipPath(const CPDF_PathList& paths)
{
    iCPDF_GraphicsStateCore& core = Mutable();
    core.clip = paths;
    core.clipHoldsText = false;
}

void CPDF_GraphicsState::MarkClipHoldsText() { Mutable().clipHoldsText = true; }
void CPDF_GraphicsState::SetFillColor(const CPDF_Color& color) { Mutable().fillColor = color; }
void CPDF_GraphicsState::SetStrokeColor(const CPDF_Color& color) { Mutable().strokeColor = color; }

void CPDF_GraphicsState::SetFillColorSpace(const CPDF_ColorSpace& space)
{
    iCPDF_GraphicsStateCore& core = Mutable();
    core.fillColorSpace = space;
    core.fillPattern = CPDF_Pattern();
}

void CPDF_GraphicsState::SetStrokeColorSpace(const CPDF_ColorSpace& space)
{
    iCPDF_GraphicsStateCore& core = Mutable();
    core.strokeColorSpace = space;
    core.strokePattern = CPDF_Pattern();
}

void CPDF_GraphicsState::SetFillPattern(const CPDF_Pattern& pattern) { Mutable().fillPattern = pattern; }
void CPDF_GraphicsState::SetStrokePattern(const CPDF_Pattern& pattern) { Mutable().strokePattern = pattern; }
void CPDF_GraphicsState::SetFillOverprint(bool on) { Mutable().fillOverprint = on; }
void CPDF_GraphicsState::SetStrokeOverprint(bool on) { Mutable().strokeOverprint = on; }
void CPDF_GraphicsState::SetOverprintMode(int32_t mode) { Mutable().overprintMode = mode; }
void CPDF_GraphicsState::SetBlackGeneration(const GLOB_Object& f) { Mutable().blackGeneration = f; }
void CPDF_GraphicsState::SetUndercolorRemoval(const GLOB_Object& f) { Mutable().undercolorRemoval = f; }
void CPDF_GraphicsState::SetTransfer(const GLOB_Object& f) { Mutable().transfer = f; }
void CPDF_GraphicsState::SetHalftone(const GLOB_Object& halftone) { Mutable().halftone = halftone; }

void CPDF_GraphicsState::SetHalftonePhase(int32_t x, int32_t y)
{
    iCPDF_GraphicsStateCore& core = Mutable();
    core.halftonePhaseX = x;
    core.halftonePhaseY = y;
}

void CPDF_GraphicsState::SetDashPattern(const CPDF_DashPattern& dash) { Mutable().dash = dash; }
void CPDF_GraphicsState::SetFlatness(double flatness) { Mutable().flatness = flatness; }
void CPDF_GraphicsState::SetSmoothness(double smoothness) { Mutable().smoothness = smoothness; }
void CPDF_GraphicsState::SetOtherExtGStateEntries(const GLOB_Object& entries) { Mutable().otherExtGState = entries; }
void CPDF_GraphicsState::SetSoftMaskCTM(const GRPH_Matrix& m) { Mutable().softMaskCTM = m; }
void CPDF_GraphicsState::SetLineWidth(double width) { Mutable().lineWidth = width; }
void CPDF_GraphicsState::SetMiterLimit(double limit) { Mutable().miterLimit = limit; }
void CPDF_GraphicsState::SetLineCap(int32_t cap) { Mutable().lineCap = cap; }
void CPDF_GraphicsState::SetLineJoin(int32_t join) { Mutable().lineJoin = join; }
void CPDF_GraphicsState::SetStrokeAdjustment(bool on)
{
    iCPDF_GraphicsStateCore& core = Mutable();
    core.strokeAdjustment = on;
    core.strokeAdjustmentSet = true;
}
void CPDF_GraphicsState::SetRenderingIntent(const std::string& intent) { Mutable().renderingIntent = intent; }

void CPDF_GraphicsState::GetDeviceLineWidths(double& minWidth, double& maxWidth) const
{
    const double w = GetCore().lineWidth;
    const GRPH_Matrix& m = GetCore().ctm;
    if (w == 0.0) {
        minWidth = maxWidth = 0.0;
    } else if (m.IsSimilarity()) {
        minWidth = maxWidth = w * std::sqrt(m.a * m.a + m.b * m.b);
    } else if (std::abs(m.b) <= 0.000001 && std::abs(m.c) <= 0.000001) {
        minWidth = w * std::min(std::abs(m.a), std::abs(m.d));
        maxWidth = w * std::max(std::abs(m.a), std::abs(m.d));
    } else {
        // The extremes of the stroke's extent are the singular values of the
        // linear part.
        const double g = m.a * m.a + m.c * m.c;
        const double h = m.b * m.b + m.d * m.d;
        const double k = -2.0 * (m.a * m.b + m.c * m.d);
        const double s = std::sqrt((h - g) * (h - g) + k * k);
        const double l1 = (g + h - s) / 2.0, l2 = (g + h + s) / 2.0;
        // Rounding can leave the smaller one a hair below 0.
        minWidth = w * std::sqrt(std::max(0.0, std::min(l1, l2)));
        maxWidth = w * std::sqrt(std::max(0.0, std::max(l1, l2)));
    }
}

void CPDF_GraphicsState::Dump(std::ostream& out) const
{
    const iCPDF_GraphicsStateCore& c = GetCore();
    auto truth = [](bool on) { return on ? "True" : "False"; };
    auto object = [&](const GLOB_Object& o) -> std::ostream& { return o.Print(out); };
    out << "\n***** Graphics State *****\n";
    out << "CTM                : ";
    GRPH_WriteMatrix(out, c.ctm) << "\n";
    out << "Clip Path          : ";
    CPDF_PrintPathList(out, c.clip);
    out << "Overprint mode     : " << OneOf(c.overprintMode, {"Off", "On"}) << "\n";
    out << "Fill color         : ";
    c.fillColor.Dump(out) << "\n";
    out << "Fill colorspace    : ";
    c.fillColorSpace.Dump(out) << "\n";
    out << "Fill pattern       : ";
    c.fillPattern.Dump(out) << "\n";
    out << "Fill Overprint     : " << truth(c.fillOverprint) << "\n";
    out << "Stroke color       : ";
    c.strokeColor.Dump(out) << "\n";
    out << "Stroke colorspace  : ";
    c.strokeColorSpace.Dump(out) << "\n";
    out << "Stroke pattern     : ";
    c.strokePattern.Dump(out) << "\n";
    out << "Stroke Overprint   : " << truth(c.strokeOverprint) << "\n";
    out << "Line Width         : " << c.lineWidth << "\n";
    out << "Line Cap Style     : " << OneOf(c.lineCap, {"Butt End Caps", "Round End Caps", "ProjectingSquareCaps"})
        << "\n";
    out << "Line Join Style    : " << OneOf(c.lineJoin, {"MiterJoins", "Round Joins", "Bevel Joins"}) << "\n";
    out << "Miter Limit        : " << c.miterLimit << "\n";
    out << "Dash Pattern       : ";
    CPDF_WriteDashPattern(out, c.dash) << "\n";
    out << "Stroke Adjustment  : " << truth(c.strokeAdjustment) << "\n";
    out << "Flatness           : " << c.flatness << "\n";
    out << "Smoothness         : " << c.smoothness << "\n";
    out << "Black Generation   : ";
    object(c.blackGeneration) << "\n";
    out << "Undercolor Removal : ";
    object(c.undercolorRemoval) << "\n";
    out << "Gray Transfer      : ";
    object(c.transfer) << "\n";
    out << "Halftone           : ";
    object(c.halftone) << "\n";
    out << "Rendering Intent   : " << c.renderingIntent << "\n";
    out << "Halftone Phase     : [" << c.halftonePhaseX << "," << c.halftonePhaseY << "]";
    CPDF_WriteTextState(out, m_TextState);
}
