#include "PRND/PRND_Image.h"

#include "GLIB/GLIB_New.h"
#include "PRND/iPRND_WinImage.h"

PRND_Image::PRND_Image() : m_Core(GLIB_NEW iPRND_WinImage) {}

PRND_Image::PRND_Image(const PRND_Image& other) : m_Core(other.m_Core), m_BitsLocked(other.m_BitsLocked) {}

PRND_Image::PRND_Image(const PRND_Image& other, bool) : m_Core(other.m_Core) {}

PRND_Image::~PRND_Image()
{
    if (m_BitsLocked)
        UnlockBits();
}

std::uint8_t* PRND_Image::LockBits()
{
    m_BitsLocked = true;
    return GetBits();
}

void PRND_Image::UnlockBits()
{
    ReleaseBits();
    m_BitsLocked = false;
}
