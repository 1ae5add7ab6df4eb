#pragma once
// CPDF_GraphicsState: the complete PDF graphics state as a value, the
// device-independent parameters (CTM, clip, colours, line style, overprint,
// intent, device-dependent functions, halftone) and the text state. Two
// copy-on-write handles side by side: copies share both bodies and every
// setter gives its own body to the changing handle first. Setters store what
// they are given; values are checked where content is read.
//
// Black generation, undercolour removal and transfer start as one identity
// function made once in the default in-memory document (made again after
// that document is replaced by its test hook); the writers recognise
// /Default and /Identity by that object's identity.

#include <cstdint>
#include <iosfwd>
#include <string>

#include "CPDF/gstate/CPDF_TextState.h"
#include "CPDF/gstate/iCPDF_GraphicsStateCore.h"
#include "TMPL/TMPL_RefCountPrivateBase.h"

class CPDF_FontCache;
class CPDF_GraphicsStateStack;
class CPDF_ResourcesDict;
class FONT_ResourceContext;
class GLOB_ObjectWriterBase;

// Parameter groups of CPDF_GraphicsState::WriteChanges, ORed; 0 writes only
// what every painting needs (clip, CTM and the parameters outside the groups).
enum CPDF_GraphicsStateWriteFlags : int32_t {
    CPDF_GSW_Stroke = 1,
    CPDF_GSW_Fill = 2,
    CPDF_GSW_Text = 4,
    CPDF_GSW_All = 0xFFFF
};

class CPDF_GraphicsState {
public:
    CPDF_GraphicsState() = default;
    CPDF_GraphicsState(const CPDF_GraphicsState& other) = default;
    // Shares the other's bodies: the graphics body first, then the text state.
    CPDF_GraphicsState& operator=(const CPDF_GraphicsState& other) = default;
    // The other's values without sharing its graphics body: a body this
    // handle holds alone is overwritten in place (none is made or freed);
    // otherwise as operator=.
    void AssignInPlace(const CPDF_GraphicsState& other);

    // Every field back to its default, the text state too.
    void Reset();

    // The shared identity function: a direct type 2 function dictionary
    // (Domain [0 1], C0 [0], C1 [1], N 1) in the default document.
    static GLOB_Object IdentityFunction();
    static GLOB_Object DefaultBlackGeneration() { return IdentityFunction(); }
    static GLOB_Object DefaultUndercolorRemoval() { return IdentityFunction(); }
    static GLOB_Object DefaultTransfer() { return IdentityFunction(); }
    // A Null object: the device's own halftone.
    static GLOB_Object DefaultHalftone();

    // The graphics body (without the text state) and its identity.
    const iCPDF_GraphicsStateCore& GetCore() const { return m_Body.GetCore(); }
    bool SharesBody(const CPDF_GraphicsState& other) const { return &GetCore() == &other.GetCore(); }
    // The same CTM, reached by the same "cm" steps, and the same clip: a
    // change written from one to the other writes no q, Q, cm or clip.
    bool IsPlacedAs(const CPDF_GraphicsState& other) const;
    int32_t GetShareCount() const { return m_Body.GetShareCount(); }

    const GRPH_Matrix& GetCTM() const { return GetCore().ctm; }
    const CPDF_PathList& GetClipPath() const { return GetCore().clip; }
    // Whether glyph outlines of text shown in a clipping render mode are
    // among the clip paths (set by the content parser at ET; a reset or a
    // list set as a whole clears it).
    bool ClipHoldsText() const { return GetCore().clipHoldsText; }
    bool GetStrokeOverprint() const { return GetCore().strokeOverprint; }
    bool GetFillOverprint() const { return GetCore().fillOverprint; }
    int32_t GetOverprintMode() const { return GetCore().overprintMode; }
    const GLOB_Object& GetBlackGeneration() const { return GetCore().blackGeneration; }
    const CPDF_DashPattern& GetDashPattern() const { return GetCore().dash; }
    double GetFlatness() const { return GetCore().flatness; }
    const GLOB_Object& GetHalftone() const { return GetCore().halftone; }
    int32_t GetHalftonePhaseX() const { return GetCore().halftonePhaseX; }
    int32_t GetHalftonePhaseY() const { return GetCore().halftonePhaseY; }
    int32_t GetLineCap() const { return GetCore().lineCap; }
    int32_t GetLineJoin() const { return GetCore().lineJoin; }
    double GetLineWidth() const { return GetCore().lineWidth; }
    double GetMiterLimit() const { return GetCore().miterLimit; }
    bool GetStrokeAdjustment() const { return GetCore().strokeAdjustment; }
    // Whether stroke adjustment was set (SetStrokeAdjustment) rather than
    // left at the initial value.
    bool IsStrokeAdjustmentSet() const { return GetCore().strokeAdjustmentSet; }
    double GetSmoothness() const { return GetCore().smoothness; }
    const GLOB_Object& GetTransfer() const { return GetCore().transfer; }
    const GLOB_Object& GetUndercolorRemoval() const { return GetCore().undercolorRemoval; }
    const CPDF_ColorSpace& GetFillColorSpace() const { return GetCore().fillColorSpace; }
    const CPDF_Color& GetFillColor() const { return GetCore().fillColor; }
    const CPDF_Pattern& GetFillPattern() const { return GetCore().fillPattern; }
    const CPDF_ColorSpace& GetStrokeColorSpace() const { return GetCore().strokeColorSpace; }
    const CPDF_Color& GetStrokeColor() const { return GetCore().strokeColor; }
    const CPDF_Pattern& GetStrokePattern() const { return GetCore().strokePattern; }
    const std::string& GetRenderingIntent() const { return GetCore().renderingIntent; }
    // The ExtGState entries in force that the fields do not model, as one
    // dictionary (empty object while there are none). Writing a state
    // carries them through unchanged.
    const GLOB_Object& GetOtherExtGStateEntries() const { return GetCore().otherExtGState; }
    // The CTM in force at the "gs" that last set a soft mask (SMask): the
    // space of the mask's group.
    const GRPH_Matrix& GetSoftMaskCTM() const { return GetCore().softMaskCTM; }
    const CPDF_TextState& GetTextState() const { return m_TextState; }
    CPDF_TextState& GetTextState() { return m_TextState; }

    void SetCTM(const GRPH_Matrix& m);
    // m × CTM: m applies first, as "cm" does.
    void ConcatMatrix(const GRPH_Matrix& m);
    // The next ConcatMatrix starts a run of steps of its own: content after
    // it may come back to the CTM before it (a "q", a form's own level).
    void OpenConcatRun() { m_NewConcatRun = true; }
    void ResetClipPath();
    void IntersectClipPath(const CPDF_Path& path);
    void IntersectClipPaths(const CPDF_PathList& paths);
    void SetClipPath(const CPDF_PathList& paths);
    void MarkClipHoldsText();
    void SetFillColor(const CPDF_Color& color);
    void SetStrokeColor(const CPDF_Color& color);
    // Also empties the pattern; the colour stays.
    void SetFillColorSpace(const CPDF_ColorSpace& space);
    void SetStrokeColorSpace(const CPDF_ColorSpace& space);
    void SetFillPattern(const CPDF_Pattern& pattern);
    void SetStrokePattern(const CPDF_Pattern& pattern);
    void SetFillOverprint(bool on);
    void SetStrokeOverprint(bool on);
    void SetOverprintMode(int32_t mode);
    void SetBlackGeneration(const GLOB_Object& function);
    void SetUndercolorRemoval(const GLOB_Object& function);
    void SetTransfer(const GLOB_Object& function);
    void SetHalftone(const GLOB_Object& halftone);
    void SetHalftonePhase(int32_t x, int32_t y);
    void SetDashPattern(const CPDF_DashPattern& dash);
    void SetFlatness(double flatness);
    void SetSmoothness(double smoothness);
    void SetLineWidth(double width);
    void SetMiterLimit(double limit);
    void SetLineCap(int32_t cap);
    void SetLineJoin(int32_t join);
    void SetStrokeAdjustment(bool on);
    void SetRenderingIntent(const std::string& intent);
    void SetOtherExtGStateEntries(const GLOB_Object& entries);
    void SetSoftMaskCTM(const GRPH_Matrix& m);

    // The narrowest and widest device extent of a stroke of the line width
    // under the CTM.
    void GetDeviceLineWidths(double& minWidth, double& maxWidth) const;

    // "***** Graphics State *****" with one labelled line per field, then
    // the text state.
    void Dump(std::ostream& out) const;

    // Writes the operators that turn the stack's top into this state: q/Q
    // and clipping paths, cm, the requested parameter groups, and one new
    // ExtGState ("GS" resource) for the parameters without an operator of
    // their own. The top then equals this state in everything written.
    // Popping past the bottom throws 1128033.
    void WriteChanges(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources, CPDF_GraphicsStateStack& stack,
                      int32_t flags) const;
    // Writes the fill (or stroke) colour, with its colour-space operator
    // first when asked and the family needs one.
    void WriteColor(bool fill, bool writeSpace, GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources) const;
    // A new ExtGState dictionary in the default document with all of this
    // state's parameters, or those that differ from the base.
    GLOB_Object MakeExtGState(bool all, const CPDF_GraphicsState& base) const;
    // Applies the entries of an ExtGState dictionary in the back end's order.
    // Each bad value logs one WARNING line and is skipped, clamped or
    // replaced by its default; anything but a dictionary is ignored. The font
    // cache and context are passed on to the fonts the entries make.
    void ApplyExtGState(const GLOB_Object& dict, CPDF_FontCache* fontCache = nullptr,
                        FONT_ResourceContext* fontContext = nullptr);

private:
    iCPDF_GraphicsStateCore& Mutable() { return m_Body.Mutable(); }

    // The graphics body handle; Mutable unshares it.
    class Body : public TMPL_RefCountPrivateBase<iCPDF_GraphicsStateCore> {
    public:
        iCPDF_GraphicsStateCore& Mutable() { return GetMutableCore(); }
    };

    Body m_Body;
    CPDF_TextState m_TextState;
    bool m_NewConcatRun = false;
};
