#include "TPDF/TSIF_ObjectSpec.h"

#include <stdexcept>

#include "TPDF/TPDF_ElementTypes.h"

namespace {

bool AnyAngle(const std::vector<int32_t>& angles)
{
    for (int32_t angle : angles)
        if (angle >= 0)
            return true;
    return false;
}

} // namespace

TSIF_ObjectSpec::TSIF_ObjectSpec()
{
    m_Defined.set(NothingSet);
}

TSIF_ObjectSpec::TSIF_ObjectSpec(uintptr_t object, int32_t elementType, bool colorantsDefined,
                                 const TPDF_TintList& colorants, int32_t mode, int32_t screenID,
                                 int32_t calibrationID, const std::vector<int32_t>& angles)
    : m_Object(object), m_ElementType(elementType), m_Kind(TPDF_GetElementTypeKind(elementType)),
      m_Colorants(colorants), m_Mode(mode), m_Screens(screenID, calibrationID, angles)
{
    m_Defined.set(ObjectDefined, object != 0);
    m_Defined.set(ElementTypeDefined);
    m_Defined.set(KindDefined);
    m_Defined.set(ColorantsDefined, colorantsDefined);
    m_Defined.set(ModeDefined, mode != 3);
    m_Defined.set(ScreenDefined, screenID != -3);
    m_Defined.set(CalibrationDefined, calibrationID != -3);
    m_Defined.set(AnglesDefined, AnyAngle(angles));
}

TSIF_ObjectSpec::TSIF_ObjectSpec(uintptr_t object, int32_t kind, bool colorantsDefined, const TPDF_TintList& colorants,
                                 int32_t screenID, int32_t calibrationID, const std::vector<int32_t>& angles)
    : m_Object(object), m_Kind(kind), m_Colorants(colorants), m_Mode(3), m_Screens(screenID, calibrationID, angles)
{
    m_Defined.set(ObjectDefined, object != 0);
    m_Defined.set(KindDefined);
    m_Defined.set(ColorantsDefined, colorantsDefined);
    m_Defined.set(ScreenDefined, screenID != -3);
    m_Defined.set(CalibrationDefined, calibrationID != -3);
    m_Defined.set(AnglesDefined, AnyAngle(angles));
}

void TSIF_ObjectSpec::SetDefined(uint32_t bit)
{
    m_Defined.set(bit);
    m_Defined.reset(NothingSet);
}

void TSIF_ObjectSpec::SetPointer(uintptr_t object)
{
    m_Object = object;
    SetDefined(ObjectDefined);
}

void TSIF_ObjectSpec::SetType(int32_t elementType)
{
    m_ElementType = elementType;
    m_Kind = TPDF_GetElementTypeKind(elementType);
    SetDefined(ElementTypeDefined);
    SetDefined(KindDefined);
}

void TSIF_ObjectSpec::SetKind(int32_t kind)
{
    m_Kind = kind;
    SetDefined(KindDefined);
}

void TSIF_ObjectSpec::SetEntries(const TPDF_TintList& colorants)
{
    m_Colorants = colorants;
    SetDefined(ColorantsDefined);
}

void TSIF_ObjectSpec::SetMode(int32_t mode)
{
    m_Mode = mode;
    SetDefined(ModeDefined);
}

void TSIF_ObjectSpec::SetValueA(int32_t screenID)
{
    m_Screens = TPDF_PageScreenInfo(screenID, m_Screens.GetCalibrationID(), m_Screens.GetAngles());
    SetDefined(ScreenDefined);
}

void TSIF_ObjectSpec::SetValueB(int32_t calibrationID)
{
    m_Screens = TPDF_PageScreenInfo(m_Screens.GetScreenID(), calibrationID, m_Screens.GetAngles());
    SetDefined(CalibrationDefined);
}

void TSIF_ObjectSpec::SetFlag(uint32_t bit, bool on)
{
    if (bit >= kFlagCount)
        throw std::out_of_range("invalid bitset<N> position");
    m_Defined.set(bit, on);
}

void TSIF_ObjectSpec::ResetFlags(uint32_t word)
{
    m_Defined = std::bitset<kFlagCount>(word & ((1u << kFlagCount) - 1u));
}

bool TSIF_ObjectSpec::IsScreenableKind() const
{
    return (m_Kind >= 0 && m_Kind <= 3) || (m_Kind >= 5 && m_Kind <= 7);
}
