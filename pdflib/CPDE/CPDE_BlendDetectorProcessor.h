#pragma once
// CPDE_BlendDetectorProcessor: finds blends (vignettes) drawn as runs of
// stepped paths, and packs marked regions of content into form XObjects.
//
// Blends: path elements are held in a queue while their clip, overprint,
// colour spaces and CTM stay the same and their colours move in small,
// steady steps (ColourTrail). When the run breaks, the queue is searched for
// a stretch of at least seven periods of paths whose shapes follow one
// another (StepRecord, StepContinues); the paths of such a stretch leave
// with blend value +1, its last path with -1. Nothing else about a path is
// changed. Paths painted with "n" are dropped.
//
// Regions: content between the mark points "VAXO_StartCepsData" and
// "VAXO_EndCepsData" passes untouched (mode 1) or is written into form
// XObjects of at most 10001 elements each, which replace it (mode 2). Mode 0
// treats the marks like any other.
//
// Every element leaves in content order through PassToNext. A clone copies
// the whole state except an open region form, which stays with the original;
// a clone in the middle of a region starts a new form with its next element.

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_ElementProcessorBase.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/content/CPDF_PathList.h"
#include "GRPH/GRPH_Matrix.h"
#include "GRPH/GRPH_Path.h"
#include "GRPH/GRPH_Rect.h"

class CPDE_ContentRewriter;
class CPDF_Color;
class CPDF_GraphicsState;
class GLOB_Doc;

class CPDE_BlendDetectorProcessor : public CPDE_ElementProcessorBase {
public:
    // A colour as a point of a hue/saturation/value cone (or a tint axis).
    struct ColourVector {
        double x = 0.0, y = 0.0, z = 0.0;
    };

    // The colours of one painting channel along a run.
    class ColourTrail {
    public:
        // Starts the trail at the colour.
        void Start(const ColourVector& v);
        // Whether the colour continues the trail; takes it as the new last
        // colour when it is a step (not the same colour).
        bool Accepts(const ColourVector& v);

        ColourVector lastColour;
        ColourVector lastStep;
        double lastSquaredStep = 0.0;
        double sumSquaredSteps = 0.0;
        uint32_t coloursAccepted = 0;
        uint32_t steadySteps = 0;
    };

    // The latest path seen at one position of a blend's period, in its own
    // user space.
    class StepRecord {
    public:
        void Load(const CPDE_Element& element);

        bool stroke = false;
        bool fill = false;
        double positionTolerance = 0.0;
        double extentTolerance = 0.0;
        GRPH_Path path;
        bool closed = false;
        double centreX = 0.0, centreY = 0.0;
        double length = 0.0;
        double lastDx = 0.0, lastDy = 0.0;
        double lastStepLength = 0.0;
        double sumLengthChanges = 0.0;
        double sumStepLengths = 0.0;
        uint32_t stepsMatched = 0;
    };

    enum State : int32_t { Idle = 0, Collecting = 1, PassThrough = 2, Rewriting = 3 };

    // Elements a region form holds at most before it is cut.
    static constexpr int32_t kRegionFormLimit = 10000;

    explicit CPDE_BlendDetectorProcessor(uint32_t mode);
    ~CPDE_BlendDetectorProcessor() override;

    void ProcessPath(CPDE_Element& element) override;
    void ProcessMarkPoint(CPDE_Element& element) override;
    void ProcessElement(CPDE_Element& element) override;
    void EndOfContent() override;
    CPDE_ElementProcessorBase* Clone() const override;

    uint32_t GetMode() const { return m_Mode; }
    State GetState() const { return m_State; }
    int32_t GetRegionDepth() const { return m_RegionDepth; }
    size_t GetQueueLength() const { return m_Queue.size(); }
    bool HasRegionForm() const { return m_Rewriter != nullptr; }

    // A path of kind 5 whose marks hold no tag starting "VAXO_t".
    static bool IsBlendCandidate(const CPDE_Element& element);
    static ColourVector CmykToVector(double c, double m, double y, double k);
    static ColourVector ColourToVector(const CPDF_Color& colour, const CPDF_ColorSpace& space,
                                       const CPDF_GraphicsState& state);
    // Whether the element, painted as the record's path was, is the next
    // step after it; on success the record describes the element.
    static bool StepContinues(const CPDE_Element& element, bool outline, StepRecord& record);

private:
    struct ChannelAttributes {
        uint32_t overprintMode = 0;
        bool overprint = false;
        CPDF_ColorSpace colourSpace;
        GRPH_Matrix ctm;
        double ctmTolerance = 1.0 / 65535.0;
    };
    struct Trail {
        bool valid = false;
        ColourTrail trail;
    };

    CPDE_BlendDetectorProcessor(const CPDE_BlendDetectorProcessor& other);

    // State handlers.
    void Handle(CPDE_Element& element);
    void OnIdle(CPDE_Element& element);
    void OnCollecting(CPDE_Element& element);
    void OnPassThrough(CPDE_Element& element);
    void OnRewriting(CPDE_Element& element);
    void PassOnUnlessEmpty(CPDE_Element& element);

    // Run attributes and colour trails.
    bool TakeRunAttributes(const CPDE_Element& element);
    bool ContinuesRunAttributes(const CPDE_Element& element);
    static bool TakeChannel(const CPDE_Element& element, bool stroke, ChannelAttributes& channel);
    static bool IsCtmWithin(const GRPH_Matrix& ctm, const ChannelAttributes& channel);
    static void ComputeColourVectors(const CPDE_Element& element, ColourVector& stroke, ColourVector& fill);
    void StartColourTrails(const CPDE_Element& element);
    bool ContinuesColourTrails(const CPDE_Element& element);

    // The search and the queue.
    bool FindBlend(bool outline, size_t& start, size_t& length);
    void LoadStepRecords(size_t start, size_t period);
    bool GroupContinues(size_t start, size_t period, bool outline);
    bool FillsAreOutlined(uint32_t limit) const;
    void PassOnQueued(size_t count);
    void PassOnQueuedAsSteps(size_t count);
    void PassOnQueuedAsLastStep();

    // Region forms.
    void StartRegionForm(const GLOB_Doc& doc);
    void FinishRegionForm();

    uint32_t m_Mode;
    GRPH_Rect m_RegionBounds;
    int32_t m_RegionDepth = 0;
    int32_t m_FormElementCount = 0;
    std::unique_ptr<CPDE_ContentRewriter> m_Rewriter;
    State m_State = Idle;
    std::deque<CPDE_Element> m_Queue;
    CPDF_PathList m_RunClip;
    ChannelAttributes m_Stroke;
    ChannelAttributes m_Fill;
    Trail m_StrokeTrail;
    Trail m_FillTrail;
    std::vector<StepRecord> m_StepRecords;
    // The queue position the records describe and how many are loaded.
    size_t m_RecordStart = 0;
    size_t m_RecordsLoaded = 0;
};
