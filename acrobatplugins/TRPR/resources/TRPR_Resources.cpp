#include "TRPR/resources/TRPR_Resources.h"

#include "TRPR/view/TRPR_ContextMenuStrings.h"
#include "TRPR/core/TRPR_CoreStrings.h"
#include "TRPR/core/TRPR_OperationStrings.h"
#include "TRPR/editor/TRPR_TrapEditorTexts.h"
#include "TRPR/resources/TRPR_TrapSetResources.h"
#include "TRPR/screening/TTSL_ScreeningResources.h"
#include "host/HOST_Product.h"

#include <cstring>
#include <string>

namespace
{
// The alerts of a full tool bar name the host the plug-in runs in.
std::string ToolBarAlertLines()
{
    const std::string host = HOST_kProductName;
    return "STRING 10000 \"There is not enough room in the " + host +
           " toolbar for the Vaxo PDF Trapper buttons. You must start the trapper using the Tools menu.\"\n"
           "STRING 10001 \"There is not enough room in the " +
           host +
           " toolbar for the Ostravel Ruzuzazezod Viewer button. You must start the Ruzuzazezod Viwier using the "
           "Tools menu.\"\n"
           "STRING 12000 \"There is not enough room in the " +
           host + " toolbar for the Ostravel Tessela button. You must start Tessela using the Tools menu.\"\n";
}

const char* OwnResources()
{
    return "VXRES 1\n"
           // Start-up and tool-bar messages.
           "STRING 1001 \"The Vaxo PDF Trapper needs a viewer that can change documents.\"\n"
           "STRING 10052 \"Failed to load trapper plug-in preferences: %s\"\n"
           "STRING 10056 \"Using plugin default trapping parameters\"\n"
           "STRING 10058 \"This page needs to be color converted to match the final output color space prior to "
           "trapping, separating or using Tessela.\"\n"
           "STRING 10060 \"The Smooth Line Art option of the Vaxo Host Display preferences is not supported by the "
           "Trapwright and will be turned off.\\nDo you want to continue?\"\n"
           "STRING 14027 \"The requested operation failed with an internal error.  Some display options may be "
           "reset.\"\n"
           "STRING 19000 \"An unrecoverable error has occurred.  Details: %s\"\n"
           // Tool tips, tool menu titles and menu items.
           "STRING 10015 \"Vaxo Advanced PDF Trap Editor\"\n"
           "STRING 10016 \"Vaxo PDF Trap Editor\"\n"
           "STRING 10017 \"Vaxo PDF Trap Viewer\"\n"
           "STRING 10018 \"Ostravel Separation Viewer\"\n"
           "STRING 10019 \"Vaxo PDF Trapper...\"\n"
           "STRING 10020 \"Vaxo PDF Trapper\"\n"
           "STRING 10021 \"Vaxo PDF Trap Viewer\"\n"
           "STRING 10022 \"Vaxo PDF Trap Editor\"\n"
           "STRING 10023 \"Vaxo Advanced PDF Trap Editor\"\n"
           "STRING 10024 \"Ostravel Separation Viewer\"\n"
           "STRING 10025 \"Vaxo PDF Trapper\"\n"
           "STRING 10026 \"Trapper Help...\"\n"
           "STRING 10027 \"Ostravel Separation Viewer...\"\n"
           "STRING 10028 \"Trapper Quick Start...\"\n"
           "STRING 10029 \"Vaxo PDF Trapper...\"\n"
           "STRING 10030 \"Ostravel Separation Viewer...\"\n"
           "STRING 10031 \"-\"\n"
           "STRING 10032 \"Vaxo PDF Trapper\"\n"
           "STRING 10033 \"Ostravel Separation Viewer\"\n"
           "STRING 12005 \"Ostravel Tessela\"\n"
           "STRING 12008 \"Ostravel Tessela\"\n"
           "STRING 12009 \"Ostravel Tessela...\"\n"
           "STRING 12010 \"Ostravel Tessela...\"\n"
           "STRING 12011 \"Ostravel Tessela...\"\n"
           "STRING 12012 \"Ostravel Tessela\"\n"
           // Screening mode messages.
           "STRING 12031 \"An error occured while parsing the Screen Information File %s\\nThis file might be "
           "corrupted.\"\n"
           "STRING 12032 \"Some invalid screens or calibration curves have been detected in the screen instance "
           "file %s\\nEnsure that this file is not corrupted or out of date, by running Tessela Composer on the "
           "server.\"\n"
           "STRING 12036 \"%s has changed since Vaxo Host has been launched. The file is being reloaded\"\n"
           // Progress titles and stop buttons of the operations.
           "STRING 14011 \"Applying Properties\"\nSTRING 14012 \"Cancel\"\n"
           "STRING 14013 \"Preparing Display Page\"\nSTRING 14014 \"Stop\"\n"
           "STRING 14015 \"Analyzing Page\"\nSTRING 14016 \"Cancel\"\n"
           "STRING 14017 \"Preparing Selection Page\"\nSTRING 14018 \"Stop\"\n"
           "STRING 14019 \"Separating Page\"\nSTRING 14020 \"Stop\"\n"
           "STRING 10036 \"Deleting Traps\"\nSTRING 10037 \"Cancel\"\n"
           "STRING 10038 \"Deleting All Traps\"\nSTRING 10039 \"Cancel\"\n"
           "STRING 10040 \"Editing Trap Shape\"\nSTRING 10041 \"Cancel\"\n"
           "STRING 10042 \"Applying Keep Away\"\nSTRING 10043 \"Cancel\"\n"
           "STRING 14021 \"Reverting Page\"\nSTRING 14022 \"Cancel\"\n"
           "STRING 10046 \"Trapping Selection\"\nSTRING 10047 \"Cancel\"\n"
           "STRING 10048 \"Trapping Page\"\nSTRING 10049 \"Cancel\"\n"
           "STRING 14023 \"Selecting\"\nSTRING 14024 \"Cancel\"\n"
           "STRING 10050 \"Selecting\"\nSTRING 10051 \"Cancel\"\n"
           "STRING 12014 \"Applying Screen\"\nSTRING 12015 \"Cancel\"\n"
           "STRING 12016 \"Applying Default Screen\"\nSTRING 12017 \"Cancel\"\n"
           "STRING 12018 \"Deleting Selected Screens\"\nSTRING 12019 \"Cancel\"\n"
           "STRING 12020 \"Deleting All Screens\"\nSTRING 12021 \"Cancel\"\n"
           "STRING 12022 \"Applying Tessela changes to page\"\nSTRING 12023 \"Cancel\"\n"
           "STRING 14025 \"Debugging\"\nSTRING 14026 \"Cancel\"\n"
           "STRING 12024 \"Scanning page for Screens\"\nSTRING 12025 \"Cancel\"\n"
           // Pictures: the tool buttons and the about boxes.
           "BITMAP 1010\nBITMAP 1012\nBITMAP 1014\nBITMAP 1016\nBITMAP 3300\n"
           "BITMAP 20016\nBITMAP 20017\n"
           // The table widget's check box, off and on (the inks table's treat-as-black cells).
           "BITMAP 20000\nBITMAP 20001\n"
           // The cursor over the view tools' rectangle.
           "CURSOR 1206\n"
           // The outline of the view tools' rectangle: DeviceRGB green.
           "DATA PDCL 1034 01 00 00 00 ff 00 00 00\n";
}
}  // namespace

const char* TRPR_GetResourceText()
{
    // The core strings follow, without their header line, then the strings of
    // the trap set dialogs, the colour tables and the properties editor.
    static const std::string text = [] {
        const char* core = TRPR_CoreStringsText();
        const char* body = std::strchr(core, '\n');
        return std::string(OwnResources()) + ToolBarAlertLines() + (body ? body + 1 : "") + TRPR_TrapSetStringLines() +
               TRPR_ColorTablesStringLines() + TRPR_PropertiesStringLines() + TTSL_ScreeningStringLines() +
               TRPR_TrapEditorStringLines() + TRPR_OperationStringLines() + TRPR_ContextMenuStringLines();
    }();
    return text.c_str();
}
