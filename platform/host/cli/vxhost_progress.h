#pragma once
// A run's progress on the command line: each progress group and its whole
// per cent as "<name>: <n>%" on standard error, each value once, and Ctrl-C
// (SIGINT) as the operator's Cancel (or Stop) at the running dialog's next
// event pump. A second Ctrl-C ends the program as usual.
class HOST_ScriptedOperator;

void VXHOST_ShowProgress(HOST_ScriptedOperator& person);
