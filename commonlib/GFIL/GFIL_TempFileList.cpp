#include "GFIL/GFIL_TempFileList.h"

#include "GFIL/GFIL_FileSystem.h"

#include <utility>

GFIL_TempFileList::GFIL_TempFileList(GFIL_TempFileList&& other) noexcept : m_specs(std::exchange(other.m_specs, {}))
{
}

GFIL_TempFileList& GFIL_TempFileList::operator=(GFIL_TempFileList&& other) noexcept
{
    if (this != &other)
        m_specs = std::exchange(other.m_specs, {});
    return *this;
}

void GFIL_TempFileList::Add(const GFIL_FileSpec& spec)
{
    if (spec && spec->HasPath())
        m_specs.push_back(spec);
}

void GFIL_TempFileList::Clear()
{
    std::vector<GFIL_FileSpec> specs = std::exchange(m_specs, {});
    for (GFIL_FileSpec& spec : specs)
        GFIL_DeleteIfExists(spec);
}
