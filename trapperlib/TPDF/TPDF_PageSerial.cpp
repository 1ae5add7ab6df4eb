#include "TPDF/TPDF_PageSerial.h"

#include <limits>

namespace {

int32_t& SerialCounter()
{
    static int32_t counter = 1;
    return counter;
}

} // namespace

int32_t TPDF_TakeSerialNumber()
{
    int32_t& counter = SerialCounter();
    const int32_t serial = counter;
    counter = serial == std::numeric_limits<int32_t>::max() ? 1 : serial + 1;
    return serial;
}

void TPDF_ResetSerialCounter()
{
    SerialCounter() = 1;
}
