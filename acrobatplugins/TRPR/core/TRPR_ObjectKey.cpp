#include "TRPR/core/TRPR_ObjectKey.h"

TPDF_ObjectKey TRPR_ObjectKey::MakeKey(const TSIF_ObjectSpec& spec, uint16_t colorIndex) const
{
    return TPDF_ObjectKey(1, static_cast<uint16_t>(spec.GetElementType() & 0xFFFF), colorIndex, 0, 0,
                          TPDF_ObjectKey::kNoTail);
}
