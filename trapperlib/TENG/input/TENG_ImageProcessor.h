#pragma once
// TENG_ImageProcessor: the engine's value handle on the processor of one
// object that carries pixels (an image, an image mask, a masked image, a
// shading, a rendered blend). It chooses the core class for the object,
// builds it and shares it by a 32-bit reference count; copies share the
// core, and the last handle to go destroys it through its virtual
// destructor. Element input keeps one handle per such object in the
// engine's processor table; trap output asks it for the object's mask and
// everything else straight of the core.
//
// A core is handed to the handle only once its constructor completed; when
// a constructor throws, the exception passes and the handle stays empty.

#include <string>
#include <vector>

#include "CPDE/CPDE_Element.h"
#include "CPDF/content/CPDF_PathList.h"
#include "CPDF/shading/CPDF_Shading.h"
#include "GRPH/GRPH_Matrix.h"
#include "REND/REND_OneBitBitmap.h"
#include "TENG/input/iTENG_ProcessorCoreBase.h"
#include "TMPL/TMPL_ReferenceCountPointer.h"

// A shading that reaches the engine without a shading element of its own.
struct TENG_ShadingProcessorRecord {
    std::vector<std::string> separationNames;
    std::vector<CPDF_ColorSpace> separationSpaces;
    std::vector<CPDF_Color> separationColors;
    CPDF_Shading shading;
    GRPH_Matrix matrix;  // shading space to page space
    int32_t fillOverprint = 0;
    double flatness = 1.0;
    CPDF_PathList clip;
    double resolution = 100.0;  // dots per inch
};

class TENG_ImageProcessor {
public:
    // Empty: no core.
    TENG_ImageProcessor() = default;
    // A shading element with a shading the shading core takes gets a shading
    // core; an image mask or an image with a Mask entry a mask core; every
    // other element an image core (which samples shadings).
    TENG_ImageProcessor(const std::vector<std::string>& separationNames,
                        const std::vector<CPDF_ColorSpace>& separationSpaces,
                        const std::vector<CPDF_Color>& separationColors, const CPDE_Element& element,
                        double resolution);
    // Always a mask core over the pair.
    TENG_ImageProcessor(const std::vector<std::string>& separationNames,
                        const std::vector<CPDF_ColorSpace>& separationSpaces,
                        const std::vector<CPDF_Color>& separationColors, const CPDE_Element& first,
                        const CPDE_Element& paint, double resolution);
    // A shading core, or an image core sampling the shading.
    explicit TENG_ImageProcessor(const TENG_ShadingProcessorRecord& record);

    // The area the object paints; empty (0 x 0) for every core but a mask
    // core. The handle must hold a core.
    REND_OneBitBitmap GetMaskBitmap() const { return m_Core->GetMaskBitmap(); }

    bool IsEmpty() const { return !m_Core; }
    iTENG_ProcessorCoreBase* GetCore() const { return m_Core.get(); }
    iTENG_ProcessorCoreBase* operator->() const { return m_Core.get(); }
    // Handles sharing this core (0 when empty).
    uint32_t GetShareCount() const { return m_Core.GetCount(); }
    bool SharesCoreWith(const TENG_ImageProcessor& other) const { return m_Core == other.m_Core; }

private:
    TMPL_ReferenceCountPointer<iTENG_ProcessorCoreBase> m_Core;
};
