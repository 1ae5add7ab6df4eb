#pragma once
// Binds the host-call layer to a running host session, as the handshake does,
// for as long as the object lives; afterwards every process-wide state of the
// layer (table pointers, handler slot, bridge, file-system records) is back to
// its load-time state. Tests and the command-line front end use it:
//
//   HOST_Session host;
//   PDFL_HostBinding binding(host);
//   PDFL_ASCall1(16);   // reaches the session's support table

#include "host/HOST_Types.h"

#include <string>

class HOST_Session;

class PDFL_HostBinding
{
public:
    explicit PDFL_HostBinding(HOST_Session& session, const std::string& name = "Test",
                              const std::string& fileName = "test.api");
    PDFL_HostBinding(const PDFL_HostBinding&) = delete;
    PDFL_HostBinding& operator=(const PDFL_HostBinding&) = delete;
    ~PDFL_HostBinding();

    HOST_ExtensionID Extension() const { return m_Extension; }
    bool Imported() const { return m_Imported; }

private:
    HOST_ExtensionID m_Extension;
    bool m_Imported;
};
