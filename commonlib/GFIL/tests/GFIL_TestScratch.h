#ifndef GFIL_TESTSCRATCH_H
#define GFIL_TESTSCRATCH_H

// A private scratch folder per test, removed afterwards, with the log captured.

#include "testsupport/VX_LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class ScratchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "gfiltestXXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        m_dir = tmpl;
        m_log = std::make_unique<VX_LogCapture>();
    }
    void TearDown() override
    {
        m_log.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    std::string Path(const std::string& name) const { return m_dir + "/" + name; }
    static void WriteFile(const std::string& path, const std::string& bytes)
    {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    static std::string ReadFile(const std::string& path)
    {
        std::string out;
        if (FILE* f = std::fopen(path.c_str(), "rb")) {
            char buf[4096];
            std::size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
                out.append(buf, n);
            std::fclose(f);
        }
        return out;
    }
    static bool Exists(const std::string& path) { return std::filesystem::exists(path); }

    const std::vector<VX_LogLine>& Log() const { return m_log->Lines(); }

    std::string m_dir;
    std::unique_ptr<VX_LogCapture> m_log;
};

#endif
