#include "FONT/FONT_FaceBase.h"

#include "FONT/FONT_FontFusionFace.h"
#include "FONT/FONT_StubFace.h"
#include "GLIB/GLIB_New.h"

FONT_FaceBase::~FONT_FaceBase() = default;

FONT_FaceBase* FONT_FaceBase::NewStubFace(const std::string& name)
{
    return GLIB_NEW FONT_StubFace(name);
}

FONT_FaceBase* FONT_FaceBase::NewFace(const GLOB_Object& fontFile, const std::string& name)
{
    return GLIB_NEW FONT_FontFusionFace(fontFile, name);
}

FONT_FaceBase* FONT_FaceBase::NewFace(const GFIL_FileSpec& file, const std::string& name)
{
    return GLIB_NEW FONT_FontFusionFace(file, name);
}
