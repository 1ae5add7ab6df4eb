#include "PDFL/PDFL_HostBinding.h"

#include "PDFL/PDFL_ExceptionHandler.h"
#include "PDFL/PDFL_HostCall.h"
#include "PDFL/PDFL_HostFileSystem.h"
#include "PDFL/PDFL_HostTables.h"
#include "host/HOST_Session.h"

namespace
{
void ResetLayer()
{
    PDFL_SetHostErrorHandler(nullptr);
    PDFL_ResetExceptionHandler();
    PDFL_ResetHostFileSystems();
    PDFL_ResetHostTables();
}
}  // namespace

PDFL_HostBinding::PDFL_HostBinding(HOST_Session& session, const std::string& name, const std::string& fileName)
    : m_Extension(session.AddExtension(name, fileName))
{
    ResetLayer();
    m_Imported = PDFL_ImportHostTables(session.CoreTable(), m_Extension);
}

PDFL_HostBinding::~PDFL_HostBinding() { ResetLayer(); }
