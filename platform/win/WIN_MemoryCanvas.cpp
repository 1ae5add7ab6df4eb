#include "win/WIN_MemoryCanvas.h"

#include "win/WIN_Api.h"

#include <algorithm>
#include <cstddef>

WIN_MemoryCanvas::WIN_MemoryCanvas(int width, int height, std::uint32_t colour) : m_Width(width), m_Height(height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* memory = nullptr;
    m_Bitmap = CreateDIBSection(nullptr, &info, 0, &memory, nullptr, 0);
    m_Bits = static_cast<std::uint32_t*>(memory);
    if (m_Bits)
        std::fill(m_Bits, m_Bits + std::size_t(width) * std::size_t(height), colour);
    m_Context = CreateCompatibleDC(nullptr);
    SelectObject(m_Context, m_Bitmap);
}

WIN_MemoryCanvas::~WIN_MemoryCanvas()
{
    DeleteDC(m_Context);
    DeleteObject(m_Bitmap);
}
