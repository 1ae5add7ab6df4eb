#pragma once
// A running stand-in host with the host-call layer bound to it, for the tests
// of the host back end. Documents on the back end must go before it does.

#include <memory>
#include <string>

#include "COSF/COSF_PDFLibrary.h"
#include "PDFL/PDFL_HostBinding.h"
#include "host/HOST_Session.h"
#include "testsupport/VX_Tools.h"

struct COSF_TestHost
{
    HOST_Session session;
    PDFL_HostBinding binding{session};
    ~COSF_TestHost() { COSF_ResetPDFLibrary(); }
};

// A fresh path in the temporary folder, deleted with the object: the shared
// temporary path under the stem "cosf".
class COSF_TempPath : public VX_TempPath
{
public:
    explicit COSF_TempPath(const std::string& suffix) : VX_TempPath("cosf", suffix.c_str()) {}
};

// The whole content of a file ("" when it cannot be read).
std::string COSF_ReadFile(const std::string& path);
void COSF_WriteFile(const std::string& path, const std::string& bytes);
// Runs a shell command; its exit status and standard output.
int COSF_Run(const std::string& command, std::string* output = nullptr);
bool COSF_HaveTool(const char* name);

// A small well-formed PDF file with the given header line: a catalog, an
// empty page tree and, when streamDict is not empty, one stream object
// (number 4, the catalog's "Data") with that dictionary text (without
// Length) and those bytes.
std::string COSF_MinimalPdf(const std::string& header, const std::string& streamDict = "",
                            const std::string& streamBytes = "");
// The bytes LZW-encoded as PDF's LZWDecode reads them (literal codes only;
// fewer than 250 bytes).
std::string COSF_LzwEncode(const std::string& bytes);
