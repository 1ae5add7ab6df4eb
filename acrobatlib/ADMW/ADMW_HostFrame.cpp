#include "ADMW/ADMW_HostFrame.h"

#include "GLIB/GLIB_Exception.h"
#include "PDFL/PDFL_HostTables.h"
#include "host/HOST_CoreEntries.h"

bool ADMW_RunUnderHostFrame(const std::function<void()>& work)
{
    HOST_Table core = gPDFL_HostTables.core;
    HOST_ErrorFrame frame;
    reinterpret_cast<HOST_CoreEntry<2>::Proc>(core[2])(&frame);
    try
    {
        work();
        reinterpret_cast<HOST_CoreEntry<3>::Proc>(core[3])();
        return true;
    }
    catch (const GLIB_Exception&)
    {
        // A host error that the host-call layer turned into its exception.
        reinterpret_cast<HOST_CoreEntry<3>::Proc>(core[3])();
        return false;
    }
    catch (...)
    {
        reinterpret_cast<HOST_CoreEntry<3>::Proc>(core[3])();
        if (!frame.raised)
            throw;
        return false;
    }
}
