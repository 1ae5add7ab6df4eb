#include "TPDF/display/TPDF_DisplayOptions.h"

#include <ostream>
#include <stdexcept>

namespace {

const char* const kFlagNames[TPDF_DisplayOptions::kFlagCount] = {
    "Transparent Objects Hidden", "Traps Hidden", "Overprinted Objects Highlighted", "Traps Highlighted"};

} // namespace

uint32_t TPDF_DisplayOptions::Bit(uint32_t flag)
{
    if (flag >= kFlagCount)
        throw std::out_of_range("TPDF_DisplayOptions: flag position out of range");
    return 1u << flag;
}

bool TPDF_DisplayOptions::Test(uint32_t flag) const
{
    return (m_Bits & Bit(flag)) != 0;
}

void TPDF_DisplayOptions::Set(uint32_t flag)
{
    m_Bits |= Bit(flag);
}

void TPDF_DisplayOptions::Reset(uint32_t flag)
{
    m_Bits &= ~Bit(flag);
}

void TPDF_DisplayOptions::Flip(uint32_t flag)
{
    m_Bits ^= Bit(flag);
}

std::ostream& TPDF_DisplayOptions::Dump(std::ostream& out) const
{
    for (uint32_t flag = 0; flag < kFlagCount; ++flag)
        out << kFlagNames[flag] << ": " << (Test(flag) ? "true" : "false") << "\n";
    return out;
}
