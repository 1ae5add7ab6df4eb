#include "GNRC/GNRC_Operation.h"

#include "GLIB/GLIB_Assert.h"
#include "GLIB/GLIB_New.h"
#include "GNRC/GNRC_NullOperationCore.h"

GNRC_Operation::GNRC_Operation()
    : TMPL_ReferenceCountPointer<GNRC_OperationCore>(GLIB_NEW GNRC_NullOperationCore)
{
}

GNRC_Operation::GNRC_Operation(GNRC_OperationCore* core)
    : TMPL_ReferenceCountPointer<GNRC_OperationCore>(core)
{
}

GNRC_OperationCore& GNRC_Operation::Core() const
{
    GNRC_OperationCore* core = get();
    GLIB_ASSERT(core != nullptr);
    return *core;
}

std::string GNRC_Operation::GetName() const
{
    return Core().GetName();
}

std::wstring GNRC_Operation::GetDescription() const
{
    return Core().GetDescription();
}

bool GNRC_Operation::Execute(GNRC_AtomDict* results) const
{
    return Core().Execute(results);
}

GNRC_CancelCallback* GNRC_Operation::GetCancelCallback() const
{
    return Core().GetCancelCallback();
}

void GNRC_Operation::SetCancelCallback(GNRC_CancelCallback* callback, double interval) const
{
    Core().SetCancelCallback(callback, interval);
}
