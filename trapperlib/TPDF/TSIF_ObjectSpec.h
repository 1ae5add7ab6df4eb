#pragma once
// TSIF_ObjectSpec: what the screening feature and the selection know of one
// page object, or of a selection criterion: the object (its reference is the
// object ID of the selection), its element type and kind, its colour
// entries (one per separation of the page), a mode (1 overprint; 3 not
// given) and its screen record. A set of ten flags says which fields hold
// given values: bit 1 nothing set yet; 2 object; 3 element type; 4 kind;
// 5 colour entries; 6 mode; 7 screen; 8 calibration curve; 9 some angle code
// is 0 or more. It lives with the trapping library because it carries that
// library's colour entries and screen record. Copied by value.

#include <bitset>
#include <cstdint>
#include <vector>

#include "TPDF/screen/TPDF_PageScreenInfo.h"
#include "TPDF/TPDF_TintRecord.h"

class TSIF_ObjectSpec {
public:
    static constexpr uint32_t kFlagCount = 10;
    enum Flag : uint32_t {
        NothingSet = 1,
        ObjectDefined = 2,
        ElementTypeDefined = 3,
        KindDefined = 4,
        ColorantsDefined = 5,
        ModeDefined = 6,
        ScreenDefined = 7,
        CalibrationDefined = 8,
        AnglesDefined = 9
    };

    // Nothing set: element type and kind -1, no object or entries, mode 0,
    // screen and curve -2.
    TSIF_ObjectSpec();
    // An object of an element type; the kind follows from the type.
    TSIF_ObjectSpec(uintptr_t object, int32_t elementType, bool colorantsDefined, const TPDF_TintList& colorants,
                    int32_t mode, int32_t screenID, int32_t calibrationID, const std::vector<int32_t>& angles);
    // An object or criterion of a kind: element type -1, mode 3.
    TSIF_ObjectSpec(uintptr_t object, int32_t kind, bool colorantsDefined, const TPDF_TintList& colorants,
                    int32_t screenID, int32_t calibrationID, const std::vector<int32_t>& angles);

    uintptr_t GetObject() const { return m_Object; }
    // The selection's object ID: the object reference as a 32-bit number.
    int32_t GetObjectID() const { return static_cast<int32_t>(m_Object); }
    int32_t GetElementType() const { return m_ElementType; }
    int32_t GetKind() const { return m_Kind; }
    const TPDF_TintList& GetColorants() const { return m_Colorants; }
    int32_t GetMode() const { return m_Mode; }
    const TPDF_PageScreenInfo& GetScreens() const { return m_Screens; }
    int32_t GetScreenID() const { return m_Screens.GetScreenID(); }
    int32_t GetCalibrationID() const { return m_Screens.GetCalibrationID(); }
    std::vector<int32_t> GetAngles() const { return m_Screens.GetAngles(); }

    // Each setter marks its field given and clears bit 1.
    void SetPointer(uintptr_t object);
    void SetType(int32_t elementType);
    void SetKind(int32_t kind);
    void SetEntries(const TPDF_TintList& colorants);
    void SetMode(int32_t mode);
    void SetValueA(int32_t screenID);
    void SetValueB(int32_t calibrationID);
    // A bit above 9 throws std::out_of_range "invalid bitset<N> position".
    void SetFlag(uint32_t bit, bool on);
    void ResetFlags(uint32_t word);
    bool TestFlag(uint32_t bit) const { return bit < kFlagCount && m_Defined.test(bit); }
    uint32_t GetFlags() const { return static_cast<uint32_t>(m_Defined.to_ulong()); }

    // Kinds 0 to 3 and 5 to 7; not copydot (4) nor unknown kinds.
    bool IsScreenableKind() const;

private:
    void SetDefined(uint32_t bit);

    std::bitset<kFlagCount> m_Defined;
    uintptr_t m_Object = 0;
    int32_t m_ElementType = -1;
    int32_t m_Kind = -1;
    TPDF_TintList m_Colorants;
    int32_t m_Mode = 0;
    TPDF_PageScreenInfo m_Screens;
};
