#include "host/HOST_PageViewDrawProcs.h"

#include "host/HOST_AcroViewEntries.h"
#include "host/HOST_Raise.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
using DrawProc = void (*)(HOST_Word pageView, void* clientData);

std::vector<std::pair<HOST_Word, HOST_Word>>& Procs()
{
    static std::vector<std::pair<HOST_Word, HOST_Word>> procs;
    return procs;
}

std::vector<std::pair<HOST_Word, HOST_Word>>& CursorProcs()
{
    static std::vector<std::pair<HOST_Word, HOST_Word>> procs;
    return procs;
}

void AddViewProc(std::vector<std::pair<HOST_Word, HOST_Word>>& procs, HOST_Word procedure, HOST_Word clientData)
{
    if (!procedure)
        HOST_RaiseError(HOST_kErrBadParameter);
    procs.emplace_back(procedure, clientData);
}

void RemoveViewProc(std::vector<std::pair<HOST_Word, HOST_Word>>& procs, HOST_Word procedure)
{
    procs.erase(std::remove_if(procs.begin(), procs.end(), [&](const auto& p) { return p.first == procedure; }),
                procs.end());
}

void RegisterDrawProc(HOST_Word procedure, HOST_Word clientData) { AddViewProc(Procs(), procedure, clientData); }
void UnregisterDrawProc(HOST_Word procedure) { RemoveViewProc(Procs(), procedure); }
void RegisterCursorProc(HOST_Word procedure, HOST_Word clientData) { AddViewProc(CursorProcs(), procedure, clientData); }
void UnregisterCursorProc(HOST_Word procedure) { RemoveViewProc(CursorProcs(), procedure); }
}  // namespace

void HOST_InstallPageViewDrawProcs(HOST_FunctionTable& acroView)
{
    HOST_ResetPageViewDrawProcs();
    acroView.Install<HOST_AcroViewEntry<135>>(&RegisterDrawProc);
    acroView.Install<HOST_AcroViewEntry<136>>(&UnregisterDrawProc);
    acroView.Install<HOST_AcroViewEntry<139>>(&RegisterCursorProc);
    acroView.Install<HOST_AcroViewEntry<140>>(&UnregisterCursorProc);
}

std::size_t HOST_PageViewDrawProcCount() { return Procs().size(); }

void HOST_CallPageViewDrawProcs(HOST_Word pageView)
{
    std::vector<std::pair<HOST_Word, HOST_Word>> copy = Procs();
    for (const auto& [procedure, clientData] : copy)
        reinterpret_cast<DrawProc>(procedure)(pageView, reinterpret_cast<void*>(clientData));
}

std::size_t HOST_PageViewCursorProcCount() { return CursorProcs().size(); }

void HOST_ResetPageViewDrawProcs()
{
    Procs().clear();
    CursorProcs().clear();
}
