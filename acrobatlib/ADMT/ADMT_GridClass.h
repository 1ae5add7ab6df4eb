#pragma once
// The grid control's window classes, registered for the plug-in's module on
// first use and unregistered when the last user goes (the plug-in object
// calls each once). A failed registration is a FATAL log line.

void ADMT_RegisterGridClass();
void ADMT_UnregisterGridClass();
