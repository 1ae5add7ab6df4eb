#include "CPDE/CPDE_BlendDetectorProcessor.h"

#include <algorithm>
#include <cmath>

#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_MarkPointElement.h"
#include "CPDE/CPDE_PathElement.h"
#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorUtils.h"
#include "CPDF/content/CPDF_FormXObject.h"
#include "CPDF/function/CPDF_Function.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_Utils.h"
#include "GLIB/GLIB_New.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "MATH/MATH_Utils.h"

namespace {

constexpr uint32_t kRepeat = 7;   // periods a blend needs at least
constexpr size_t kMinQueue = 6;    // a queue this short never holds a blend
constexpr double kClipTolerance = 1.0 / 65535.0;
constexpr double kTranslationTolerance = 0.025;

bool PaintsStroke(const CPDE_Element& e)
{
    return CPDF_IsStrokeOperator(e.AsPathElement()->GetPaintOperator());
}

bool PaintsFill(const CPDE_Element& e)
{
    return CPDF_IsFillOperator(e.AsPathElement()->GetPaintOperator());
}

} // namespace

CPDE_BlendDetectorProcessor::CPDE_BlendDetectorProcessor(uint32_t mode) : m_Mode(mode) {}

CPDE_BlendDetectorProcessor::CPDE_BlendDetectorProcessor(const CPDE_BlendDetectorProcessor& other)
    : CPDE_ElementProcessorBase(other),
      m_Mode(other.m_Mode),
      m_RegionBounds(other.m_RegionBounds),
      m_RegionDepth(other.m_RegionDepth),
      m_FormElementCount(other.m_FormElementCount),
      m_State(other.m_State),
      m_Queue(other.m_Queue),
      m_RunClip(other.m_RunClip),
      m_Stroke(other.m_Stroke),
      m_Fill(other.m_Fill),
      m_StrokeTrail(other.m_StrokeTrail),
      m_FillTrail(other.m_FillTrail),
      m_StepRecords(other.m_StepRecords),
      m_RecordStart(other.m_RecordStart),
      m_RecordsLoaded(other.m_RecordsLoaded)
{
    // An open region form stays with the original (one owner); the clone
    // opens its own form with the next element of the region.
}

CPDE_BlendDetectorProcessor::~CPDE_BlendDetectorProcessor() = default;

CPDE_ElementProcessorBase* CPDE_BlendDetectorProcessor::Clone() const
{
    return GLIB_NEW CPDE_BlendDetectorProcessor(*this);
}

// ---- entry points ----------------------------------------------------------

void CPDE_BlendDetectorProcessor::ProcessPath(CPDE_Element& element)
{
    const CPDE_PathElement* path = element.AsPathElement();
    if (path && path->GetPaintOperator() == CPDE_PathElement::kEndPath)
        return; // paths that paint nothing leave the stream
    Handle(element);
}

void CPDE_BlendDetectorProcessor::ProcessElement(CPDE_Element& element)
{
    Handle(element);
}

void CPDE_BlendDetectorProcessor::EndOfContent()
{
    CPDE_Element empty;
    Handle(empty);
}

void CPDE_BlendDetectorProcessor::ProcessMarkPoint(CPDE_Element& element)
{
    const CPDE_MarkPointElement* point = element.AsMarkPointElement();
    if (m_Mode == 0 || !point)
    {
        Handle(element);
        return;
    }
    const CPDF_Mark& mark = point->GetMark();
    if (CPDF_HasValidCepsData(mark))
    {
        if (++m_RegionDepth != 1)
        {
            Handle(element);
            return;
        }
        EndOfContent(); // flush the current run
        if (m_Mode == 2)
        {
            StartRegionForm(element.GetResources().GetDictionary().GetDoc());
            m_State = Rewriting;
        }
        else
        {
            m_State = PassThrough;
            PassToNext(element);
        }
        return;
    }
    if (mark.GetTag() == CPDF_PdfKeyVAXO_EndCepsData)
    {
        if (m_RegionDepth <= 0)
        {
            // No region is open: an ordinary mark point.
            Handle(element);
            return;
        }
        if (--m_RegionDepth > 0)
        {
            Handle(element);
            return;
        }
        if (m_Mode == 2)
            FinishRegionForm();
        else
            PassToNext(element);
        m_State = Idle;
        return;
    }
    Handle(element);
}

// ---- state handlers --------------------------------------------------------

void CPDE_BlendDetectorProcessor::Handle(CPDE_Element& element)
{
    switch (m_State)
    {
    case Idle:
        OnIdle(element);
        break;
    case Collecting:
        OnCollecting(element);
        break;
    case PassThrough:
        OnPassThrough(element);
        break;
    case Rewriting:
        OnRewriting(element);
        break;
    }
}

void CPDE_BlendDetectorProcessor::PassOnUnlessEmpty(CPDE_Element& element)
{
    if (element.GetKind() != CPDE_EK_None)
        PassToNext(element);
}

void CPDE_BlendDetectorProcessor::OnIdle(CPDE_Element& element)
{
    if (IsBlendCandidate(element) && TakeRunAttributes(element))
    {
        StartColourTrails(element);
        m_Queue.clear();
        m_Queue.push_back(element);
        m_State = Collecting;
        return;
    }
    PassOnUnlessEmpty(element);
}

void CPDE_BlendDetectorProcessor::OnCollecting(CPDE_Element& element)
{
    const bool candidate = IsBlendCandidate(element);
    if (candidate && ContinuesRunAttributes(element) && ContinuesColourTrails(element))
    {
        m_Queue.push_back(element);
        return;
    }
    if (m_Queue.size() <= kMinQueue)
    {
        PassOnQueued(m_Queue.size());
        m_State = Idle;
        if (candidate)
            OnIdle(element);
        else
            PassOnUnlessEmpty(element);
        return;
    }
    while (m_Queue.size() > kMinQueue)
    {
        const bool outline = m_StrokeTrail.valid && m_FillTrail.valid && FillsAreOutlined(6);
        size_t start = 0, length = 0;
        const bool found = FindBlend(outline, start, length);
        PassOnQueued(start);
        if (found)
        {
            PassOnQueuedAsSteps(length - 1);
            PassOnQueuedAsLastStep();
        }
    }
    if (!candidate)
    {
        PassOnQueued(m_Queue.size());
        m_State = Idle;
        PassOnUnlessEmpty(element);
    }
    else if (!m_Queue.empty())
    {
        // The last held path starts the next run; the breaking path is tried
        // against it.
        PassOnQueued(m_Queue.size() - 1);
        CPDE_Element last = m_Queue.front();
        m_Queue.pop_front();
        m_State = Idle;
        OnIdle(last);
        Handle(element);
    }
    else
    {
        m_State = Idle;
        OnIdle(element);
    }
}

void CPDE_BlendDetectorProcessor::OnPassThrough(CPDE_Element& element)
{
    PassOnUnlessEmpty(element);
}

void CPDE_BlendDetectorProcessor::OnRewriting(CPDE_Element& element)
{
    if (element.GetKind() == CPDE_EK_None)
    {
        FinishRegionForm();
        m_RegionDepth = 0;
        m_State = Idle;
        return;
    }
    if (!m_Rewriter)
        StartRegionForm(element.GetResources().GetDictionary().GetDoc());
    GRPH_Rect box = element.GetBBox(false);
    box.Transform(element.GetGraphicsState().GetCTM());
    m_RegionBounds.Union(box);
    m_Rewriter->ProcessElement(element);
    if (++m_FormElementCount > kRegionFormLimit)
    {
        FinishRegionForm();
        StartRegionForm(element.GetResources().GetDictionary().GetDoc());
    }
}

// ---- candidates, run attributes, colours --------------------------------

bool CPDE_BlendDetectorProcessor::IsBlendCandidate(const CPDE_Element& element)
{
    if (element.GetKind() != CPDE_EK_Path || !element.GetBody())
        return false;
    const CPDF_MarkList& marks = element.GetMarks();
    for (uint32_t i = 0; i < marks.GetCount(); ++i)
        if (marks.GetMarkConst(i).GetTag().compare(0, 6, "VAXO_t") == 0)
            return false;
    return true;
}

bool CPDE_BlendDetectorProcessor::TakeChannel(const CPDE_Element& element, bool stroke, ChannelAttributes& channel)
{
    const CPDF_GraphicsState& state = element.GetGraphicsState();
    const CPDF_ColorSpace& space = stroke ? state.GetStrokeColorSpace() : state.GetFillColorSpace();
    if (space.GetFamily() == CPDF_CST_Pattern)
        return false;
    channel.ctm = state.GetCTM();
    const std::pair<double, double> sizes = MATH_TransformSizes(channel.ctm, 1.0, 1.0);
    channel.ctmTolerance = 0.001 * std::max(sizes.first, sizes.second);
    channel.overprintMode = static_cast<uint32_t>(state.GetOverprintMode());
    channel.overprint = stroke ? state.GetStrokeOverprint() : state.GetFillOverprint();
    channel.colourSpace = space;
    return true;
}

bool CPDE_BlendDetectorProcessor::TakeRunAttributes(const CPDE_Element& element)
{
    m_RunClip = element.GetGraphicsState().GetClipPath();
    if (PaintsStroke(element))
    {
        if (!TakeChannel(element, true, m_Stroke))
            return false;
    }
    else
        m_Stroke.colourSpace = CPDF_ColorSpace();
    if (PaintsFill(element))
    {
        if (!TakeChannel(element, false, m_Fill))
            return false;
    }
    else
        m_Fill.colourSpace = CPDF_ColorSpace();
    return true;
}

bool CPDE_BlendDetectorProcessor::IsCtmWithin(const GRPH_Matrix& m, const ChannelAttributes& channel)
{
    const GRPH_Matrix& r = channel.ctm;
    const double t = channel.ctmTolerance;
    return std::fabs(m.a - r.a) <= t && std::fabs(m.b - r.b) <= t && std::fabs(m.c - r.c) <= t &&
           std::fabs(m.d - r.d) <= t && std::fabs(m.e - r.e) <= kTranslationTolerance &&
           std::fabs(m.f - r.f) <= kTranslationTolerance;
}

bool CPDE_BlendDetectorProcessor::ContinuesRunAttributes(const CPDE_Element& element)
{
    const CPDF_GraphicsState& state = element.GetGraphicsState();
    if (!state.GetClipPath().IsEqual(m_RunClip, kClipTolerance))
        return false;
    for (int channelIndex = 0; channelIndex < 2; ++channelIndex)
    {
        const bool stroke = channelIndex == 0;
        if (stroke ? !PaintsStroke(element) : !PaintsFill(element))
            continue;
        ChannelAttributes& channel = stroke ? m_Stroke : m_Fill;
        const CPDF_ColorSpace& space = stroke ? state.GetStrokeColorSpace() : state.GetFillColorSpace();
        if (space.GetFamily() == CPDF_CST_Pattern)
            return false;
        if (channel.colourSpace.IsNull())
        {
            TakeChannel(element, stroke, channel);
            continue;
        }
        const bool overprint = stroke ? state.GetStrokeOverprint() : state.GetFillOverprint();
        if (overprint != channel.overprint || !space.IsEqual(channel.colourSpace))
            return false;
        if (channel.overprint && channel.colourSpace.GetFamily() == CPDF_CST_DeviceCMYK &&
            static_cast<uint32_t>(state.GetOverprintMode()) != channel.overprintMode)
            return false;
        if (!IsCtmWithin(state.GetCTM(), channel))
            return false;
        channel.ctm = state.GetCTM();
    }
    return true;
}

CPDE_BlendDetectorProcessor::ColourVector CPDE_BlendDetectorProcessor::CmykToVector(double c, double m, double y,
                                                                                    double k)
{
    const double r = 1.0 - std::min(c, 1.0);
    const double g = 1.0 - std::min(m, 1.0);
    const double b = 1.0 - std::min(y, 1.0);
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double delta = max - min;
    const double v = max * (1.0 - std::min(k, 1.0));
    if (max == 0.0 || delta / max == 0.0)
        return ColourVector{0.0, 0.0, v};
    const double s = delta / max;
    double h;
    if (r == max)
        h = (g - b) / delta;
    else if (g == max)
        h = 2.0 + (b - r) / delta;
    else
        h = 4.0 + (r - g) / delta;
    double hue = 60.0 * h;
    if (hue < 0.0)
        hue += 360.0;
    const double radians = hue * M_PI / 180.0;
    return ColourVector{s * std::cos(radians), s * std::sin(radians), v};
}

CPDE_BlendDetectorProcessor::ColourVector CPDE_BlendDetectorProcessor::ColourToVector(
    const CPDF_Color& colour, const CPDF_ColorSpace& space, const CPDF_GraphicsState& state)
{
    auto component = [](const CPDF_Color& c, int32_t i) {
        return i < c.GetNumComponents() ? c.GetComponent(i) : 0.0;
    };
    switch (space.GetFamily())
    {
    case CPDF_CST_DeviceCMYK:
        return CmykToVector(component(colour, 0), component(colour, 1), component(colour, 2), component(colour, 3));
    case CPDF_CST_DeviceGray:
    case CPDF_CST_Separation:
        return ColourVector{component(colour, 0), 0.0, 0.0};
    default:
    {
        const CPDF_Color cmyk = CPDF_ColorUtils::ConvertToDeviceColor(
            colour, space, CPDF_Function(state.GetUndercolorRemoval()), CPDF_Function(state.GetBlackGeneration()));
        return CmykToVector(component(cmyk, 0), component(cmyk, 1), component(cmyk, 2), component(cmyk, 3));
    }
    }
}

void CPDE_BlendDetectorProcessor::ComputeColourVectors(const CPDE_Element& element, ColourVector& stroke,
                                                       ColourVector& fill)
{
    const CPDF_GraphicsState& state = element.GetGraphicsState();
    if (PaintsStroke(element))
        stroke = ColourToVector(state.GetStrokeColor(), state.GetStrokeColorSpace(), state);
    if (PaintsFill(element))
        fill = ColourToVector(state.GetFillColor(), state.GetFillColorSpace(), state);
}

void CPDE_BlendDetectorProcessor::StartColourTrails(const CPDE_Element& element)
{
    ColourVector stroke, fill;
    ComputeColourVectors(element, stroke, fill);
    m_StrokeTrail.valid = PaintsStroke(element);
    if (m_StrokeTrail.valid)
        m_StrokeTrail.trail.Start(stroke);
    m_FillTrail.valid = PaintsFill(element);
    if (m_FillTrail.valid)
        m_FillTrail.trail.Start(fill);
}

bool CPDE_BlendDetectorProcessor::ContinuesColourTrails(const CPDE_Element& element)
{
    ColourVector stroke, fill;
    ComputeColourVectors(element, stroke, fill);
    const struct {
        bool paints;
        Trail& trail;
        const ColourVector& v;
    } channels[] = {{PaintsStroke(element), m_StrokeTrail, stroke}, {PaintsFill(element), m_FillTrail, fill}};
    for (const auto& c : channels)
    {
        if (!c.paints)
            continue;
        if (c.trail.valid)
        {
            if (!c.trail.trail.Accepts(c.v))
                return false;
        }
        else
        {
            c.trail.trail.Start(c.v);
            c.trail.valid = true;
        }
    }
    return true;
}

// ---- the blend search ------------------------------------------------------

void CPDE_BlendDetectorProcessor::LoadStepRecords(size_t start, size_t period)
{
    // Records are loaded on first use: a group that fails at position j
    // never needs the records after j, so a start costs what its test
    // reaches, not the whole period. The vector keeps its records (and
    // their path bodies) from start to start.
    if (m_StepRecords.size() < period)
        m_StepRecords.resize(period);
    m_RecordStart = start;
    m_RecordsLoaded = 0;
}

bool CPDE_BlendDetectorProcessor::GroupContinues(size_t start, size_t period, bool outline)
{
    for (size_t j = 0; j < period; ++j)
    {
        if (j == m_RecordsLoaded)
        {
            m_StepRecords[j].Load(m_Queue[m_RecordStart + j]);
            ++m_RecordsLoaded;
        }
        if (!StepContinues(m_Queue[start + j], outline, m_StepRecords[j]))
            return false;
    }
    return true;
}

bool CPDE_BlendDetectorProcessor::FindBlend(bool outline, size_t& start, size_t& length)
{
    const size_t n = m_Queue.size();
    size_t bestStart = n, bestLength = 0;
    bool found = false;
    size_t g = 0, w = 7;
    while (g < n && !found)
    {
        const size_t maxPeriod = std::min((n - g) / kRepeat, n / kRepeat);
        bool stop = false;
        for (size_t p = 1; p <= maxPeriod && !stop; ++p)
        {
            // A multiple of p must lie in [g, w).
            const size_t multiple = (g + p - 1) / p * p;
            if (multiple >= w)
                continue;
            size_t lim = std::max(w, g + p);
            if (found)
                lim = std::min(lim, bestStart + bestLength);
            lim = std::min(lim, n - kRepeat * p);
            // Quick test on two paths of the period.
            StepRecord quick;
            quick.Load(m_Queue[g + 5 * p]);
            if (!StepContinues(m_Queue[g + 6 * p], outline, quick))
                continue;
            for (size_t s = g; s < lim; ++s)
            {
                LoadStepRecords(s, p);
                size_t k = s + p;
                while (k + p <= n && GroupContinues(k, p, outline))
                    k += p;
                m_RecordsLoaded = 0; // the records are discarded
                const size_t count = k - s;
                if (count < kRepeat * p)
                    continue;
                if (count > bestLength && s <= bestStart + bestLength)
                {
                    bestStart = s;
                    bestLength = count;
                    found = true;
                }
                if (count >= 14 || static_cast<double>(count) >= 0.15 * static_cast<double>(n))
                    stop = true;
                break; // the next period
            }
        }
        if (stop || found)
            break;
        g += 7;
        w = std::min(g + 7, n - 1);
    }
    start = found ? bestStart : n;
    length = found ? bestLength : 0;
    return found;
}

bool CPDE_BlendDetectorProcessor::FillsAreOutlined(uint32_t limit) const
{
    const size_t n = m_Queue.size();
    size_t si = 0, fi = 0;
    uint32_t matches = 0, mismatches = 0;
    auto sameColour = [](const CPDF_ColorSpace& a, const CPDF_ColorSpace& b, const CPDF_Color& ca,
                         const CPDF_Color& cb) { return a.IsEqual(b) && ca == cb; };
    while (mismatches < limit)
    {
        while (si < n && !PaintsStroke(m_Queue[si]))
            ++si;
        while (fi < n && !PaintsFill(m_Queue[fi]))
            ++fi;
        if (si >= n || fi >= n)
            break;
        if (si == fi)
        {
            const CPDF_GraphicsState& st = m_Queue[si].GetGraphicsState();
            if (sameColour(st.GetFillColorSpace(), st.GetStrokeColorSpace(), st.GetFillColor(), st.GetStrokeColor()))
                ++matches;
            else
                ++mismatches;
            ++si;
            ++fi;
        }
        else
        {
            const CPDE_Element& stroking = m_Queue[si];
            const CPDE_Element& filling = m_Queue[fi];
            const CPDF_GraphicsState& ss = stroking.GetGraphicsState();
            const CPDF_GraphicsState& fs = filling.GetGraphicsState();
            GRPH_Rect grown = stroking.AsPathElement()->GetPath().GetBounds();
            const double by = 0.51 * ss.GetLineWidth();
            grown = GRPH_Rect(grown.x0 - by, grown.y0 - by, grown.x1 + by, grown.y1 + by);
            GRPH_Path mapped = filling.AsPathElement()->GetPath();
            const GRPH_Matrix toStroke = GRPH_Matrix::Multiply(fs.GetCTM(), ss.GetCTM().Invert());
            if (!toStroke.IsIdentity())
                mapped.Transform(toStroke);
            if (mapped.GetBounds().IsWithin(grown, 0.015) &&
                sameColour(fs.GetFillColorSpace(), ss.GetStrokeColorSpace(), fs.GetFillColor(), ss.GetStrokeColor()))
            {
                ++matches;
                ++si;
                ++fi;
            }
            else
            {
                ++mismatches;
                if (si < fi)
                    ++si;
                else
                    ++fi;
            }
        }
        if (matches >= limit)
            return true;
    }
    return matches > 0 && mismatches == 0;
}

void CPDE_BlendDetectorProcessor::PassOnQueued(size_t count)
{
    for (size_t i = 0; i < count && !m_Queue.empty(); ++i)
    {
        CPDE_Element e = m_Queue.front();
        m_Queue.pop_front();
        PassToNext(e);
    }
}

void CPDE_BlendDetectorProcessor::PassOnQueuedAsSteps(size_t count)
{
    for (size_t i = 0; i < count && !m_Queue.empty(); ++i)
    {
        CPDE_Element e = m_Queue.front();
        m_Queue.pop_front();
        e.AsPathElement()->SetBlend(1);
        PassToNext(e);
    }
}

void CPDE_BlendDetectorProcessor::PassOnQueuedAsLastStep()
{
    if (m_Queue.empty())
        return;
    CPDE_Element e = m_Queue.front();
    m_Queue.pop_front();
    e.AsPathElement()->SetLastBlend(1);
    PassToNext(e);
}

// ---- region forms ----------------------------------------------------------

void CPDE_BlendDetectorProcessor::StartRegionForm(const GLOB_Doc& doc)
{
    m_RegionBounds = GRPH_Rect();
    const GLOB_StreamData data(doc.NewName("FlateDecode"), GLOB_Object(), 1);
    const GLOB_Object resources = doc.NewDict(0, true);
    m_Rewriter = std::make_unique<CPDE_ContentRewriter>(data, resources, CPDE_ContentRewriter::ResourceOptions);
    m_FormElementCount = 0;
}

void CPDE_BlendDetectorProcessor::FinishRegionForm()
{
    if (!m_Rewriter)
        return;
    // Owned here from now on, so that the rewriter goes whatever happens.
    const std::unique_ptr<CPDE_ContentRewriter> rewriter = std::move(m_Rewriter);
    rewriter->Finish();
    const CPDF_ResourcesDict resources = rewriter->GetWriteContext();
    const GLOB_Doc doc = resources.GetDictionary().GetDoc();
    const GLOB_Object stream = doc.NewStream(rewriter->GetStreamData(), doc.NewDict());
    const CPDF_FormXObject form(stream, m_RegionBounds, GRPH_Matrix());
    form.SetResources(resources);
    const GLOB_Object pieceInfo = doc.NewDict();
    pieceInfo.PutBoolean(CPDF_PdfKeyVAXO_CepsData, true);
    form.SetPieceInfo(pieceInfo);
    CPDE_Element element = CPDE_Element::MakeFormXObject("", stream, CPDF_GraphicsState(), CPDF_MarkList(),
                                                         CPDF_ResourcesDict());
    PassToNext(element);
}
