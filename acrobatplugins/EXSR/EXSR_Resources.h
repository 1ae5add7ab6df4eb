#pragma once
// The built-in resources of Platemend as resource-bundle text: its strings,
// its picture and the palette "Separation Repair Tool".

const char* EXSR_ResourceText();
