#include "TENG/core/TENG_EngineServices.h"

TENG_EngineServices& TENG_EngineServices::Instance()
{
    static TENG_EngineServices services;
    return services;
}

void TENG_EngineServices::ResetForTests()
{
    Instance() = TENG_EngineServices{};
}
