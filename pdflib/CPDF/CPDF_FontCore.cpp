#include "CPDF/CPDF_FontCore.h"

#include <ostream>

#include "CPDF/CPDF_Font.h"

CPDF_FontCore::~CPDF_FontCore() = default;

void CPDF_FontCore::Dump(std::ostream& out) const
{
    out << CPDF_Font::SubtypeName(GetFontType()) << " " << CPDF_Font::GetBaseFontName(m_Dict);
}
