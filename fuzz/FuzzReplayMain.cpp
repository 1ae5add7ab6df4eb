// Runs a fuzz entry point over files when the build has no libFuzzer: every
// argument is a file or a folder whose regular files are fed in name order.
// Built with VX_FUZZ_ONE_PROGRAM, the program holds every entry point and the
// first argument names the one to run.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using VX_FuzzRun = int (*)(const uint8_t*, size_t);

#ifdef VX_FUZZ_ONE_PROGRAM
struct VX_FuzzEntry {
    const char* name;
    VX_FuzzRun run;
};
extern const VX_FuzzEntry gVX_FuzzEntries[];
#else
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
#endif

namespace {

VX_FuzzRun gRun = nullptr;

int RunOne(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        return 1;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    gRun(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    int first = 1;
#ifdef VX_FUZZ_ONE_PROGRAM
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <entry> [file or folder...]\n", argv[0]);
        return 2;
    }
    for (const VX_FuzzEntry* e = gVX_FuzzEntries; e->name; ++e)
        if (std::strcmp(e->name, argv[1]) == 0)
            gRun = e->run;
    if (!gRun) {
        std::fprintf(stderr, "no fuzz entry named %s\n", argv[1]);
        return 2;
    }
    first = 2;
#else
    gRun = LLVMFuzzerTestOneInput;
#endif
    int failures = 0;
    size_t count = 0;
    for (int i = first; i < argc; ++i) {
        std::filesystem::path arg(argv[i]);
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(arg)) {
            for (const auto& entry : std::filesystem::directory_iterator(arg))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
            std::sort(files.begin(), files.end());
        } else {
            files.push_back(arg);
        }
        for (const auto& f : files) {
            failures += RunOne(f);
            ++count;
        }
    }
    std::printf("replayed %zu inputs\n", count);
    return failures == 0 ? 0 : 1;
}
