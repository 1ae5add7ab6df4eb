#pragma once
// Where vxhost finds a plug-in named on its command line (`--plugin`), and
// what `--show` prints of one of the plug-ins' tool buttons.
#include <string>

class HOST_ToolBarSet;

// The library to load for `--plugin argument`: a path (one with a '/', or a
// file in the current folder) as given; a bare name, the library
// `argument.api` (or `argument` when it ends in ".api") in the plug-in
// folder of the installed viewer: `pluginDir` relative to the folder above
// the one vxhost runs from (`bin/`). False with the reason when a bare name
// is found in neither place.
bool VXHOST_FindPlugin(const std::string& argument, const std::string& pluginDir, std::string* file,
                       std::string* reason);

// `--show BUTTON` of a tool button: one line `BUTTON button[ on| off][
// disabled]: TIP`, on or off when the button is a switch (it has a marked
// procedure: the state the tool bar shows pressed or not), its tool tip after.
std::string VXHOST_ToolButtonLine(HOST_ToolBarSet& bars, const std::string& name);
