#ifndef GNRC_WINBASICIO_H
#define GNRC_WINBASICIO_H

// Spill-file paths of the memory cache. A folder of null means the system's
// temporary folder ($TMPDIR, else /tmp); an empty folder means the current
// folder (the name alone).

#include <string>

// The temporary folder; false when it cannot be had.
bool GNRC_GetTempFolder(std::string& folder);
// folder + '/' + name; false when the temporary folder cannot be had.
bool GNRC_MakeSpillPath(const char* folder, const char* name, std::string& path);
// True when the file can be opened for reading.
bool GNRC_SpillFileExists(const char* folder, const char* name);
// Deletes the file; true when it was deleted.
bool GNRC_DeleteSpillFile(const char* folder, const char* name);
// Creates the file empty with exclusive creation (owner read and write only).
// Returns 0 when this call made it, else the error number (EEXIST when a file
// of that name is already there, which is left untouched).
int GNRC_CreateSpillFile(const char* folder, const char* name);

#endif
