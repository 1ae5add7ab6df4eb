#pragma once
// XUTL_OffscreenImage: an off-screen 32-bit image that a page view renders
// into and colours for the screen. Pixels are words 0x00RRGGBB, rows top-down,
// GetBytesPerRow bytes apart, reached only between LockBits and UnlockBits;
// the last unlock flushes. The helpers Fill and BlendColors stay inside the
// image whatever size they are given.

#include "host/HOST_DocTypes.h"
#include "win/WIN_Types.h"

#include <cstdint>

class GLOB_Object;

class XUTL_OffscreenImage
{
public:
    XUTL_OffscreenImage() = default;
    XUTL_OffscreenImage(const XUTL_OffscreenImage&) = delete;
    XUTL_OffscreenImage& operator=(const XUTL_OffscreenImage&) = delete;
    virtual ~XUTL_OffscreenImage() = default;

    // Copies (scale 1.0) or stretches the image onto the rectangle (left, top,
    // right, bottom) of the device context.
    virtual void BlitTo(HDC dc, int sourceX, int sourceY, const std::int16_t rect[4], double scale) = 0;
    virtual void Spare(HOST_Word a, HOST_Word b) = 0;
    virtual void DrawPage(HOST_PDPage page, const HOST_FixedMatrix* matrix, HOST_Word a, HOST_Word b,
                          HOST_Word c) = 0;
    virtual void DrawObject(const GLOB_Object& object, HOST_Word a, HOST_Word b, HOST_Word c, HOST_Word d) = 0;
    virtual int GetBytesPerRow() = 0;
    virtual void GetSize(int& width, int& height) = 0;
    virtual void GetScreenSize(int& width, int& height) = 0;
    virtual HBITMAP GetBitmap() = 0;
    virtual bool IsValid() = 0;
    virtual bool Create(int width, int height, int depth) = 0;
    virtual std::uint32_t* GetBits() = 0;
    virtual void FreeBitmap() = 0;
    virtual void Flush() = 0;

    int GetWidth();
    int GetHeight();
    std::uint32_t* LockBits();
    void UnlockBits();
    void Release();
    bool Resize(int width, int height, int depth);
    // In each of the first rows rows, the first width × (bytes per row /
    // width) bytes become value; clipped to the image.
    void Fill(int width, int rows, std::uint8_t value);
    // XUTL_BlendColors on every pixel of the width × height block at the top
    // left (clipped to the image), top byte cleared.
    void BlendColors(int width, int height);

    int GetLockCount() const { return m_LockCount; }

protected:
    std::int32_t m_LockCount = 0;
};

// Locks an image for a scope.
class XUTL_ImageLock
{
public:
    explicit XUTL_ImageLock(XUTL_OffscreenImage& image) : m_Image(image), m_Bits(image.LockBits()) {}
    ~XUTL_ImageLock() { m_Image.UnlockBits(); }
    XUTL_ImageLock(const XUTL_ImageLock&) = delete;
    XUTL_ImageLock& operator=(const XUTL_ImageLock&) = delete;
    std::uint32_t* Bits() const { return m_Bits; }

private:
    XUTL_OffscreenImage& m_Image;
    std::uint32_t* m_Bits;
};
