// The preferences command of the plug-in object: the user dictionary of the
// chosen store runs through the preferences dialog on a copy, and only an OK
// brings the result back into the store and into the running plug-in.

#include "ADMW/ADMW_Utils.h"
#include "TRPR/TRPR_ModalTrapSetDialog.h"
#include "TRPR/TRPR_Plugin.h"
#include "TRPR/TRPR_Preferences.h"
#include "TRPR/TRPR_PrefsDialog.h"
#include "TRPR/TRPR_WarningDialog.h"


void TRPR_Plugin::RunPreferences(bool trapper)
{
    XCHG_PluginPreferences& store = trapper ? m_TrapperPrefs : m_TesselaPrefs;

    // The store's dictionary carries the warnings switched off in this session.
    GLOB_Object user = TRPR_GetUserPrefDict(store);
    user.PutCopied(TRPR_kDisabledWarningsKey, TRPR_CopyPrefDict(TRPR_GetWarningPrefs()));
    TRPR_PutUserPrefDict(store, user);

    // The screening preferences have no dialog of their own in this plug-in:
    // nothing is edited, as after Cancel.
    if (!trapper)
        return;

    // Browse opens the trap set dialogs' own file dialog, over the trap-set folder.
    TRPR_PrefsDialog::SetTrapSetFileChooser(&TRPR_ModalTrapSetDialog::ChooseTrapSetPathToOpen);
    const GLOB_Object given = TRPR_CopyPrefDict(TRPR_GetUserPrefDict(store));
    TRPR_PrefsDialog dialog;
    if (!dialog.Run(given))
        return;
    const GLOB_Object result = dialog.GetResult();
    TRPR_PutUserPrefDict(store, result);

    ADMW_SetUnits(TRPR_GetUnitsPref(result));

    // An absent "DisabledWarnings" switches every warning back on.
    TRPR_SetWarningPrefs(result.KnownPath(TRPR_kDisabledWarningsKey)
                             ? TRPR_CopyPrefDict(result.GetPath(TRPR_kDisabledWarningsKey))
                             : TRPR_MakeEmptyPrefDict());
    store.Save();
}
