#pragma once
// The Flawscout plug-in's built-in resources (strings 2600 to 2631, "Vaxo
// Tools" 20028 and the outline colour "PDCL" 1301) in the framework's text form.

const char* PFLC_ResourceText();
