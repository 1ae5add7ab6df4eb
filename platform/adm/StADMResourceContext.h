#pragma once
// StADMResourceContext: while it lives, the dialog manager takes its
// resources (strings, dialogs) from the given module; the module before is
// restored when it goes.

#include "adm/ADM_Model.h"

class StADMResourceContext
{
public:
    explicit StADMResourceContext(HMODULE module) : m_Previous(ADM_GetModel().resourceModule)
    {
        ADM_GetModel().resourceModule = module;
    }
    ~StADMResourceContext() { ADM_GetModel().resourceModule = m_Previous; }
    StADMResourceContext(const StADMResourceContext&) = delete;
    StADMResourceContext& operator=(const StADMResourceContext&) = delete;

private:
    HMODULE m_Previous;
};
