#include "vxhost_dialogpng.h"

#include "host/HOST_ScriptedOperator.h"

std::optional<VXHOST_DialogPicture> VXHOST_ParseDialogPicture(const std::string& text)
{
    // Dialog names hold ':' but no '='; a file name may hold either.
    const std::size_t split = text.find('=');
    if (split == std::string::npos || split == 0 || split + 1 == text.size())
        return std::nullopt;
    return VXHOST_DialogPicture{text.substr(0, split), text.substr(split + 1)};
}

const char* VXHOST_DialogPictureHelp()
{
    return "  --dialog-png DIALOG=FILE.png\n"
           "                       after the commands, write what the open floating\n"
           "                       dialog DIALOG shows (such as VAXO:TrapEditor), its\n"
           "                       items at their places, as a PNG picture (repeatable);\n"
           "                       a modal dialog of that name is written as it shows\n"
           "                       when its answer's item is pressed\n";
}

void VXHOST_PrepareDialogPictures(HOST_ScriptedOperator& person, const std::vector<VXHOST_DialogPicture>& pictures)
{
    std::vector<std::pair<std::string, std::string>> wanted;
    for (const VXHOST_DialogPicture& picture : pictures)
        wanted.emplace_back(picture.dialog, picture.path);
    person.SetModalPictures(std::move(wanted));
}

bool VXHOST_WriteDialogPictures(const HOST_ScriptedOperator& person, const std::vector<VXHOST_DialogPicture>& pictures,
                                std::string* what, std::string* reason)
{
    for (const VXHOST_DialogPicture& picture : pictures)
    {
        std::string failure;
        if (!person.ModalPicture(picture.dialog, &failure))
            failure = person.WritePicture(picture.dialog, picture.path);
        if (failure.empty())
            continue;
        const std::size_t split = failure.find(": ");
        *what = failure.substr(0, split);
        *reason = split == std::string::npos ? failure : failure.substr(split + 2);
        return false;
    }
    return true;
}
