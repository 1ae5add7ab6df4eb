#ifndef GFIL_UTILSWIN32_H
#define GFIL_UTILSWIN32_H

// Temporary files and folders, folder creation, file URLs and the lookup of
// a job folder's assignment file.

#include "GFIL/GFIL_FileSpec.h"
#include "GFIL/GFIL_FileStream.h"

#include <cstdint>
#include <string>

// The folder for temporary files: $TMPDIR, else /tmp.
std::wstring GFIL_GetTempFolderPath();

// A new, empty file with a unique name starting "GFI", made by exclusive
// creation (never an existing file) in the temporary folder or in the given
// folder, which is created when it does not exist yet.
GFIL_FileSpec GFIL_GetTempFileSpec();
GFIL_FileSpec GFIL_GetTempFileSpecIn(const GFIL_FileSpec& folder);

// A new temporary file, opened with mode plus replace and temporary: it goes
// when the last stream on it goes. The stream is at position 0.
GFIL_FileStream GFIL_OpenTempFile(std::uint32_t mode);
GFIL_FileStream GFIL_OpenTempFileIn(const GFIL_FileSpec& folder, std::uint32_t mode);

// Creates the folder; GFIL_Exception 1158006 on failure.
void GFIL_CreateDirectory(const GFIL_FileSpec& spec);

// "file://" URL of a spec. Mode 1 takes the names as they are; any other mode
// writes every byte of a name (UTF-8) outside the unreserved set as %XX.
std::string GFIL_FileSpecToURL(const GFIL_FileSpec& spec, int mode);

// For a folder whose name ends in extension (Job1.job with ".job"), finds the
// entry named ".Job1.assg" in it; stores it in out when out is given.
bool GFIL_FindAssignmentFile(const GFIL_FileSpec& folder, const std::wstring& extension, GFIL_FileSpec* out);
bool GFIL_FindPAssignmentFile(const GFIL_FileSpec& folder, GFIL_FileSpec* out);
bool GFIL_FindJobAssignmentFile(const GFIL_FileSpec& folder, GFIL_FileSpec* out);

#endif
