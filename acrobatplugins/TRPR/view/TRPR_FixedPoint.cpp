#include "TRPR/view/TRPR_FixedPoint.h"

#include <cmath>
#include <limits>

namespace
{
HOST_Fixed Held(double scaled)
{
    if (std::isnan(scaled))
        return 0;
    if (scaled <= std::numeric_limits<HOST_Fixed>::min())
        return std::numeric_limits<HOST_Fixed>::min();
    if (scaled >= std::numeric_limits<HOST_Fixed>::max())
        return std::numeric_limits<HOST_Fixed>::max();
    return static_cast<HOST_Fixed>(scaled);
}
}  // namespace

HOST_Fixed TRPR_FixedTruncated(double value) { return Held(std::trunc(value * 65536.0 + 0.5)); }

HOST_Fixed TRPR_FixedNearest(double value) { return Held(std::round(value * 65536.0)); }

HOST_Fixed TRPR_FixedHeld(std::int64_t value) { return Held(static_cast<double>(value)); }
