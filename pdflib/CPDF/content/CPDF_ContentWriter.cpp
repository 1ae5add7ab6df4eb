#include "CPDF/content/CPDF_ContentWriter.h"

#include "CPDF/CPDF_PdfKeys.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_ObjectFactory.h"

namespace {

bool HasPath(const GFIL_FileSpec& file)
{
    return !file.IsNull() && !GFIL_FileSpecToPath(file).empty();
}

GLOB_StreamData NewStreamData(const GFIL_FileSpec& file, const GLOB_Object& filter, const GLOB_Object& parameters)
{
    if (HasPath(file))
        return GLOB_StreamData(file, filter, parameters, 1);
    return GLOB_StreamData(filter, parameters, 1);
}

}  // namespace

CPDF_ContentWriter::CPDF_ContentWriter(const GLOB_StreamData& data)
    : GLOB_ObjectWriter(data), m_Data(data), m_Mode(CPDF_ContentWriteMode::StreamOnly)
{
}

CPDF_ContentWriter::CPDF_ContentWriter(const CPDF_Page& page, int32_t mode, const GLOB_Object& filter,
                                       const GLOB_Object& parameters, const GLOB_Object& streamDict)
    : CPDF_ContentWriter(page, GFIL_FileSpec(), mode, filter, parameters, streamDict)
{
}

CPDF_ContentWriter::CPDF_ContentWriter(const CPDF_Page& page, const GFIL_FileSpec& file, int32_t mode,
                                       const GLOB_Object& filter, const GLOB_Object& parameters,
                                       const GLOB_Object& streamDict)
    : CPDF_ContentWriter(NewStreamData(file, filter, parameters))
{
    m_Page = page;
    m_File = file;
    m_Mode = mode;
    m_StreamDict = streamDict;
}

CPDF_ContentWriter::~CPDF_ContentWriter() = default;

void CPDF_ContentWriter::Close()
{
    if (!IsOpen())
        return;
    GLOB_ObjectWriter::Close();
    const GLOB_Object& pageDict = m_Page.GetDict();
    const GLOB_Doc doc = pageDict.IsEmpty() ? GLOB_GetDefaultDoc() : pageDict.GetDoc();
    if (m_Mode == CPDF_ContentWriteMode::StreamOnly)
        return;
    // Stream data written to a file is read back from it like data in memory.
    const GLOB_Object stream = doc.NewStream(m_Data, m_StreamDict);
    if (!pageDict.IsEmpty())
        InstallStream(stream);
}

void CPDF_ContentWriter::InstallStream(const GLOB_Object& stream) const
{
    const GLOB_Object& pageDict = m_Page.GetDict();
    GLOB_Impl* impl = pageDict.GetImpl();
    GLOB_Object existing;
    const bool present = impl->DictGetIfKnown(pageDict, CPDF_PdfKeyContents, existing) &&
                         existing.GetType() != GLOB_TypeNull;
    if ((m_Mode != CPDF_ContentWriteMode::Prepend && m_Mode != CPDF_ContentWriteMode::Append) || !present) {
        m_Page.SetContents(stream);
        return;
    }

    const bool isArray = existing.GetType() == GLOB_TypeArray;
    const int32_t count = isArray ? existing.GetImpl()->ArrayLength(existing) : 1;
    const GLOB_Doc doc = pageDict.GetDoc();
    const GLOB_Object array = doc.NewArray(isArray ? count + 1 : 2, false);
    int32_t position = 0;
    auto put = [&](const GLOB_Object& value) {
        const GLOB_Object stored = value.GetImpl() == array.GetImpl() ? value : doc.CopyObject(value, true);
        array.GetImpl()->ArrayPut(array, position++, stored);
    };
    if (m_Mode == CPDF_ContentWriteMode::Prepend)
        put(stream);
    if (isArray)
        for (int32_t i = 0; i < count; ++i)
            put(existing.GetAt(i));
    else
        put(existing);
    if (m_Mode == CPDF_ContentWriteMode::Append)
        put(stream);
    m_Page.SetContents(array);
}
