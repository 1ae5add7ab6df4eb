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

// The file that a source-file text recorded by the compiler (__FILE__) names.
// The build may compile with paths relative to the build tree's root, where the
// compiler runs (ccache shares results between checkouts that way), while a test
// runs in its own folder: such a text is resolved against that root.
std::string VX_CompiledFilePath(const std::string& sourceFileText);
