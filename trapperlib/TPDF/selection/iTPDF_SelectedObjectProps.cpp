#include "TPDF/selection/iTPDF_SelectedObjectProps.h"

#include <ostream>

#include "TPDF/TSIF_ObjectSpec.h"

iTPDF_SelectedObjectProps::iTPDF_SelectedObjectProps(const TSIF_ObjectSpec& spec)
    : m_Flags(static_cast<uint8_t>(spec.GetMode() & 0xFF)), m_ScreenID(spec.GetScreenID()),
      m_CalibrationID(spec.GetCalibrationID()), m_Angles(spec.GetAngles())
{
    // From the last entry back while every separation is painted with a tint.
    const TPDF_TintList& entries = spec.GetColorants();
    bool leavesUnpainted = false;
    for (size_t i = entries.size(); i-- > 0;) {
        if (!(entries[i].m_Flags & 1) || entries[i].m_Tint == 0.0) {
            leavesUnpainted = true;
            break;
        }
    }
    const int32_t type = spec.GetElementType();
    const bool opaqueForm = type == 6 || type == 7 || type == 9 || type == 10 || type == 11;
    SetOp(leavesUnpainted && !opaqueForm);
}

std::ostream& iTPDF_SelectedObjectProps::Dump(std::ostream& out) const
{
    out << " iTPDF_SelectedObjectProps [" << " m_flags ";
    if (IsModified())
        out << "modified ";
    if (GetOpMask() != 0)
        out << "op-mask ";
    if (HasOp())
        out << "op ";
    out << " m_screen " << m_ScreenID << " m_calibrationCurve " << m_CalibrationID << " m_angles ( ";
    for (size_t i = 0; i < m_Angles.size(); ++i)
        out << (i ? ", " : "") << m_Angles[i];
    return out << " ) ] ";
}
