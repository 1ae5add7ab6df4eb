#pragma once
// XUTL_WinOffscreenImage: the off-screen image as a top-down 32-bit DIB
// section of the window system, drawn by the host (page drawing) and copied
// or stretched to any device context.

#include "XUTL/XUTL_OffscreenImage.h"

class XUTL_WinOffscreenImage : public XUTL_OffscreenImage
{
public:
    XUTL_WinOffscreenImage() = default;
    ~XUTL_WinOffscreenImage() override;

    // A scale that is not above 0, or not finite, draws nothing.
    void BlitTo(HDC dc, int sourceX, int sourceY, const std::int16_t rect[4], double scale) override;
    void Spare(HOST_Word, HOST_Word) override {}
    void DrawPage(HOST_PDPage page, const HOST_FixedMatrix* matrix, HOST_Word a, HOST_Word b, HOST_Word c) override;
    void DrawObject(const GLOB_Object& object, HOST_Word a, HOST_Word b, HOST_Word c, HOST_Word d) override;
    int GetBytesPerRow() override;
    void GetSize(int& width, int& height) override;
    void GetScreenSize(int& width, int& height) override;
    HBITMAP GetBitmap() override { return m_Bitmap; }
    bool IsValid() override { return m_Bitmap != nullptr; }
    // Every byte becomes 255. Throws std::bad_alloc when the bitmap cannot be made.
    bool Create(int width, int height, int depth) override;
    std::uint32_t* GetBits() override { return m_Bits; }
    void FreeBitmap() override;
    void Flush() override {}

private:
    HBITMAP m_Bitmap = nullptr;
    std::uint32_t* m_Bits = nullptr;
};
