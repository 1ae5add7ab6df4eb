#include "GFIL/GFIL_FileSpec.h"

#include "GFIL/GFIL_FileSystem.h"

#include <utility>

GFIL_FileSpec::GFIL_FileSpec(GFIL_FileSystem* file) noexcept : m_file(file)
{
    if (m_file)
        m_file->AddReference();
}

GFIL_FileSpec::GFIL_FileSpec(const GFIL_FileSpec& other) noexcept : m_file(other.m_file)
{
    if (m_file)
        m_file->AddReference();
}

GFIL_FileSpec::GFIL_FileSpec(GFIL_FileSpec&& other) noexcept : m_file(std::exchange(other.m_file, nullptr))
{
}

GFIL_FileSpec& GFIL_FileSpec::operator=(const GFIL_FileSpec& other) noexcept
{
    if (m_file != other.m_file) {
        GFIL_FileSystem* old = m_file;
        m_file = other.m_file;
        if (m_file)
            m_file->AddReference();
        if (old)
            old->RemoveReference();
    }
    return *this;
}

GFIL_FileSpec& GFIL_FileSpec::operator=(GFIL_FileSpec&& other) noexcept
{
    if (this != &other) {
        GFIL_FileSystem* old = m_file;
        m_file = std::exchange(other.m_file, nullptr);
        if (old)
            old->RemoveReference();
    }
    return *this;
}

GFIL_FileSpec::~GFIL_FileSpec()
{
    Release();
}

void GFIL_FileSpec::Release() noexcept
{
    if (GFIL_FileSystem* old = std::exchange(m_file, nullptr))
        old->RemoveReference();
}
