#include "PPRP/PPRP_XmlFileReader.h"

#include <fstream>
#include <iterator>

int PPRP_XmlFileReader::ReadReport(const std::string& path)
{
    mPath = path;
    if (mCallbacks == nullptr) {
        return -1;
    }
    std::ifstream in(mPath, std::ios::binary);
    if (!in) {
        return -1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    PPRP_ScanReportText(mCallbacks, text.data(), text.size());
    return 0;
}
