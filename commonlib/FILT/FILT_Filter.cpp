#include "FILT/FILT_Filter.h"

FILT_Filter::~FILT_Filter() = default;

uint32_t FILT_Filter::GetSizeHint() const
{
    return 0;
}
