#pragma once
// vxhost's pictures of the plug-ins' dialogs (--dialog-png NAME=FILE.png):
// a floating dialog's written after the commands, a modal one's as the
// operator answers it, through the operator's table, by the library that
// shows the dialog. Kept apart from the rest of the front
// end so that each group of options stays in its own file.

#include <optional>
#include <string>
#include <vector>

class HOST_ScriptedOperator;

struct VXHOST_DialogPicture
{
    std::string dialog;  // such as VAXO:TrapEditor
    std::string path;
};

// NAME=FILE: the dialog's name ends at the last '='; std::nullopt when
// either part is empty.
std::optional<VXHOST_DialogPicture> VXHOST_ParseDialogPicture(const std::string& text);
// The help lines of --dialog-png.
const char* VXHOST_DialogPictureHelp();
// A modal dialog among the pictures is written as the operator answers it.
void VXHOST_PrepareDialogPictures(HOST_ScriptedOperator& person, const std::vector<VXHOST_DialogPicture>& pictures);
// Writes each picture in order (a modal dialog's was written as it was
// answered); false at the first that cannot be written,
// with the file (or the dialog) it concerns and the reason.
bool VXHOST_WriteDialogPictures(const HOST_ScriptedOperator& person, const std::vector<VXHOST_DialogPicture>& pictures,
                                std::string* what, std::string* reason);
