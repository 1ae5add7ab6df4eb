#include "CPDF/shading/CPDF_PatternBase.h"

#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_Utils.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_ObjectType.h"

CPDF_PatternBase::CPDF_PatternBase(int32_t patternType, const GLOB_Object& object) : m_Object(object)
{
    const GLOB_Doc doc = object.GetDoc();
    GLOB_Impl* impl = object.GetImpl();
    impl->DictPut(object, CPDF_PdfKeyType, doc.NewName(CPDF_PdfKeyPattern));
    impl->DictPut(object, CPDF_PdfKeyPatternType, doc.NewInteger(patternType));
}

CPDF_PatternBase::~CPDF_PatternBase() = default;

int32_t CPDF_PatternBase::GetPatternType() const
{
    return m_Object.GetRequiredInteger(CPDF_PdfKeyPatternType);
}

GRPH_Matrix CPDF_PatternBase::GetMatrix() const
{
    GLOB_Object entry;
    if (!m_Object.GetImpl()->DictGetIfKnown(m_Object, CPDF_PdfKeyMatrix, entry) ||
        !CPDF_CheckNumberArray(entry, 6, nullptr))
        return GRPH_Matrix();
    return CPDF_ArrayToMatrix(entry);
}

void CPDF_PatternBase::SetMatrix(const GRPH_Matrix& matrix)
{
    if (matrix.IsIdentity()) {
        m_Object.GetImpl()->DictRemove(m_Object, CPDF_PdfKeyMatrix);
        return;
    }
    m_Object.PutCopied(CPDF_PdfKeyMatrix, CPDF_NewMatrixArray(m_Object.GetDoc(), matrix));
}

std::string CPDF_PatternBase::PatternTypeName(int32_t type)
{
    switch (type) {
    case 1:
        return "Tiling Pattern";
    case 2:
        return "Smooth Shading Pattern";
    default: {
        GLIB_OStringStream text;
        text << "Unsupported pattern type: " << type;
        GLIB_LogMessage(GLIB_LOG_FATAL, text.str().c_str(), "CPDF_PatternBase", __LINE__);
        return std::string();
    }
    }
}
