#ifndef GNRC_BASICIO_H
#define GNRC_BASICIO_H

#include <cstdint>
#include <string>

// A small file wrapper on descriptor I/O for the memory cache's spill files.
// Every operation answers true on success; a failure throws GLIB_Exception
// 1206001 whose message names the operation, the system's error text, the
// folder and the name.
class GNRC_BasicIO {
public:
    enum Status { kNew = 0, kOpen = 1, kClosed = 2, kDeleted = 3 };
    enum Mode { kRead = 0, kWrite = 1 };

    // folder: null for the temporary folder (see GNRC_MakeSpillPath).
    GNRC_BasicIO(const char* folder, const char* name, int mode);
    ~GNRC_BasicIO();
    GNRC_BasicIO(const GNRC_BasicIO&) = delete;
    GNRC_BasicIO& operator=(const GNRC_BasicIO&) = delete;

    // Read mode opens read-only; write mode creates or empties the file
    // (owner read and write permission; a symbolic link is not followed).
    bool Open();
    bool Close();
    // Closes an open file first.
    bool Delete();
    // Moves exactly length bytes or fails.
    bool Read(void* buffer, std::uint32_t length);
    bool Write(const void* buffer, std::uint32_t length);
    bool Seek(std::int64_t offset);

    int GetStatus() const noexcept { return m_status; }
    const std::string& GetFullPath() const noexcept { return m_fullPath; }

private:
    [[noreturn]] void Fail(const char* operation, int error, int line) const;
    [[noreturn]] void Fail(const char* operation, const std::string& text, int line) const;

    int m_status = kNew;
    int m_mode = kRead;
    std::string m_name;
    std::string m_folder;
    bool m_hasFolder = false;
    std::string m_fullPath;
    int m_fd = -1;
};

#endif
