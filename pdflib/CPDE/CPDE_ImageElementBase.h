#pragma once
// CPDE_ImageElementBase: what image XObjects and inline images have in
// common: the unit square of image space as their box, the resolution under
// the current transformation matrix, and five operations through which their
// parameters, samples and mask are reached whichever kind holds them.
//
// An image mask that is all a Type 3 glyph procedure painted keeps the glyph
// it was read from, and is written back as that glyph shown in its font:
// readers draw such text through their glyph cache, placed on whole device
// pixels, and an image mask written in its place would come out up to a
// pixel apart and rounded otherwise. It is written as an image again once its
// transformation or clip is no longer the one it was read with.

#include <memory>
#include <vector>

#include "CPDE/CPDE_ElementBase.h"
#include "CPDF/content/CPDF_PathList.h"
#include "CPDF/content/CPDF_TextString.h"
#include "CPDF/image/CPDF_ImageParams.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_StreamData.h"

class CPDE_ImageElementBase : public CPDE_ElementBase {
public:
    CPDE_ImageElementBase() = default;
    CPDE_ImageElementBase(const CPDF_GraphicsState& state, const CPDF_MarkList& marks,
                          const CPDF_ResourcesDict& resources)
        : CPDE_ElementBase(state, marks, resources)
    {
    }

    // (0, 0, 1, 1), or that square under the CTM.
    GRPH_Rect GetBBox(bool transformed) const override;

    // Samples per user-space unit along the image's x and y axes: Width and
    // Height over the lengths of the CTM's unit vectors.
    void GetResolution(double& horizontal, double& vertical) const;

    virtual CPDF_ImageParams GetImageParams() const = 0;
    // The image is a stencil painted in the fill colour.
    virtual bool IsImageMask() const = 0;
    virtual bool IsMasked() const = 0;
    // The object that carries the image's mask, as a stream in the document.
    virtual GLOB_Object GetMaskObject(const GLOB_Doc& doc) const = 0;
    virtual GLOB_StreamData GetImageData() const = 0;

    // The glyph an image mask was read from.
    struct GlyphSource {
        // The glyph's code shown alone (Tj), in the string's graphics state
        // with its text state placed at the glyph.
        CPDF_TextString glyph;
        // The resources of the string.
        CPDF_ResourcesDict resources;
        // The source text object the string stood in, and its marks.
        std::shared_ptr<const int> text;
        CPDF_MarkList outer;
        // The numbers of the TJ array before the glyph (and after it, for
        // the last glyph), the text matrix where they begin and the one
        // after the glyph (and those numbers).
        std::vector<double> adjustments;
        std::vector<double> trailing;
        GRPH_Matrix before;
        GRPH_Matrix after;
        // The image's transformation and clip when it was read.
        GRPH_Matrix ctm;
        CPDF_PathList clip;
    };
    void SetGlyphSource(std::shared_ptr<const GlyphSource> source) { m_GlyphSource = std::move(source); }
    const GlyphSource* GetGlyphSource() const { return m_GlyphSource.get(); }
    const void* GetTextSource() const override { return m_GlyphSource ? m_GlyphSource->text.get() : nullptr; }

protected:
    // Writes the glyph in place of the image when the image has one and is
    // placed and clipped as it was read; false when nothing was written.
    bool WriteAsGlyph(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources,
                      CPDF_GraphicsStateStack& written, CPDF_MarkList& open) const;

private:
    std::shared_ptr<const GlyphSource> m_GlyphSource;
};
