#include "ADMC/ADMC_AutoResourceContextGuard.h"

#include "XCHG/XCHG_LocaleLibrary.h"

ADMC_AutoResourceContextGuard::ADMC_AutoResourceContextGuard() : StADMResourceContext(XCHG_GetPluginModule()) {}

ADMC_AutoResourceContextGuard::~ADMC_AutoResourceContextGuard() = default;
