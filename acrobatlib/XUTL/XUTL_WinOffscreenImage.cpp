#include "XUTL/XUTL_WinOffscreenImage.h"

#include "COSF/COSF_PDFL_Impl.h"
#include "PDFL/PDFL_PDCalls5.h"
#include "XCHG/XCHG_Plugin.h"
#include "win/WIN_Api.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

XUTL_WinOffscreenImage::~XUTL_WinOffscreenImage() { Release(); }

bool XUTL_WinOffscreenImage::Create(int width, int height, int)
{
    BITMAPINFO info;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_PAL_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits)
        throw std::bad_alloc();
    m_Bitmap = bitmap;
    m_Bits = static_cast<std::uint32_t*>(bits);
    std::memset(m_Bits, 255, static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    return true;
}

void XUTL_WinOffscreenImage::FreeBitmap()
{
    if (m_Bitmap)
        DeleteObject(m_Bitmap);
    m_Bitmap = nullptr;
    m_Bits = nullptr;
}

int XUTL_WinOffscreenImage::GetBytesPerRow()
{
    BITMAP info;
    return m_Bitmap && GetObjectA(m_Bitmap, sizeof info, &info) ? info.bmWidthBytes : 0;
}

void XUTL_WinOffscreenImage::GetSize(int& width, int& height)
{
    BITMAP info;
    if (!m_Bitmap || !GetObjectA(m_Bitmap, sizeof info, &info))
    {
        width = height = 0;
        return;
    }
    width = info.bmWidth;
    height = std::abs(info.bmHeight);
}

void XUTL_WinOffscreenImage::GetScreenSize(int& width, int& height)
{
    width = GetSystemMetrics(SM_CXSCREEN);
    height = GetSystemMetrics(SM_CYSCREEN);
}

void XUTL_WinOffscreenImage::BlitTo(HDC dc, int sourceX, int sourceY, const std::int16_t rect[4], double scale)
{
    if (!m_Bitmap || !rect || !(scale > 0.0) || !std::isfinite(scale))
        return;
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(memory, m_Bitmap);
    int width = rect[2] - rect[0];
    int height = rect[3] - rect[1];
    if (scale == 1.0)
        BitBlt(dc, rect[0], rect[1], width, height, memory, sourceX, sourceY, SRCCOPY);
    else
    {
        int sourceWidth = static_cast<int>(width / scale);
        int sourceHeight = static_cast<int>(height / scale);
        StretchBlt(dc, rect[0], rect[1], width, height, memory, sourceX, sourceY + height - sourceHeight, sourceWidth,
                   sourceHeight, SRCCOPY);
    }
    if (previous)
        SelectObject(memory, previous);
    DeleteDC(memory);
}

void XUTL_WinOffscreenImage::DrawPage(HOST_PDPage page, const HOST_FixedMatrix* matrix, HOST_Word a, HOST_Word b,
                                      HOST_Word c)
{
    Fill(GetWidth(), GetHeight(), 255);
    HDC memory = CreateCompatibleDC(nullptr);
    SelectObject(memory, m_Bitmap);
    try
    {
        PDFL_PDCall371(page, 0, memory, 0, matrix, XCHG_IsHostVersionAbove5() ? 256 : 0,
                       reinterpret_cast<const HOST_FixedRect*>(a), reinterpret_cast<HOST_CancelProc>(b),
                       reinterpret_cast<void*>(c));
    }
    catch (...)
    {
        DeleteDC(memory);
        throw;
    }
    DeleteDC(memory);
}

void XUTL_WinOffscreenImage::DrawObject(const GLOB_Object& object, HOST_Word a, HOST_Word b, HOST_Word c, HOST_Word d)
{
    HDC memory = CreateCompatibleDC(nullptr);
    SelectObject(memory, m_Bitmap);
    try
    {
        PDFL_PDCall264(COSF_GetCosObj(object), 0, memory, 0, reinterpret_cast<const HOST_FixedMatrix*>(a),
                       reinterpret_cast<const HOST_FixedRect*>(b), reinterpret_cast<HOST_CancelProc>(c),
                       reinterpret_cast<void*>(d));
    }
    catch (...)
    {
        DeleteDC(memory);
        throw;
    }
    DeleteDC(memory);
}
