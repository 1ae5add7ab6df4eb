#include "TENG/core/TENG_CreateContext.h"

#include <algorithm>
#include <cmath>

#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_ProgressScope.h"

std::unique_ptr<TENG_EngineContext> TENG_CreateContext(const double pageBox[4],
                                                       const TENG_EngineParameters& parameters,
                                                       CPDE_ElementParser* /*source*/)
{
    auto context = std::make_unique<TENG_EngineContext>();
    context->parameters = parameters;
    context->SetLimits(100, 500, 1000, 1000, 1000, 1000, 1000, 15, 1000, 1000, 100);
    const double area = std::fabs((pageBox[2] - pageBox[0]) * (pageBox[3] - pageBox[1]));
    double cell = std::sqrt(area / 750000.0);
    cell = std::isfinite(cell) ? std::clamp(cell, 1.0, 4.0) : 4.0;
    context->InitForPage(static_cast<int32_t>(parameters.separationNames.size()), 0.03, 1.0, 1.0, pageBox[0] - 1.0,
                         pageBox[1] - 1.0, pageBox[2] + 1.0, pageBox[3] + 1.0, cell, cell);
    context->pardlim = 0.03;
    TENG_PollCancel();
    return context;
}
