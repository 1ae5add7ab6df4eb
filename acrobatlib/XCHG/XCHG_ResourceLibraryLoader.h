#pragma once
// The framework's resource-library loader: two library slots and a selector
// that says which one the next load fills. A plug-in keeps a second library
// of resources (a translated or an extended set) beside its own, loaded from
// a path the host names. Libraries are resource bundles, read as data and
// never run (platform/win), like the locale library (XCHG_LocaleLibrary).

#include "win/WIN_Types.h"

#include <string>

class XCHG_ResourceLibraryLoader
{
public:
    XCHG_ResourceLibraryLoader() = default;
    XCHG_ResourceLibraryLoader(const XCHG_ResourceLibraryLoader&) = delete;
    XCHG_ResourceLibraryLoader& operator=(const XCHG_ResourceLibraryLoader&) = delete;
    // Frees the libraries of both slots.
    ~XCHG_ResourceLibraryLoader();

    // False: the first slot; true: the second.
    void SelectSecondSlot(bool second) { m_UseSecond = second; }
    bool UsesSecondSlot() const { return m_UseSecond; }
    HMODULE GetLibrary(int slot) const { return m_Libraries[slot == 0 ? 0 : 1]; }
    // Puts the library into the selected slot, freeing one held there.
    void Store(HMODULE library);

private:
    HMODULE m_Libraries[2] = {nullptr, nullptr};
    bool m_UseSecond = false;
};

// Loads the library that the host path names into the loader's selected slot.
// The host path names the file as the operating system does (on this platform
// there are no drive letters to translate). Only an existing file is loaded:
// a missing path or a folder loads nothing; other errors go to the caller.
// True when either slot holds a library afterwards, also one loaded earlier;
// false, whatever is loaded, for a path the file system refuses
// (GFIL_Exception 1158001).
bool XCHG_LoadResourceLibrary(XCHG_ResourceLibraryLoader& loader, const std::string& hostPath);
