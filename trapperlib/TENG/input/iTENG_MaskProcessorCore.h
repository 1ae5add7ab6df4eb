#pragma once
// iTENG_MaskProcessorCore: the processor core of page objects whose painted
// area is a one-bit mask: stencil masks (ImageMask true, painted with the
// fill paint) and colour images with a Mask entry (a mask image or a
// colour-key array). The core splits such an object in two. The mask says
// where it paints; an inner core that this core creates and owns says with
// what colour (a fill core for a plain fill, a shading core or a sampling
// image core for a shading-pattern fill, an image core for a masked image).
// Every colour question goes to the inner core. This core answers the
// painted area: it hands out the mask as a REND_OneBitBitmap on the image's
// pixel grid and masks every trap element the inner core writes, so that a
// trap never paints where the object does not.
//
// Pixel grid: with W x H the mask's size, pixel (i, j) (row 0 at the top)
// covers [i / W, (i + 1) / W] x [1 - (j + 1) / H, 1 - j / H] of the image's
// unit square; the pixel matrix [W 0 0 -H 0 H] maps the square to pixels.
// The mask bitmap's polarity is 1 (a set bit is painted) exactly for an
// image mask with Decode [1 0]; every other mask, colour-key masks included,
// has polarity 0. The bitmap is decoded on first need, starts unpainted
// (a short stream leaves the rest unpainted) and is dropped by ReleaseRaster.

#include <cstdint>
#include <string>
#include <vector>

#include "CPDF/image/CPDF_Image.h"
#include "CPDF/image/CPDF_ImageParams.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "TENG/input/iTENG_ProcessorCoreBase.h"
#include "TMPL/TMPL_ReferenceCountPointer.h"

class GLOB_Doc;

// An image XObject or inline image that is an image mask or has a Mask
// entry (array or stream).
bool TENG_IsMaskedImageElement(const CPDE_Element& element);

class iTENG_MaskProcessorCore : public iTENG_ProcessorCoreBase {
public:
    // One element that is both the mask and the paint.
    iTENG_MaskProcessorCore(const std::vector<std::string>& separationNames,
                            const std::vector<CPDF_ColorSpace>& separationSpaces,
                            const std::vector<CPDF_Color>& separationColors, const CPDE_Element& element,
                            double resolution);
    // A first element whose mask takes part and a paint element that gives
    // the image, the state and the colour; the same element twice is the
    // one-element case. Throws 1227001 for a stencil mask filled with a
    // tiling pattern and for an inline image with a Mask entry.
    iTENG_MaskProcessorCore(const std::vector<std::string>& separationNames,
                            const std::vector<CPDF_ColorSpace>& separationSpaces,
                            const std::vector<CPDF_Color>& separationColors, const CPDE_Element& first,
                            const CPDE_Element& paint, double resolution);
    ~iTENG_MaskProcessorCore() override;

    int32_t GetElementKind() const override { return m_Element.GetKind(); }
    bool IsEquivalent(const iTENG_ProcessorCoreBase& other) const override;
    // Only a core with a mask of its own is shared, and only when its inner
    // core may be.
    bool MayBeShared() const override { return m_OwnMask && m_Inner && m_Inner->MayBeShared(); }
    bool GetFillOverprint() const override { return m_Inner->GetFillOverprint(); }
    bool IsMaskProcessor() const override { return true; }
    REND_OneBitBitmap GetMaskBitmap() const override;
    GRPH_Matrix GetMatrix() override { return m_Inner->GetMatrix(); }
    GRPH_Matrix GetInverseMatrix() override { return m_Inner->GetInverseMatrix(); }
    CPDF_GraphicsState GetGraphicsState() const override { return m_Element.GetGraphicsState(); }
    void GetNominalColor(TENG_TintVector& out) const override { m_Inner->GetNominalColor(out); }
    void GetAverageColor(TENG_TintVector& out) override { m_Inner->GetAverageColor(out); }
    void GetColorAt(const GRPH_Point& point, TENG_TintVector& out) override { m_Inner->GetColorAt(point, out); }
    void SetTrapFloor(const TENG_TrapFloor* floor) override { m_Inner->SetTrapFloor(floor); }
    // The inner core's elements, masked by the crop of the mask under the
    // trap (left unmasked when mode holds 2).
    void WriteTrap(const CPDF_Path& trapPath, const GRPH_Point& offset, double resolution, int32_t mode,
                   const TENG_TintVector& trapTints, const CPDF_Color* sampleWeights, CPDF_ResourcesDict& resources,
                   std::vector<CPDE_Element>& out) override;
    // The inner core's elements over the trap bitmap's rectangle, masked by
    // the bitmap; placement: where the mask's pixel (0, 0) lies in it.
    void WriteBitmapTrap(const REND_OneBitBitmap& trap, const GRPH_Point& offset, double resolution,
                         const GRPH_Point& placement, const TENG_TintVector& trapTints,
                         const CPDF_Color* sampleWeights, CPDF_ResourcesDict& resources,
                         std::vector<CPDE_Element>& out) override;
    // One element painting the object (its fill, or a copy of its image)
    // through the bitmap, which has the mask's size.
    void MakeMaskElement(const REND_OneBitBitmap& bitmap, const GRPH_Point& offset, CPDF_ResourcesDict& resources,
                         CPDE_Element& out) override;
    uint64_t GetRasterSize() const override;
    void ReleaseRaster() override;

    // The part of the mask under the box (x0, y0, x1, y1 in the image's unit
    // square), at least one pixel of the image, with unpainted margins where
    // the box reaches beyond it: a new image mask in doc and the matrix from
    // its unit square to page space.
    void CropMask(double x0, double y0, double x1, double y1, const GLOB_Doc& doc, CPDF_Image& image,
                  GRPH_Matrix& matrix);
    // Decodes the mask into the mask bitmap (colour-key arrays are checked
    // here: 1227001 for a missing, empty, odd or non-numeric array).
    void BuildMaskBitmap();

    const iTENG_ProcessorCoreBase& GetInnerCore() const { return *m_Inner; }
    const GRPH_Matrix& GetImageMatrix() const { return m_ImageMatrix; }
    bool HasOwnMask() const { return m_OwnMask != 0; }
    const CPDF_ImageParams& GetMaskParams() const { return m_MaskParams; }
    // 1 for an image mask whose Decode starts within 1/65535 of 1.
    int32_t MaskPolarity() const;

private:
    void Init(const std::vector<std::string>& names, const std::vector<CPDF_ColorSpace>& spaces,
              const std::vector<CPDF_Color>& colors, const CPDE_Element& first, const CPDE_Element& paint, double resolution);
    // Masks out[from ..] with the mask image and its matrix.
    void MaskElements(const CPDF_Image& mask, const GRPH_Matrix& matrix, CPDF_ResourcesDict& resources,
                      std::vector<CPDE_Element>& out) const;
    // A new image-mask stream of the bytes; its Decode follows the mask's.
    CPDF_Image NewMaskImage(const GLOB_Doc& doc, const uint8_t* bytes, size_t size, int32_t width, int32_t height,
                            bool decodeFromPolarity) const;

    CPDE_Element m_Element;
    GRPH_Matrix m_ImageMatrix;
    GRPH_Matrix m_InverseImageMatrix;
    uint8_t m_OwnMask = 0;
    CPDF_ImageParams m_MaskParams;
    GLOB_StreamData m_MaskData;
    GLOB_Object m_ColorKey;
    mutable REND_OneBitBitmap m_MaskBitmap;
    TMPL_ReferenceCountPointer<iTENG_ProcessorCoreBase> m_Inner;
};
