#pragma once
// CPDE_PathElement: one path object of page content: the path, the optional
// clipping operator (W, W*) and the painting operator that ends it. The path
// body carries a fill rule, which the element keeps equal to the rule of its
// painting operator (the body is unshared first when the rule must change).
//
// The blend value marks paths that form a colour blend: 0 none, n > 0 a step
// of a blend, -n its last step.
//
// A filled path that is all a Type 3 glyph procedure painted keeps the glyph
// it was read from (CPDE_GlyphSource) and is written back as that glyph
// shown in its font, until its path, painting, transformation or clip is no
// longer the one it was read with.

#include <cstdint>
#include <memory>

#include "CPDE/CPDE_ElementBase.h"
#include "CPDE/CPDE_GlyphSource.h"
#include "CPDF/content/CPDF_Path.h"

enum CPDE_BlendKind : int32_t {
    CPDE_BK_NonBlend = 0,
    CPDE_BK_BlendPath = 1,
    CPDE_BK_LastBlendPath = 2
};

// "Non-Blend", "Blend Path", "Last Blend Path"; empty for other values.
const char* CPDE_BlendKindName(int32_t kind);

class CPDE_PathElement : public CPDE_ElementBase {
public:
    // Content-operator codes the element interprets.
    enum : int32_t {
        kCloseFillStroke = 0,        // b
        kFillStroke = 1,             // B
        kCloseEvenOddFillStroke = 2, // b*
        kEvenOddFillStroke = 3,      // B*
        kFill = 22,                  // f
        kEvenOddFill = 24,           // f*
        kEndPath = 39,               // n
        kCloseStroke = 47,           // s
        kStroke = 48,                // S
        kClip = 69,                  // W
        kEvenOddClip = 70,           // W*
        kNoClip = -1
    };

    // An empty path painted with "n", no clip, no blend.
    CPDE_PathElement();
    CPDE_PathElement(int32_t paintOperator, int32_t clipOperator, const CPDF_Path& path,
                     const CPDF_GraphicsState& state, const CPDF_MarkList& marks,
                     const CPDF_ResourcesDict& resources);

    const CPDF_Path& GetPath() const { return m_Path; }
    int32_t GetPaintOperator() const { return m_PaintOperator; }
    int32_t GetClipOperator() const { return m_ClipOperator; }
    int32_t GetBlendValue() const { return m_Blend; }

    // Makes this body what the constructor with the same arguments makes,
    // reusing it in place, for a reader that empties its path before it
    // builds the next one and keeps its state until it reads on: the path's
    // body is exchanged with this body's own (no counts change), so that the
    // painted path is never shared with it, and the state is lent (see
    // m_LentState): the reader calls KeepLentState before it reads on when
    // anything else holds the element.
    [[gnu::always_inline]] void ResetTakingPath(int32_t paintOperator, int32_t clipOperator, CPDF_Path& path,
                                                const CPDF_GraphicsState& state, const CPDF_MarkList& marks,
                                                const CPDF_ResourcesDict& resources)
    {
        m_LentState = &state;
        m_Marks = marks;
        ResetResources(resources);
        m_Path.SwapBody(path);
        m_PaintOperator = paintOperator;
        m_ClipOperator = clipOperator;
        m_Blend = 0;
        m_GlyphSource.reset();
        // Mostly the path has the rule already.
        if (m_Path.GetFillRule() != FillRuleOf(paintOperator))
            SyncFillRule();
    }
    // Takes the state of the blank (a default body), letting go of one kept
    // from the content read; the path, marks and resources stay (a path
    // taken from the reader is shared with nothing it changes).
    void Unshare(const CPDE_PathElement& blank) { UnshareCommon(blank); }

    void SetPath(const CPDF_Path& path);
    void SetPaintOperator(int32_t code);
    // -1 removes clipping.
    void SetClipOperator(int32_t code)
    {
        m_ClipOperator = code;
        m_GlyphSource.reset();
    }

    // The glyph a filled path was read from.
    void SetGlyphSource(std::shared_ptr<const CPDE_GlyphSource> source) { m_GlyphSource = std::move(source); }
    const CPDE_GlyphSource* GetGlyphSource() const { return m_GlyphSource.get(); }
    const void* GetTextSource() const override { return m_GlyphSource ? m_GlyphSource->text.get() : nullptr; }

    static bool IsFillOperator(int32_t code);
    static bool IsStrokeOperator(int32_t code);
    static bool ClosesPath(int32_t code);
    // 1 nonzero winding, 2 even-odd, 0 for an operator that does not fill / clip.
    static int32_t FillRuleOf(int32_t code)
    {
        switch (code) {
        case kCloseFillStroke: case kFillStroke: case kFill: return GRPH_Path::kNonZero;
        case kCloseEvenOddFillStroke: case kEvenOddFillStroke: case kEvenOddFill: return GRPH_Path::kEvenOdd;
        default: return GRPH_Path::kNoFill;
        }
    }
    static int32_t ClipRuleOf(int32_t code);

    bool IsFillOperator() const { return IsFillOperator(m_PaintOperator); }
    bool IsStrokeOperator() const { return IsStrokeOperator(m_PaintOperator); }
    bool ClosesPath() const { return ClosesPath(m_PaintOperator); }
    bool HasClipOperator() const { return m_ClipOperator != kNoClip; }
    int32_t GetFillRule() const { return FillRuleOf(m_PaintOperator); }
    int32_t GetClipRule() const { return ClipRuleOf(m_ClipOperator); }

    void ClearBlend() { m_Blend = 0; }
    void SetBlend(int32_t n) { m_Blend = n; }
    // Stores -n: the last step of its blend.
    void SetLastBlend(int32_t n);
    // The magnitude of the blend value.
    int32_t GetBlendIndex() const;
    // CPDE_BlendKind of the blend value's sign.
    int32_t GetBlendKind() const;

    // The bounds of the points, grown by half the line width when stroked.
    GRPH_Rect GetBBox(bool transformed) const override;
    void Dump(std::ostream& out) const override;
    // Nothing for an empty path. The clip is added to the written state's
    // top, opening a "q" level when the stack asks for one.
    void Write(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources, CPDF_GraphicsStateStack& written,
               CPDF_MarkList& open) const override;
    CPDE_ElementBase* Clone() const override;

private:
    void SyncFillRule();

    CPDF_Path m_Path;
    std::shared_ptr<const CPDE_GlyphSource> m_GlyphSource;
    int32_t m_PaintOperator = kEndPath;
    int32_t m_ClipOperator = kNoClip;
    int32_t m_Blend = 0;
};
