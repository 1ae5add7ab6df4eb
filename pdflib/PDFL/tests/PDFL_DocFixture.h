#pragma once
// A host session bound to the host-call layer with the object layer's error
// handling installed, and helpers for the document-table tests.

#include "COSF/COSF_PDFLibrary.h"
#include "PDFL/PDFL_ASCalls5.h"
#include "PDFL/PDFL_CorCalls5.h"
#include "PDFL/PDFL_CosCalls5.h"
#include "PDFL/PDFL_HostBinding.h"
#include "PDFL/PDFL_PDCalls5.h"
#include "host/HOST_Session.h"

#include "GLIB/GLIB_Exception.h"
#include "testsupport/VX_TestPaths.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include "testsupport/VX_Tools.h"

class PDFL_DocFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(binding.Imported());
        COSF_InitPDFLibrary(false);
        char pattern[] = "/tmp/pdfl-docs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        EXPECT_EQ(session.Frames().Depth(), 0);
        EXPECT_EQ(session.Frames().Pushes(), session.Frames().Pops());
        COSF_ResetPDFLibrary();
        std::filesystem::remove_all(folder);
    }

    static HOST_Atom Atom(const char* name) { return PDFL_CorCall5(name); }
    static std::string Fixture(const char* name) { return VX_SourceRoot() + "/pdflib/PDFL/tests/" + name; }
    static std::string Sample() { return VX_SourceRoot() + "/samples/trap-sample.pdf"; }
    std::string Temp(const char* name) const { return folder + "/" + name; }

    // A host path name; the session releases it.
    HOST_Path Path(const std::string& text)
    {
        HOST_Path path = PDFL_ASCall23(PDFL_ASCall21(), text.c_str(), 0);
        paths.push_back(path);
        return path;
    }

    static HOST_Bool PasswordAuth(HOST_PDDoc doc, void* password)
    {
        return PDFL_PDCall108(doc, 1, password) & 0x01;
    }

    HOST_PDDoc Open(const std::string& file, const char* password = "")
    {
        return PDFL_PDCall291(Path(file), PDFL_ASCall21(), &PasswordAuth, const_cast<char*>(password), 0);
    }

    void SaveFull(HOST_PDDoc doc, const std::string& file)
    {
        HOST_PDSaveRec record;
        record.flags = 0x21;
        record.path = Path(file);
        PDFL_PDCall297(doc, &record);
    }

    static std::string ReadFile(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Output and exit status of a shell command.
    static std::pair<std::string, int> Run(const std::string& command)
    {
        std::string output;
        const int status = VX_RunTool(command + " 2>&1", &output);
        return {output, status};
    }
    static bool HaveQpdf() { return Run("qpdf --version").second == 0; }

    // The bytes of a host read stream, which is closed afterwards.
    static std::string Drain(HOST_Stream stream)
    {
        std::string bytes;
        char block[7];  // small blocks: the data crosses several reads
        for (std::int32_t n; (n = PDFL_ASCall43(block, 1, sizeof block, stream)) > 0;)
            bytes.append(block, static_cast<std::size_t>(n));
        PDFL_ASCall45(stream);
        return bytes;
    }

    HOST_Session session;
    PDFL_HostBinding binding{session};
    std::string folder;
    std::vector<HOST_Path> paths;
};

// Runs the code and answers the code of the GLIB_Exception it throws, 0 when none.
template <class Code>
int GLIBCodeOf(Code&& code)
{
    try
    {
        code();
    }
    catch (const GLIB_Exception& e)
    {
        return e.GetCode();
    }
    return 0;
}
