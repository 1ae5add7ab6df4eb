#pragma once
// What the simple and the advanced trap set dialogs share beside their base:
// where the parameters shown came from (the status line of both dialogs, which
// travels with the parameters when the operator switches dialogs) and the
// panels of the advanced dialog, with their display texts from the plug-in's
// string table.

#include <cstdint>
#include <string>

enum TRPR_TrapSetStatus : std::int32_t
{
    TRPR_kTrapSetDefault = 0,      // the plug-in's default parameters
    TRPR_kTrapSetProcessPlan = 1,  // the page's process plan set "JTPPARAMS"
    TRPR_kTrapSetFromPDF = 2,      // the page's "TRAPPARAMS", not the defaults
    TRPR_kTrapSetNamed = 3,        // loaded from or saved to a trap-set file
    TRPR_kTrapSetModified = 4      // changed and not saved
};

// In the order of the advanced dialog's panel list; counted upwards to walk them.
enum TRPR_AdvTrapSetPanel : std::int32_t
{
    TRPR_kPanelGeneral = 0,
    TRPR_kPanelGeometry = 1,
    TRPR_kPanelBlack = 2,
    TRPR_kPanelSmallText = 3,
    TRPR_kPanelImages = 4,
    TRPR_kPanelInks = 5,
    TRPR_kPanelThinLines = 6,
    TRPR_kPanelCount = 7
};

// The status text; a non-empty name fills the "%s" of the named status.
// Another status gives an empty text and an ERROR line.
std::string TRPR_TrapSetStatusText(std::int32_t status, const std::string& name);
// The panel's name; another value gives an empty text and an ERROR line.
std::string TRPR_AdvTrapSetPanelText(std::int32_t panel);
