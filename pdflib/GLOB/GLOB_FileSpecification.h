#pragma once
// Conversions between PDF file specifications and file-system paths.
//
// A file specification string separates components with '/'; a '/' preceded
// by '\' belongs to its component. Paths are POSIX paths: an absolute
// specification (/dir/file) is the absolute path /dir/file, a relative one
// (dir/file) the relative path dir/file. Empty components vanish.

#include <string>

#include "GLOB/GLOB_Object.h"

// The file specification string of a String or a Filespec dictionary ("DOS",
// else "F"); empty, after a WARNING in the log, when there is none.
std::string GLOB_GetFileSpecString(const GLOB_Object& fileSpec);
// The path of a file specification string.
std::string GLOB_FileSpecStringToPath(const std::string& text);
std::string GLOB_FileSpecStringToPath(const char* text);
// The path of a file specification object.
std::string GLOB_FileSpecToPath(const GLOB_Object& fileSpec);
// The file specification string of a path.
std::string GLOB_PathToFileSpecString(const std::string& path);
// The last component of a file specification string, escapes removed.
std::string GLOB_FileSpecStringFileName(const std::string& text);
