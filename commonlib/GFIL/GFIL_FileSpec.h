#ifndef GFIL_FILESPEC_H
#define GFIL_FILESPEC_H

#include <iosfwd>
#include <string>

class GFIL_FileSystem;

// Counted handle naming one file or folder. Copies share one file object;
// the object goes when the last handle holding it goes. A null spec holds
// nothing.
class GFIL_FileSpec {
public:
    GFIL_FileSpec() noexcept = default;
    // New file objects for a path; path errors (GFIL_Exception 1158001) pass
    // to the caller. Narrow paths are UTF-8.
    explicit GFIL_FileSpec(const char* path);
    explicit GFIL_FileSpec(const std::string& path);
    explicit GFIL_FileSpec(const wchar_t* path);
    explicit GFIL_FileSpec(const std::wstring& path);
    // Shares an existing file object (counts a reference); null gives a null spec.
    explicit GFIL_FileSpec(GFIL_FileSystem* file) noexcept;

    GFIL_FileSpec(const GFIL_FileSpec& other) noexcept;
    GFIL_FileSpec(GFIL_FileSpec&& other) noexcept;
    GFIL_FileSpec& operator=(const GFIL_FileSpec& other) noexcept;
    GFIL_FileSpec& operator=(GFIL_FileSpec&& other) noexcept;
    ~GFIL_FileSpec();

    GFIL_FileSystem* Get() const noexcept { return m_file; }
    GFIL_FileSystem* operator->() const noexcept { return m_file; }
    GFIL_FileSystem& operator*() const noexcept { return *m_file; }
    bool IsNull() const noexcept { return m_file == nullptr; }
    explicit operator bool() const noexcept { return m_file != nullptr; }
    void Release() noexcept;

private:
    GFIL_FileSystem* m_file = nullptr;
};

std::wstring GFIL_FileSpecToPath(const GFIL_FileSpec& spec);
GFIL_FileSpec GFIL_FileSpecFromPath(const std::wstring& path);
// Writes the path (UTF-8 to a narrow stream, as is to a wide stream).
std::ostream& GFIL_WriteFileSpec(std::ostream& out, const GFIL_FileSpec& spec);
std::wostream& GFIL_WriteFileSpec(std::wostream& out, const GFIL_FileSpec& spec);
// True when the file specification is set, has a path and names an existing file or folder.
bool GFIL_FileExists(const GFIL_FileSpec& spec);
// Deletes the file when the file specification names one that exists, then releases it.
void GFIL_DeleteIfExists(GFIL_FileSpec& spec);

#endif
