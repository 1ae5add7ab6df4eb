// Saving a document without a file of its own goes to a temporary file that
// is deleted by a later SaveAs or with the back end.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "GFIL/GFIL_FileSpec.h"
#include "GFIL/GFIL_FileSystem.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_TextConversion.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"

namespace {

std::string PathOf(const GFIL_FileSpec& spec)
{
    return GLIB_WideToNarrow(GFIL_FileSpecToPath(spec));
}

bool FileExists(const std::string& path)
{
    return ::access(path.c_str(), F_OK) == 0;
}

std::string Contents(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// An in-memory document that saves by writing its header and a save count.
class FileImpl : public GLOB_Memory_Impl {
public:
    void Save(int32_t, int32_t) override { Write(); }
    void SaveAs(const GFIL_FileSpec& file, int32_t) override
    {
        m_File = file;
        m_HasFile = true;
        Write();
    }

private:
    void Write()
    {
        std::ofstream out(PathOf(m_File), std::ios::trunc);
        out << GetHeader() << " save " << ++m_Saves;
    }
    int m_Saves = 0;
};

TEST(DocSave, TemporaryFileUntilSavedUnderAName)
{
    const std::string named = ::testing::TempDir() + "glob_doc_save_named.pdf";
    std::remove(named.c_str());
    GLOB_Doc doc(new FileImpl());
    ASSERT_TRUE(doc.Create("%PDF-1.3", 2));
    EXPECT_FALSE(doc.CanSave());

    doc.Save(4, 0);
    const std::string temp = PathOf(doc.GetImpl()->GetFileSpec());
    ASSERT_FALSE(temp.empty());
    EXPECT_TRUE(FileExists(temp));
    EXPECT_FALSE(doc.CanSave());
    EXPECT_TRUE(doc.GetFileSysPath().IsNull());
    EXPECT_TRUE(doc.GetImpl()->IsSavedToTemp());

    doc.Save(4, 0);  // in place, into the same temporary file
    EXPECT_EQ(PathOf(doc.GetImpl()->GetFileSpec()), temp);
    EXPECT_EQ(Contents(temp), "%PDF-1.3 save 2");

    doc.SaveAs(GFIL_FileSpec(named), 4);
    EXPECT_FALSE(FileExists(temp));
    EXPECT_EQ(Contents(named), "%PDF-1.3 save 3");
    EXPECT_TRUE(doc.CanSave());
    EXPECT_EQ(PathOf(doc.GetFileSysPath()), named);

    doc.Save(4, 0);
    EXPECT_EQ(Contents(named), "%PDF-1.3 save 4");
    std::remove(named.c_str());
}

TEST(DocSave, TemporaryFileGoesWithTheBackEnd)
{
    std::string temp;
    {
        GLOB_Doc doc(new FileImpl());
        doc.Save(4, 0);
        temp = PathOf(doc.GetImpl()->GetFileSpec());
        ASSERT_TRUE(FileExists(temp));
        const GLOB_Object keeps = doc.NewDict();
        doc = GLOB_Doc();
        EXPECT_TRUE(FileExists(temp));  // an object handle still holds the back end
    }
    EXPECT_FALSE(FileExists(temp));
}

// A back end whose save fails after the file was named.
class FailingImpl : public GLOB_Memory_Impl {
public:
    std::string tried;
    void SaveAs(const GFIL_FileSpec& file, int32_t) override
    {
        tried = PathOf(file);
        throw GLIB_Exception(1127001, "disk full", "test", 1);
    }
};

TEST(DocSave, FailedSaveLeavesNoTemporaryFile)
{
    auto* impl = new FailingImpl();
    GLOB_Doc doc(impl);
    EXPECT_THROW(doc.Save(4, 0), GLIB_Exception);
    ASSERT_FALSE(impl->tried.empty());
    EXPECT_FALSE(FileExists(impl->tried));
    EXPECT_FALSE(impl->IsSavedToTemp());
}

}  // namespace
