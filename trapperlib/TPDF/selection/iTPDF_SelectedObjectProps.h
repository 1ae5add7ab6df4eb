#pragma once
// iTPDF_SelectedObjectProps: what the selection keeps of one selected
// object, and of an object group's summary: the op-mask (the object's
// overprint setting: 0 or 1; 2 mixed in a summary; 3 not set), the op bit
// (the object leaves some separation unpainted, so overprinting it shows),
// the modified mark, and the screen record (screen and calibration curve
// IDs, -3 not defined; one angle code per colorant).

#include <cstdint>
#include <iosfwd>
#include <vector>

class TSIF_ObjectSpec;

class iTPDF_SelectedObjectProps {
public:
    static constexpr uint8_t kOpMaskBits = 3;
    static constexpr uint8_t kOpBit = 4;
    static constexpr uint8_t kModifiedBit = 0x80;

    iTPDF_SelectedObjectProps() = default;
    // The mode's low byte as flags, the screen record, and the op bit:
    // set when some colour entry is unpainted or of tint 0, unless the
    // element type is one of the forms 6, 7, 9, 10 or an OPI image (11).
    explicit iTPDF_SelectedObjectProps(const TSIF_ObjectSpec& spec);

    int32_t GetOpMask() const { return m_Flags & kOpMaskBits; }
    void SetOpMask(int32_t mask) { m_Flags = static_cast<uint8_t>((m_Flags & ~kOpMaskBits) | (mask & kOpMaskBits)); }
    bool HasOp() const { return (m_Flags & kOpBit) != 0; }
    void SetOp(bool on) { SetBit(kOpBit, on); }
    bool IsModified() const { return (m_Flags & kModifiedBit) != 0; }
    void SetModified(bool on) { SetBit(kModifiedBit, on); }

    int32_t GetScreenID() const { return m_ScreenID; }
    int32_t GetCalibrationID() const { return m_CalibrationID; }
    std::vector<int32_t> GetAngles() const { return m_Angles; }
    void SetScreenID(int32_t id) { m_ScreenID = id; }
    void SetCalibrationID(int32_t id) { m_CalibrationID = id; }
    void SetAngles(const std::vector<int32_t>& angles) { m_Angles = angles; }

    // " iTPDF_SelectedObjectProps [ m_flags modified op-mask op  m_screen ..."
    std::ostream& Dump(std::ostream& out) const;

private:
    void SetBit(uint8_t bit, bool on) { m_Flags = static_cast<uint8_t>(on ? (m_Flags | bit) : (m_Flags & ~bit)); }

    uint8_t m_Flags = 0;
    int32_t m_ScreenID = -3;
    int32_t m_CalibrationID = -3;
    std::vector<int32_t> m_Angles;
};
