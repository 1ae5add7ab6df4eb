#pragma once
// PRND_Image: an off-screen 32-bit image (top-down rows of 4-byte pixels)
// that can be resized, cleared to white and handed to window-system drawing
// as a bitmap. Copies share the image body; the last handle frees it. The
// bitmap is made at the first Resize and kept while later resizes fit in it.

#include <cstdint>

#include "PRND/iPRND_ImageCore.h"
#include "TMPL/TMPL_ReferenceCountPointer.h"

class PRND_Image {
public:
    // A new image without a bitmap.
    PRND_Image();
    // Shares the body and the bits lock.
    PRND_Image(const PRND_Image& other);
    // Shares the body; the copy holds no bits lock.
    PRND_Image(const PRND_Image& other, bool /*unlocked*/);
    PRND_Image& operator=(const PRND_Image& other) = default;
    // Unlocks the bits when this handle locked them.
    ~PRND_Image();

    // PRND_Exception 1603001 when a needed bitmap cannot be made.
    void Resize(std::uint32_t width, std::uint32_t height, bool force = false) { m_Core->Resize(width, height, force); }
    void ClearToWhite() { m_Core->ClearToWhite(); }
    HBITMAP GetBitmap() const { return m_Core->GetBitmap(); }
    std::uint8_t* GetBits() { return m_Core->GetBits(); }
    void ReleaseBits() { m_Core->ReleaseBits(); }
    std::uint32_t GetAllocWidth() const { return m_Core->GetAllocWidth(); }
    std::uint32_t GetAllocHeight() const { return m_Core->GetAllocHeight(); }
    std::uint32_t GetByteSize() const { return m_Core->GetByteSize(); }
    std::uint32_t GetRowBytes() const { return m_Core->GetRowBytes(); }
    std::uint32_t GetWidth() const { return m_Core->GetWidth(); }
    std::uint32_t GetHeight() const { return m_Core->GetHeight(); }
    std::int32_t GetBitsPerPixel() const { return m_Core->GetBitsPerPixel(); }

    std::uint8_t* LockBits();
    void UnlockBits();
    bool AreBitsLocked() const { return m_BitsLocked; }
    // The number of handles sharing the body.
    std::uint32_t GetUseCount() const { return m_Core.GetCount(); }

private:
    TMPL_ReferenceCountPointer<iPRND_ImageCore> m_Core;
    bool m_BitsLocked = false;
};
