#include "testsupport/VX_Tiffsep.h"

#include "testsupport/VX_Ppm.h"
#include "testsupport/VX_Tools.h"

#include <filesystem>

std::map<std::string, VX_TiffsepPlate> VX_TiffsepPlates(const std::string& pdf, int dpi)
{
    namespace fs = std::filesystem;
    std::map<std::string, VX_TiffsepPlate> plates;
    const fs::path in(pdf);
    const fs::path out = in.parent_path() / (in.stem().string() + "-tiffsep-" + std::to_string(dpi));
    fs::create_directories(out);
    if (VX_RunTool("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=tiffsep -sCompression=none -r" + std::to_string(dpi) +
                   " -dGraphicsAlphaBits=1 -dTextAlphaBits=1 -o '" + (out / "p.tif").string() + "' '" + pdf +
                   "' >/dev/null 2>&1") == 0) {
        for (const auto& entry : fs::directory_iterator(out)) {
            const std::string name = entry.path().filename().string();
            VX_TiffsepPlate plate;
            // "p(Cyan).tif": the plate's name between the brackets.
            if (name.rfind("p(", 0) == 0 && name.size() > 7 &&
                VX_ReadGrayTiff(entry.path().string(), plate.width, plate.height, plate.gray))
                plates[name.substr(2, name.size() - 7)] = std::move(plate);
        }
    }
    fs::remove_all(out);
    return plates;
}
