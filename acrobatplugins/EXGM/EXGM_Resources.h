#pragma once
// The built-in resources of Boxsmith as resource-bundle text (strings, box
// colours, pictures, cursors and the two palettes); a locale library next to
// the plug-in replaces the texts.

const char* EXGM_ResourceText();
