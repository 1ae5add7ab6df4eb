#pragma once
// CPDF_FormXObject: a view of a form XObject, a stream whose dictionary has
// "Type" /XObject, "Subtype" /Form, "FormType" 1, "BBox" and "Matrix".
// Entries it writes are made in the stream's own document; a value of
// another document is copied in first.

#include "GLOB/GLOB_Object.h"
#include "GLOB/stream/GLOB_StreamData.h"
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
    // The form's content.
    GLOB_StreamData GetStreamData() const;
    // The zero rectangle without "BBox", the identity without "Matrix"; the
    // elements are taken as they stand (no length check, no normalising).
    GRPH_Rect GetBBox() const;
    GRPH_Matrix GetMatrix() const;
    // Overwrite the elements of the array in place; a missing entry, or one
    // that is no array of at least 4 (6) elements, is replaced by a new array.
    void SetBBox(const GRPH_Rect& bbox) const;
    void SetMatrix(const GRPH_Matrix& matrix) const;

    bool HasResources() const;
    // Throws 1128005 when "Resources" is no dictionary.
    CPDF_ResourcesDict GetResources() const;
    void SetResources(const CPDF_ResourcesDict& resources) const;

    // Optional entries: whether present, the entry (Null when missing), and
    // storing a copy made in the stream's document.
    bool HasName() const;
    GLOB_Object GetName() const;
    void SetName(const GLOB_Object& value) const;
    bool HasXUID() const;
    GLOB_Object GetXUID() const;
    void SetXUID(const GLOB_Object& value) const;
    bool HasOPI() const;
    GLOB_Object GetOPI() const;
    void SetOPI(const GLOB_Object& value) const;
    bool HasPieceInfo() const;
    GLOB_Object GetPieceInfo() const;
    void SetPieceInfo(const GLOB_Object& value) const;
    bool HasLastModified() const;
    GLOB_Object GetLastModified() const;
    void SetLastModified(const GLOB_Object& value) const;
    // "VAXO_ViewAlternate": a form drawn in place of this one for viewing.
    bool HasViewAlternate() const;
    GLOB_Object GetViewAlternate() const;
    void SetViewAlternate(const GLOB_Object& value) const;
    // Sets each of XUID, OPI, LastModified and the view alternate that the
    // other form has to the other's value.
    void CopyOptionalEntries(const CPDF_FormXObject& other) const;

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
