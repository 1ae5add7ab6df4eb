#pragma once
// Tests on forms and elements that the flattening predicates and the page
// processors share: whether a form only stands in for an image (an OPI
// placeholder), and whether an element paints in the registration colour
// (the Separation colour space "All"), and whether graphics-state entries
// paint see-through.

#include <initializer_list>

#include "CPDF/content/CPDF_FormXObject.h"
#include "GRPH/GRPH_Matrix.h"

class CPDE_Element;
class CPDF_ColorSpace;
class GLOB_Object;

// The form has an OPI entry, and either allOPIForms is set or its content
// passes CPDE_IsOPIPlaceholderContent.
bool CPDE_IsEmbeddingForm(const CPDF_FormXObject& form, const GRPH_Matrix& matrix, bool allOPIForms,
                          double resolutionLimit);
// The form's content is empty, or (with a limit not within 1/720 of 0) holds
// only clipping paths, kept operators, placeholder forms and images whose
// resolution under the matrix followed by the image's CTM is at most the
// limit in one direction at least.
bool CPDE_IsOPIPlaceholderContent(const CPDF_FormXObject& form, const GRPH_Matrix& matrix, double resolutionLimit);
// A Separation space whose colorant name is exactly "All".
bool CPDF_IsSeparationAll(const CPDF_ColorSpace& space);
// By kind: an image XObject's colour space (image masks never), a path's or
// text string's fill or stroke colour space, a shading's colour space, a text
// object's first text string; false for every other kind.
bool CPDE_UsesSeparationAll(const CPDE_Element& element);
// Graphics-state entries (a dictionary) paint see-through: an alpha below 1
// under one of the keys ("ca" for fills, "CA" for strokes), a soft mask, or a
// blend mode other than Normal and Compatible.
bool CPDE_SeeThroughEntries(const GLOB_Object& entries, std::initializer_list<const char*> alphaKeys);
// Whether a group dictionary (a page's or a form's "Group" entry) leaves
// compositing in process colours: true for anything but a transparency
// group whose blending space ("CS") is RGB, grey or Lab (a device, CIE or
// ICC-based one). Blended in such a space, every colour of the group comes
// back to the plates through that space.
bool CPDE_GroupBlendsInProcessColours(const GLOB_Object& group);
