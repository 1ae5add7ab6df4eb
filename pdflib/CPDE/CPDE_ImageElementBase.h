#pragma once
// CPDE_ImageElementBase: what image XObjects and inline images have in
// common: the unit square of image space as their box, the resolution under
// the current transformation matrix, and five operations through which their
// parameters, samples and mask are reached whichever kind holds them.

#include "CPDE/CPDE_ElementBase.h"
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
};
