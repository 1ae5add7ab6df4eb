#include "GNRC/GNRC_WinBasicIO.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

bool GNRC_GetTempFolder(std::string& folder)
{
    const char* dir = std::getenv("TMPDIR");
    folder = dir && *dir ? dir : "/tmp";
    return true;
}

bool GNRC_MakeSpillPath(const char* folder, const char* name, std::string& path)
{
    const std::string file = name ? name : "";
    if (folder && *folder) {
        path = std::string(folder) + "/" + file;
    } else if (folder) {
        path = file;
    } else {
        std::string temp;
        if (!GNRC_GetTempFolder(temp))
            return false;
        path = temp + "/" + file;
    }
    return true;
}

bool GNRC_SpillFileExists(const char* folder, const char* name)
{
    std::string path;
    if (!GNRC_MakeSpillPath(folder, name, path))
        return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool GNRC_DeleteSpillFile(const char* folder, const char* name)
{
    std::string path;
    return GNRC_MakeSpillPath(folder, name, path) && ::unlink(path.c_str()) == 0;
}

int GNRC_CreateSpillFile(const char* folder, const char* name)
{
    std::string path;
    if (!GNRC_MakeSpillPath(folder, name, path))
        return ENOENT;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}
