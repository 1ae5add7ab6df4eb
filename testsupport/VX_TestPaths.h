#pragma once
// Where a test finds the files of the source tree (fixtures, samples).
//
// The location is compiled into this one file only, never into the test programs'
// own translation units, so that their compiled objects do not depend on where the
// tree was checked out (ccache then shares them between checkouts). The variable
// VX_SOURCE_ROOT, when set, overrides it.
#include <string>

// The root folder of the source tree, without a trailing '/'.
std::string VX_SourceRoot();
