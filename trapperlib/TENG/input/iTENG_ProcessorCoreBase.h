#pragma once
// iTENG_ProcessorCoreBase: what the trap engine asks of a page object whose
// colour is not one flat colour over its area (an image, an inline image, a
// shading, a masked image) or of a flat fill that trap output treats the same
// way. A core tells what the object is (element kind, overprint, mask or
// not), where it is (a matrix from the core's own space to user space), what
// colour it has per separation (nominal, average, at a point), and writes the
// traps whose colour comes from the object itself as content elements.
//
// Colours are tint vectors: one CPDF_PaintedColorant per separation, in the
// order of the engine's separation names (tint 0..1, painted, source tag:
// 0 flat, 1 image, 3 shading).
//
// A core copies everything it needs from the element when it is built (its
// graphics state, the image or shading, the separation data) and keeps no
// pointer into the caller's tables. Cores are shared through counted handles
// and destroyed through the virtual destructor. Caches (decoded samples, the
// average colour) are filled on the first query that needs them.

#include <cstdint>
#include <string>
#include <vector>

#include "CPDE/CPDE_Element.h"
#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/colour/CPDF_PaintedColorant.h"
#include "CPDF/content/CPDF_Path.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "GLOB/GLOB_Object.h"
#include "GRPH/GRPH_Matrix.h"
#include "GRPH/GRPH_Point.h"
#include "REND/REND_OneBitBitmap.h"

// One record per separation, in the engine's separation order.
using TENG_TintVector = std::vector<CPDF_PaintedColorant>;

// Tints, weights and matrix entries compare within this.
inline constexpr double TENG_kTintTolerance = 1.0 / 65535.0;

class iTENG_ProcessorCoreBase;

// What a trap made of an object's samples keeps at least, per separation (in
// the engine's separation order): the colour of the object on the other side
// of the boundary, so that a trap whose content comes from one side never
// paints less ink than the other side has under it. An entry with a core
// takes that core's colour at each point (toCore maps page space into the
// core's unit square; points outside it keep no floor); one without a core
// keeps tint (below 0: no floor).
struct TENG_TrapFloor {
    struct Entry {
        iTENG_ProcessorCoreBase* core = nullptr;
        GRPH_Matrix toCore;
        float tint = -1.0f;
    };
    std::vector<Entry> separations;
};

class iTENG_ProcessorCoreBase {
public:
    // The separation names, colour spaces and colours of the engine
    // parameters, and the undercolour-removal and black-generation entries of
    // the element's graphics state (used to turn the separations' colours
    // into DeviceCMYK).
    iTENG_ProcessorCoreBase(const std::vector<std::string>& separationNames,
                            const std::vector<CPDF_ColorSpace>& separationSpaces,
                            const std::vector<CPDF_Color>& separationColors, const GLOB_Object& undercolorRemoval,
                            const GLOB_Object& blackGeneration);
    iTENG_ProcessorCoreBase(const iTENG_ProcessorCoreBase&) = delete;
    iTENG_ProcessorCoreBase& operator=(const iTENG_ProcessorCoreBase&) = delete;
    virtual ~iTENG_ProcessorCoreBase();

    // Element kind of the processed element (2 image XObject, 3 inline image,
    // 8 shading; 0 for a flat fill).
    virtual int32_t GetElementKind() const = 0;
    // The other core is of the same class and paints the same samples with
    // the same colours, so one processor may serve both elements (their
    // translations may differ).
    virtual bool IsEquivalent(const iTENG_ProcessorCoreBase& other) const = 0;
    // False when IsEquivalent is false for every other core: such a core is
    // never shared, and no processor search needs to look at it.
    virtual bool MayBeShared() const { return true; }
    virtual bool GetFillOverprint() const = 0;
    virtual bool IsMaskProcessor() const;
    // The area the object paints on the core's pixel grid; empty (0 x 0)
    // unless the core is a mask core.
    virtual REND_OneBitBitmap GetMaskBitmap() const;
    // From the core's own space to user space, and back (the all-zero matrix
    // when the forward one is singular).
    virtual GRPH_Matrix GetMatrix() = 0;
    virtual GRPH_Matrix GetInverseMatrix() = 0;
    virtual CPDF_GraphicsState GetGraphicsState() const = 0;
    // What is known without sampling: at least which separations the object
    // paints.
    virtual void GetNominalColor(TENG_TintVector& out) const = 0;
    // The representative colour of the whole object, computed once.
    virtual void GetAverageColor(TENG_TintVector& out) = 0;
    // The colour at a point of the core's unit square.
    virtual void GetColorAt(const GRPH_Point& point, TENG_TintVector& out) = 0;
    // Appends the elements that paint a trap along the trap path (page
    // coordinates). offset places this core's object at the element being
    // trapped; resolution (dpi, <= 0 keeps the current one) and mode (bit
    // flags) are for traps made of samples; trapTints says per separation
    // whether the trap paints it and with which tint; sampleWeights (null:
    // all 1) how much of the object's own colour a trap keeps per separation.
    virtual void WriteTrap(const CPDF_Path& trapPath, const GRPH_Point& offset, double resolution, int32_t mode,
                           const TENG_TintVector& trapTints, const CPDF_Color* sampleWeights,
                           CPDF_ResourcesDict& resources, std::vector<CPDE_Element>& out) = 0;
    // The floor under the samples of the traps written next (null: none);
    // the floor stays the caller's and must outlive those calls. Only traps
    // made of an image's samples keep it.
    virtual void SetTrapFloor(const TENG_TrapFloor* floor) { m_TrapFloor = floor; }
    // A trap given as a one-bit bitmap; placement is where the object's mask
    // pixel (0, 0) lies in the trap bitmap (the offsets of the spreading).
    // Only the mask core writes such traps (the base empties the output).
    virtual void WriteBitmapTrap(const REND_OneBitBitmap& trap, const GRPH_Point& offset, double resolution,
                                 const GRPH_Point& placement, const TENG_TintVector& trapTints, const CPDF_Color* sampleWeights,
                                 CPDF_ResourcesDict& resources, std::vector<CPDE_Element>& out);
    // A one-bit bitmap as an image-mask element in the form of the object's
    // own image; only the mask core makes one (the base answers the empty
    // element).
    virtual void MakeMaskElement(const REND_OneBitBitmap& bitmap, const GRPH_Point& offset,
                                 CPDF_ResourcesDict& resources, CPDE_Element& out);
    // Bytes of decoded samples held now.
    virtual uint64_t GetRasterSize() const = 0;
    // Frees the decoded samples; the next query that needs them rebuilds them.
    virtual void ReleaseRaster() = 0;

    const std::vector<std::string>& GetSeparationNames() const { return m_SeparationNames; }
    // Per separation, its colour at full ink in DeviceCMYK (eight zero
    // components for a separation without colour).
    const std::vector<CPDF_Color>& GetSeparationColors() const { return m_SeparationColors; }

    // Flat trap paths: one filled path element per group of at most eight
    // painted separations of the tint vector, each in the Separation or
    // DeviceN space of its group, overprint on, clipped by the trap path and
    // covering the trap's box in the core's space. Appends to out.
    void WriteFlatTraps(const CPDF_Path& trapPath, const GRPH_Point& offset, const TENG_TintVector& tints,
                        CPDF_ResourcesDict& resources, std::vector<CPDE_Element>& out);

protected:
    std::vector<std::string> m_SeparationNames;
    std::vector<CPDF_Color> m_SeparationColors;
    const TENG_TrapFloor* m_TrapFloor = nullptr;
};

// Sets a core's trap floor for one scope and takes it away again however
// the scope ends.
class TENG_TrapFloorScope {
public:
    TENG_TrapFloorScope(iTENG_ProcessorCoreBase& core, const TENG_TrapFloor* floor) : m_Core(core)
    {
        m_Core.SetTrapFloor(floor);
    }
    ~TENG_TrapFloorScope() { m_Core.SetTrapFloor(nullptr); }
    TENG_TrapFloorScope(const TENG_TrapFloorScope&) = delete;
    TENG_TrapFloorScope& operator=(const TENG_TrapFloorScope&) = delete;

private:
    iTENG_ProcessorCoreBase& m_Core;
};

// The colour space that paints exactly the named separations: Separation for
// one name, DeviceN for two to eight, alternate DeviceCMYK with the given
// device colours; the one registered in the resources for these names when
// there is one, else a new one added under a "CS" name. Nine or more names
// throw 1227001.
CPDF_ColorSpace TENG_MakeColorantColorSpace(const std::vector<std::string>& names,
                                            const std::vector<CPDF_Color>& deviceColors,
                                            CPDF_ResourcesDict& resources);

// DeviceCMYK, DeviceGray, Separation, DeviceN, and Indexed over one of these.
bool TENG_IsSupportedColorSpace(const CPDF_ColorSpace& space);

// A Filter entry that is the name LZWDecode or an array holding it.
bool TENG_HasLZWFilter(const GLOB_Object& filter);

// Logs the text at ERROR and throws it as a TENG_Exception of the code.
[[noreturn]] void TENG_Refuse(int code, const std::string& text, const char* file, int line);

// Refuses (1227002) a colour space that would need colour matching.
[[noreturn]] void TENG_RefuseColorSpace(const CPDF_ColorSpace& space, const char* file, int line);

// Weight i of the sample weights; 1 (keep the object's samples) without
// weights or beyond their components.
double TENG_SampleWeight(const CPDF_Color* weights, std::size_t index);

// The colorants a colour space paints: Cyan, Magenta, Yellow and Black for
// DeviceCMYK, Black for DeviceGray, the colorant names of a Separation or
// DeviceN space. Any other family is logged at FATAL and thrown (1227001).
std::vector<std::string> TENG_ColorantsOfSpace(const CPDF_ColorSpace& space);

// For each separation name, the index of the colorant of that name among a
// colour space's colorants, -1 for none; 0 for every separation when the
// only colorant is "All".
std::vector<int32_t> TENG_ComponentsOfSeparations(const std::vector<std::string>& colorants,
                                                  const std::vector<std::string>& separationNames);

// The colour of the space that puts down no ink: every component 1 in an
// inverted (gray) space, else 0.
CPDF_Color TENG_NoInkColor(const CPDF_ColorSpace& space, bool inverted);

// The painted trap tints that the object's samples cannot give, because the
// separation is no component of its space (componentOf -1) or its sample
// weight is 0, move from `work` (painted bit cleared) to `flat` as flat
// tints; `flat` gets the size of `work`, unpainted elsewhere. True when any
// moved.
bool TENG_MoveFlatTrapTints(TENG_TintVector& work, const std::vector<int32_t>& componentOf,
                            const CPDF_Color* sampleWeights, TENG_TintVector& flat);

// The trap path as a clipping path: trap outlines are filled with the
// non-zero rule, which a path that carries no rule of its own gets.
CPDF_Path TENG_TrapClipPath(const CPDF_Path& trapPath);

// A graphics state's black generation or undercolour removal as a function
// (the identity for a name or a missing entry).
CPDF_Function TENG_DeviceFunction(const GLOB_Object& object);
