// The viewer framework's test host (a running stand-in host with the kit
// started in process), shared with the framework's own tests.
#include "XCHG/tests/XCHG_TestHost.cpp"
