#pragma once
// ADMC_AutoResourceContextGuard: the scope every dialog callback runs in.
// While it lives, the dialog manager looks dialog and string resources up in
// this plug-in's module; its end restores the context that was in force.

#include "adm/StADMResourceContext.h"

class ADMC_AutoResourceContextGuard : public StADMResourceContext
{
public:
    ADMC_AutoResourceContextGuard();
    virtual ~ADMC_AutoResourceContextGuard();
};
