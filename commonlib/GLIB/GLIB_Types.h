#pragma once

#include <list>
#include <string>
#include <vector>

// Growable arrays and lists of strings used across the foundation interfaces.
using GLIB_StringArray = std::vector<std::string>;
using GLIB_WStringArray = std::vector<std::wstring>;
using GLIB_StringList = std::list<std::string>;
using GLIB_WStringList = std::list<std::wstring>;
