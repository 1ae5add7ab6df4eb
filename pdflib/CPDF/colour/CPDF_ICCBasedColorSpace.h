#pragma once
// CPDF_ICCBasedColorSpace: [/ICCBased profile-stream]. The profile bytes are
// carried, never interpreted: the space reads N, the optional Alternate (or
// the device space for N) and the optional Range from the stream dictionary.
// Its colours do not convert to colorants.

#include <utility>

#include "CPDF/colour/CPDF_ColorSpaceCore.h"

class CPDF_ColorSpace;
class GLOB_Doc;
class GLOB_StreamData;

class CPDF_ICCBasedColorSpace : public CPDF_ColorSpaceCore {
public:
    using Pair = std::pair<double, double>;
    // The range query fills at most this many pairs.
    static constexpr int32_t kMaxRangePairs = 4;

    // Keeps the object, unchecked.
    explicit CPDF_ICCBasedColorSpace(const GLOB_Object& object);
    // [/ICCBased stream] in doc, the stream made from the profile bytes with
    // N in its dictionary.
    CPDF_ICCBasedColorSpace(const GLOB_Doc& doc, const GLOB_StreamData& profile, int32_t components);
    CPDF_ICCBasedColorSpace(const CPDF_ICCBasedColorSpace&) = default;
    CPDF_ICCBasedColorSpace& operator=(const CPDF_ICCBasedColorSpace&) = default;

    // N; 1128003 when it is missing, no integer or above 65535.
    int32_t GetNumComponents() const override;
    CPDF_Color GetInitialColor() const override;
    std::string GetFamilyName() const override;
    std::ostream& Dump(std::ostream& out) const override;
    bool IsValidObject(const GLOB_Object& object, std::string* report) const override;

    // Alternate when present, else DeviceGray, DeviceRGB or DeviceCMYK for N
    // of 1, 3 or 4; 1128003 for any other N.
    CPDF_ColorSpace GetAlternateColorSpace() const;
    bool HasAlternateColorSpace(CPDF_ColorSpace* space) const;
    GLOB_StreamData GetProfileData() const;
    // False without Range; otherwise the pairs of the first min(N, 4) components.
    bool GetRange(Pair pairs[kMaxRangePairs]) const;
    // [0 1] without Range; a component at or past the fourth reads (0, 0).
    Pair GetRangeInterval(int32_t index) const;

    static bool IsValid(const GLOB_Object& object, std::string* report);
    static bool IsValidDimension(int32_t components, std::string* report);
    static bool IsValidAlternateColorSpace(const CPDF_ColorSpace& alternate, int32_t components,
                                           std::string* report);

private:
    GLOB_Object StreamDict() const;
};
