#pragma once
// Shared by the fuzz targets that open fuzzed bytes as a PDF file through the
// stand-in host: one host session bound for the whole run and one input file
// of the process's own in the temporary folder, rewritten for every input.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "PDFL/PDFL_HostBinding.h"
#include "host/HOST_Session.h"

struct VX_FuzzFileHost {
    HOST_Session session;
    PDFL_HostBinding binding{session};
    std::string input;

    explicit VX_FuzzFileHost(const char* target)
    {
        const char* tmp = std::getenv("TMPDIR");
        input = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + target + "-" + std::to_string(::getpid()) + ".pdf";
    }
    ~VX_FuzzFileHost() { std::remove(input.c_str()); }

    // The bytes become the input file's whole content.
    void Write(const uint8_t* data, size_t size) const
    {
        std::ofstream(input, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
};
