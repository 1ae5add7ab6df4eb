#pragma once
// CPDF_FormXObject: a view of a form XObject, a stream whose dictionary has
// "Type" /XObject, "Subtype" /Form, "FormType" 1, "BBox" and "Matrix".

#include "GLOB/GLOB_Object.h"
#include "GRPH/GRPH_Matrix.h"
#include "GRPH/GRPH_Rect.h"

class CPDF_ResourcesDict;

class CPDF_FormXObject {
public:
    CPDF_FormXObject() = default;
    // A view over any handle; nothing is checked.
    explicit CPDF_FormXObject(const GLOB_Object& stream) : m_Stream(stream) {}
    // Makes the stream a form with the bounding box and matrix.
    CPDF_FormXObject(const GLOB_Object& stream, const GRPH_Rect& bbox, const GRPH_Matrix& matrix);

    // True for the complete form this class writes (FormType and Matrix included).
    static bool IsFormXObject(const GLOB_Object& object);

    const GLOB_Object& GetObject() const { return m_Stream; }
    // The zero rectangle without "BBox", the identity without "Matrix".
    GRPH_Rect GetBBox() const;
    GRPH_Matrix GetMatrix() const;

    bool HasResources() const;
    // Throws 1128005 when "Resources" is no dictionary.
    CPDF_ResourcesDict GetResources() const;
    void SetResources(const CPDF_ResourcesDict& resources) const;

    bool HasPieceInfo() const;
    GLOB_Object GetPieceInfo() const;
    void SetPieceInfo(const GLOB_Object& value) const;

private:
    GLOB_Object m_Stream;
};

inline bool CPDF_IsFormXObject(const GLOB_Object& object)
{
    return CPDF_FormXObject::IsFormXObject(object);
}

inline GLOB_Object GLOB_GetObjectMember0(const CPDF_FormXObject& form)
{
    return form.GetObject();
}
