#include "vxhost_progress.h"

#include "host/HOST_ScriptedOperator.h"

#include <csignal>
#include <cstdio>

namespace
{
// Only the operator's flag is set here: the run notices it at its next pump.
extern "C" void OnInterrupt(int) { HOST_ScriptedOperator::Interrupt(); }
}  // namespace

void VXHOST_ShowProgress(HOST_ScriptedOperator& person)
{
    person.SetProgressSink([](const std::string& group, std::int32_t percent) {
        std::fprintf(stderr, "%s: %d%%\n", group.c_str(), static_cast<int>(percent));
    });
    struct sigaction action = {};
    action.sa_handler = &OnInterrupt;
    sigemptyset(&action.sa_mask);
    // The first Ctrl-C asks; the next one ends the program.
    action.sa_flags = SA_RESETHAND;
    ::sigaction(SIGINT, &action, nullptr);
}
