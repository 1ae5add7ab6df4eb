#include "CPDE/CPDE_ParseLevel.h"

#include "GLOB/GLOB_Impl.h"

CPDE_ParseLevel::CPDE_ParseLevel(int32_t options, std::shared_ptr<FONT_ResourceContext> fontContext,
                                 std::shared_ptr<CPDF_FontCache> fontCache)
    : m_Parser(options),
      m_FontContext(fontContext ? std::move(fontContext) : std::make_shared<FONT_ResourceContext>()),
      m_FontCache(fontCache ? std::move(fontCache) : std::make_shared<CPDF_FontCache>())
{
}

void CPDE_ParseLevel::Reuse(std::shared_ptr<FONT_ResourceContext> fontContext,
                            std::shared_ptr<CPDF_FontCache> fontCache)
{
    m_Pending = CPDE_Element();
    m_ClipOperator = -1;
    m_FontContext = fontContext ? std::move(fontContext) : std::make_shared<FONT_ResourceContext>();
    m_FontCache = fontCache ? std::move(fontCache) : std::make_shared<CPDF_FontCache>();
    m_Source = GLOB_Object();
    m_Depth = 0;
    m_Exhausted = false;
    m_Glyph.reset();
    m_GlyphElement = CPDE_Element();
    m_GlyphClips.clear();
    m_GlyphElements = 0;
    m_GlyphUncoloured = false;
}

CPDE_Element CPDE_ParseLevel::TakePending()
{
    CPDE_Element element = m_Pending;
    m_Pending = CPDE_Element();
    return element;
}

bool CPDE_ParseLevel::IsReading(const GLOB_Object& object) const
{
    return !m_Source.IsEmpty() && !object.IsEmpty() && m_Source.GetImpl() == object.GetImpl() &&
           m_Source.GetImpl()->IsSameObject(m_Source, object);
}
