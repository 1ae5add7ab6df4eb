#pragma once

#include <cstddef>
#include <iosfwd>
#include <new>

// Thrown when memory runs out; records the request that failed. The file is
// stored as given (callers pass static file-name literals).
class GLIB_BadAllocException : public std::bad_alloc
{
public:
    GLIB_BadAllocException(std::size_t size, const char* file, int line) noexcept
        : m_Size(size), m_File(file), m_Line(line)
    {
    }
    GLIB_BadAllocException(const GLIB_BadAllocException&) noexcept = default;
    GLIB_BadAllocException& operator=(const GLIB_BadAllocException&) noexcept = default;
    ~GLIB_BadAllocException() override;

    const char* what() const noexcept override;

    std::size_t GetSize() const { return m_Size; }
    const char* GetFile() const { return m_File; }
    int GetLine() const { return m_Line; }

    // "size : N file : F line : L \n"
    void Describe(std::ostream& out) const;
    // The same, with at most 255 characters of the file name.
    void DescribeWide(std::wostream& out) const;

private:
    std::size_t m_Size;
    const char* m_File;
    int m_Line;
};

std::ostream& GLIB_WriteBadAlloc(std::ostream& out, const GLIB_BadAllocException& exception);
std::wostream& GLIB_WriteBadAllocWide(std::wostream& out, const GLIB_BadAllocException& exception);
