#pragma once
// The texts of the plug-in's page operations: the questions before a page is
// trapped again, the notes and errors after a run, and the screen scan's
// failures, as "STRING" lines of the plug-in's string table.

const char* TRPR_OperationStringLines();
