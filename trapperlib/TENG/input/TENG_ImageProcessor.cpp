#include "TENG/input/TENG_ImageProcessor.h"

#include <memory>

#include "CPDE/CPDE_ShadingElement.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "TENG/input/iTENG_ImageProcessorCore.h"
#include "TENG/input/iTENG_MaskProcessorCore.h"
#include "TENG/input/iTENG_ShadingProcessorCore.h"

namespace {

// The handle takes the core over only once it is complete.
TMPL_ReferenceCountPointer<iTENG_ProcessorCoreBase> Adopt(std::unique_ptr<iTENG_ProcessorCoreBase> core)
{
    // The pointer's constructor frees the core itself when its count block
    // cannot be allocated.
    return TMPL_ReferenceCountPointer<iTENG_ProcessorCoreBase>(core.release());
}

}  // namespace

TENG_ImageProcessor::TENG_ImageProcessor(const std::vector<std::string>& separationNames,
                                         const std::vector<CPDF_ColorSpace>& separationSpaces,
                                         const std::vector<CPDF_Color>& separationColors,
                                         const CPDE_Element& element, double resolution)
{
    std::unique_ptr<iTENG_ProcessorCoreBase> core;
    if (element.GetKind() == CPDE_EK_Shading && TENG_IsSimpleShadingElement(element)) {
        CPDF_GraphicsState state = element.GetGraphicsState();
        const GRPH_Matrix ctm = state.GetCTM();
        state.SetCTM(GRPH_Matrix());
        core = std::make_unique<iTENG_ShadingProcessorCore>(separationNames, separationSpaces, separationColors,
                                                            *element.AsShadingElement()->GetShading(), state, ctm,
                                                            resolution);
    } else if (TENG_IsMaskedImageElement(element)) {
        core = std::make_unique<iTENG_MaskProcessorCore>(separationNames, separationSpaces, separationColors, element,
                                                         resolution);
    } else {
        core = std::make_unique<iTENG_ImageProcessorCore>(separationNames, separationSpaces, separationColors,
                                                          element, resolution);
    }
    m_Core = Adopt(std::move(core));
}

TENG_ImageProcessor::TENG_ImageProcessor(const std::vector<std::string>& separationNames,
                                         const std::vector<CPDF_ColorSpace>& separationSpaces,
                                         const std::vector<CPDF_Color>& separationColors, const CPDE_Element& first,
                                         const CPDE_Element& paint, double resolution)
{
    m_Core = Adopt(std::make_unique<iTENG_MaskProcessorCore>(separationNames, separationSpaces, separationColors,
                                                             first, paint, resolution));
}

TENG_ImageProcessor::TENG_ImageProcessor(const TENG_ShadingProcessorRecord& r)
{
    CPDF_GraphicsState state;
    state.SetFlatness(r.flatness);
    state.SetFillOverprint(r.fillOverprint != 0);
    state.SetClipPath(r.clip);
    std::unique_ptr<iTENG_ProcessorCoreBase> core;
    if (TENG_IsSimpleShading(r.shading))
        core = std::make_unique<iTENG_ShadingProcessorCore>(r.separationNames, r.separationSpaces,
                                                            r.separationColors, r.shading, state, r.matrix,
                                                            r.resolution);
    else
        core = std::make_unique<iTENG_ImageProcessorCore>(r.separationNames, r.separationSpaces, r.separationColors,
                                                          r.shading, state, r.matrix, r.resolution);
    m_Core = Adopt(std::move(core));
}
