#include "testsupport/VX_TestPaths.h"

#include <cstdlib>

std::string VX_SourceRoot()
{
    if (const char* root = std::getenv("VX_SOURCE_ROOT"); root != nullptr && *root != '\0') {
        return root;
    }
    return VX_SOURCE_ROOT_DEFAULT;
}

std::string VX_CompiledFilePath(const std::string& sourceFileText)
{
    if (sourceFileText.empty() || sourceFileText.front() == '/')
        return sourceFileText;
    return std::string(VX_BUILD_ROOT_DEFAULT) + "/" + sourceFileText;
}
