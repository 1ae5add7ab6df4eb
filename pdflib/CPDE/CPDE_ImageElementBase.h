#pragma once
// CPDE_ImageElementBase: what image XObjects and inline images have in
// common: the unit square of image space as their box, the resolution under
// the current transformation matrix, and five operations through which their
// parameters, samples and mask are reached whichever kind holds them.
//
// An image mask that is all a Type 3 glyph procedure painted keeps the glyph
// it was read from (CPDE_GlyphSource), and is written back as that glyph
// shown in its font. It is written as an image again once its
// transformation or clip is no longer the one it was read with.

#include <memory>
#include <vector>

#include "CPDE/CPDE_ElementBase.h"
#include "CPDE/CPDE_GlyphSource.h"
#include "CPDF/content/CPDF_PathList.h"
#include "CPDF/content/CPDF_TextString.h"
#include "CPDF/image/CPDF_ImageParams.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/stream/GLOB_StreamData.h"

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
    using GlyphSource = CPDE_GlyphSource;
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
