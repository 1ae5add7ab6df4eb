#pragma once
// Annotation operations over a page dictionary's "Annots" array.

#include <string>

#include "GLOB/GLOB_Object.h"

class CPDF_AnnotBase;

// Appends the annotation's dictionary to "Annots", making an indirect array
// when the page has none.
void CPDF_AddAnnotation(const GLOB_Object& page, const CPDF_AnnotBase& annot);
// The first annotation whose "Name" equals name. Each element passed on the
// way must be a recognised annotation (CPDF_Annot throws otherwise).
bool CPDF_FindAnnotationByName(const GLOB_Object& page, const std::string& name, GLOB_Object& out);
// Removes the first annotation whose "Name" equals name; later ones stay.
void CPDF_RemoveAnnotationByName(const GLOB_Object& page, const std::string& name);
