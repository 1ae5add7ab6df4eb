#pragma once
// The shared body of a CPDF_GraphicsState: the device-independent graphics
// state parameters, each with the PDF default a new body has. The CTM and the
// plain values are copied with the body; the clip list, the dash pattern and
// the patterns are shared handles of their own.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/gstate/CPDF_DashPattern.h"
#include "CPDF/content/CPDF_PathList.h"
#include "CPDF/shading/CPDF_Pattern.h"
#include "GLOB/GLOB_Object.h"
#include "GRPH/GRPH_Matrix.h"

class iCPDF_GraphicsStateCore {
public:
    iCPDF_GraphicsStateCore();

    // Field by field, in the order below (matrices and clip paths within
    // 1/65535, colours by their own equality, objects deeply, the rest exactly).
    bool operator==(const iCPDF_GraphicsStateCore& other) const;
    bool operator!=(const iCPDF_GraphicsStateCore& other) const { return !(*this == other); }

    GRPH_Matrix ctm;
    CPDF_PathList clip;
    // Glyph outlines are among the clip paths; not compared.
    bool clipHoldsText = false;
    bool strokeOverprint = false;
    bool fillOverprint = false;
    int32_t overprintMode = 0;
    GLOB_Object blackGeneration;
    CPDF_DashPattern dash;
    double flatness = 1.0;
    GLOB_Object halftone;
    int32_t halftonePhaseX = 0;
    int32_t halftonePhaseY = 0;
    int32_t lineCap = 0;
    int32_t lineJoin = 0;
    double lineWidth = 1.0;
    double miterLimit = 10.0;
    bool strokeAdjustment = false;
    // Whether content set stroke adjustment (an ExtGState's SA): a page
    // that never does is drawn with the renderer's own choice, which is not
    // always false, so the writer states SA only once it was set. Not
    // compared.
    bool strokeAdjustmentSet = false;
    double smoothness = 0.02;
    GLOB_Object transfer;
    GLOB_Object undercolorRemoval;
    CPDF_ColorSpace fillColorSpace;
    CPDF_Color fillColor;
    CPDF_Pattern fillPattern;
    CPDF_ColorSpace strokeColorSpace;
    CPDF_Color strokeColor;
    CPDF_Pattern strokePattern;
    std::string renderingIntent = "RelativeColorimetric";
    // The ExtGState entries in force that no field above models (CA, ca,
    // BM, SMask, AIS, TK and any other), by key; empty while there are none.
    GLOB_Object otherExtGState;
    // The CTM at the "gs" that set the soft mask among otherExtGState: the
    // mask's group is drawn under it, not under the CTM of what it masks.
    GRPH_Matrix softMaskCTM;
    // The "cm" steps that made the CTM, newest first (up to kConcatSteps in a
    // chain; a longer one starts anew), shared between copies; not compared.
    // The writer repeats the steps after the written CTM where that CTM is
    // one they started from, so that readers compute the same CTM in the
    // same way, in single precision too. A run is a series of steps with no
    // "q" (or form) between them: content never comes back to a CTM inside
    // a run, so one output level holds it.
    struct ConcatStep {
        GRPH_Matrix step;    // the operands of the "cm"
        GRPH_Matrix before;  // the CTM it was applied to
        std::shared_ptr<const ConcatStep> previous;
        uint32_t count = 1;      // steps in the chain up to this one
        bool opensRun = true;    // the first step of a run
    };
    static constexpr uint32_t kConcatSteps = 1024;
    std::shared_ptr<const ConcatStep> concatSteps;
};
