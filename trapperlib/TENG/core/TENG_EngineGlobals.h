#pragma once
// TENG_EngineGlobals: the trap engine's process-wide state, created on first
// use: the one current engine context and the cancel callback of the engine
// call in progress. Plain fields without locking: the engine runs on one
// thread, one display list and one long call at a time.
//
// ResetForTests destroys a context left current by a failed test and clears
// the callback, the epsilon and the engine clock.

class GNRC_CancelCallback;
class TENG_EngineContext;

struct TENG_EngineGlobals {
    TENG_EngineContext* currentContext = nullptr;
    GNRC_CancelCallback* cancelCallback = nullptr;
    // The numeric epsilon of the last page set-up, read by the path geometry.
    double epsilon = 0.0;

    static TENG_EngineGlobals& Instance();
    static void ResetForTests();
};
