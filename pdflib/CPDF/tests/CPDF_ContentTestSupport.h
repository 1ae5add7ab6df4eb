#pragma once
// Helpers of the content-value tests: text written through a content writer,
// the bytes of stream data, and running the command-line oracles.

#include <cstdio>
#include <functional>
#include <string>

#include "CPDF/content/CPDF_ContentWriter.h"
#include "CPDF/document/CPDF_Doc.h"
#include "FILT/FILT_FilterBuffer.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "testsupport/VX_StreamBytes.h"
#include "GLOB/stream/GLOB_StreamReadState.h"

inline std::string CPDF_ReadAllBytes(const GLOB_StreamData& data)
{
    return VX_ReadWholeStream(data);
}

// What the function writes into a content writer over stream data in memory.
inline std::string CPDF_WrittenText(const std::function<void(CPDF_ContentWriter&)>& write)
{
    GLOB_StreamData data(GLOB_Object(), GLOB_Object(), 0);
    CPDF_ContentWriter writer(data);
    write(writer);
    writer.Close();
    return CPDF_ReadAllBytes(data);
}

inline int CPDF_RunCommand(const std::string& command, std::string* output)
{
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        if (output)
            output->append(buffer, n);
    return pclose(pipe);
}

inline bool CPDF_HaveTool(const char* name)
{
    return CPDF_RunCommand(std::string("command -v ") + name + " >/dev/null 2>&1", nullptr) == 0;
}

// A new empty in-memory document.
inline GLOB_Doc CPDF_NewContentTestDoc()
{
    GLOB_Doc doc(new GLOB_Memory_Impl());
    doc.Create("%PDF-1.4", 0);
    return doc;
}

// A document of one empty 612 x 792 page with an empty resources dictionary.
struct CPDF_OnePageDoc {
    CPDF_Doc doc;
    GLOB_Object page;

    CPDF_OnePageDoc() : doc(new GLOB_Memory_Impl(), nullptr)
    {
        doc.Create();
        const GLOB_Object pages = doc.GetRoot().Get("Pages");
        page = doc.NewDict(0, true);
        GLOB_Impl* impl = page.GetImpl();
        impl->DictPut(page, "Type", doc.NewName("Page"));
        impl->DictPut(page, "Parent", pages);
        impl->DictPut(page, "MediaBox", doc.ParseObject("[0 0 612 792]", 0));
        impl->DictPut(page, "Resources", doc.NewDict(0, false));
        const GLOB_Object kids = pages.Get("Kids");
        impl->ArrayPut(kids, 0, page);
        pages.PutInteger("Count", 1);
    }
};
