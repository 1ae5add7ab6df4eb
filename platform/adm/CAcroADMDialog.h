#pragma once
// CAcroADMDialog: the dialog object of a plug-in of the viewer host; dialogs
// of the suite derive from it.

#include "adm/BaseADMDialog.h"

class CAcroADMDialog : public BaseADMDialog
{
};
