#pragma once
// TENG_BlendColors: the colours of the steps of one blend, and the one colour
// space a blend is rendered in. The steps of a blend may come from different
// spaces (process inks fading into a spot colour); before the blend becomes
// one indexed image every step needs a colour in a common space:
//
// - all steps in one space: that space, nothing converted;
// - else the separations the steps paint, named by the first or the last
//   step's space, decide: the first or last space when they are exactly its
//   colorants, DeviceCMYK for the four process plates, otherwise a new
//   DeviceN over those names (alternate DeviceCMYK, a 16-bit sampled tint
//   transform written into the document), and no common space for more
//   than eight names.
//
// Only the first and the last step's spaces are consulted; a space that
// would need colour matching there (DeviceRGB, CIE-based, ICCBased, Indexed,
// Pattern) refuses the blend with 1227002 "Unsupported blend color space ".

#include <cstdint>
#include <string>
#include <vector>

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "TENG/input/iTENG_BlendElementColor.h"

class GLOB_Doc;

// Separation states while the painted separations are gathered.
inline constexpr uint8_t TENG_kBlendSepPainted = 0;
inline constexpr uint8_t TENG_kBlendSepUnpainted = 1;
inline constexpr uint8_t TENG_kBlendSepExcluded = 255;

class TENG_BlendColors
{
public:
    // Appends a step; the first step's overprint-mode flag becomes the
    // collection's.
    void Add(const iTENG_BlendElementColor& step);
    void Clear();
    int32_t Count() const { return static_cast<int32_t>(m_Steps.size()); }
    const iTENG_BlendElementColor& Step(int32_t i) const { return m_Steps[static_cast<std::size_t>(i)]; }
    const std::vector<uint8_t>& States() const { return m_States; }

    // Marks the separations step i paints (every non-excluded one, or only
    // those with a value above 0). True when no non-excluded separation is
    // left unpainted.
    bool MarkPainted(int32_t i);
    // Separations named in neither list become excluded.
    void ExcludeUnnamed(const std::vector<std::string>& separationNames, const std::vector<std::string>& firstNames,
                        const std::vector<std::string>& lastNames);
    // The common space (null, family -1, when there is none), with the
    // colour of every step in another space converted into it. A new DeviceN
    // space is written into doc. Throws 1227002 for an unsupported first or
    // last space when the steps' spaces differ.
    CPDF_ColorSpace FindCommonColorSpace(const std::vector<std::string>& separationNames, const GLOB_Doc& doc);
    // The steps' colours in painting order.
    std::vector<CPDF_Color> GetColors() const;

private:
    std::vector<iTENG_BlendElementColor> m_Steps;
    std::vector<uint8_t> m_States;
    uint8_t m_FirstOverprintMode = 0;
};

// Two step spaces are one when the families match and, beyond the device
// families, their PDF objects are equal.
bool TENG_SameBlendSpace(const CPDF_ColorSpace& a, const CPDF_ColorSpace& b);

// The colorant names of a space with a DeviceCMYK colour for each: DeviceCMYK
// Black, Cyan, Magenta, Yellow; DeviceGray Black; Separation its colorant
// (alternate at full tint); DeviceN its colorants (each alone at full tint).
// Any other family throws 1227002 "Unsupported blend color space <family>".
void TENG_BlendColorants(const CPDF_ColorSpace& space, std::vector<std::string>& names,
                         std::vector<CPDF_Color>& cmyk);
// Whether the space has the colorant, and its index in TENG_BlendColorants'
// lists. Throws like TENG_BlendColorants.
bool TENG_BlendColorantIndex(const std::string& name, const CPDF_ColorSpace& space, int32_t& index);
