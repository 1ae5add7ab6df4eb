#ifndef GFIL_EXCEPTION_H
#define GFIL_EXCEPTION_H

#include "GLIB/GLIB_Exception.h"

// Failures of the file module.
struct Tag_GFIL_Exception {};
using GFIL_Exception = GLIB_DerivedException<Tag_GFIL_Exception>;

// Error codes of the file module.
constexpr int GFIL_ERR_BAD_PATH = 1158001;        // bad path, name or temporary folder
constexpr int GFIL_ERR_NOT_FOUND = 1158002;       // file not found
constexpr int GFIL_ERR_BUSY = 1158003;            // file busy or locked
constexpr int GFIL_ERR_DISK_FULL = 1158004;       // disk full
constexpr int GFIL_ERR_EXISTS = 1158005;          // file exists
constexpr int GFIL_ERR_FOLDER_NOT_MADE = 1158006; // folder not created
constexpr int GFIL_ERR_OTHER = 1158007;           // any other file error

#endif
