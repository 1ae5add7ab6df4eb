#include "TENG/core/TENG_CreateContext.h"

#include "TENG/TENG_Exception.h"
#include "TENG/core/TENG_ContextSetup.h"
#include "TENG/core/TENG_EngineContext.h"

std::unique_ptr<TENG_EngineContext> TENG_CreateContext(const double pageBox[4],
                                                       const TENG_EngineParameters& parameters,
                                                       CPDE_ElementParser* source)
{
    std::unique_ptr<TENG_EngineContext> context;
    if (!TENG_InitContext(source, pageBox, parameters, context))
        throw TENG_Exception(TENG_ErrUnsupportedInput, "Failed to build the display list", "TENG_Trap", __LINE__);
    return context;
}
