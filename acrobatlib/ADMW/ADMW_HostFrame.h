#pragma once
// Runs work under a host error frame of its own: a host error raised inside,
// whether it comes back as the host's raise or as the host-call layer's
// exception, ends the work and is not raised further. Work that throws
// anything else passes the exception on.

#include <functional>

// True when the work finished, false when a host error ended it.
bool ADMW_RunUnderHostFrame(const std::function<void()>& work);
