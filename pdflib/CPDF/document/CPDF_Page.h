#pragma once
// CPDF_Page: a view of one page dictionary. It holds nothing but the handle;
// two views of one page see the same data. Boxes, rotation and resources
// are inherited through "Parent" where PDF says so.

#include <cstdint>
#include <string>

#include "GLOB/GLOB_Object.h"
#include "GRPH/GRPH_Point.h"
#include "GRPH/GRPH_Rect.h"

class CPDF_AnnotBase;
class CPDF_ResourcesDict;
class GLOB_StreamData;

class CPDF_Page {
public:
    CPDF_Page() = default;
    // Throws 1128005 unless the object is a dictionary.
    explicit CPDF_Page(const GLOB_Object& dict);

    const GLOB_Object& GetDict() const { return m_Dict; }

    // Boxes; a box is returned exactly as stored.
    GRPH_Rect GetMediaBox() const;
    GRPH_Rect GetCropBox() const;
    GRPH_Rect GetBleedBox() const;
    GRPH_Rect GetTrimBox() const;
    GRPH_Rect GetArtBox() const;
    bool GetOwnBox(const std::string& key, GRPH_Rect& out) const;
    bool GetInheritedBox(const std::string& key, GRPH_Rect* out = nullptr) const;
    void SetBox(const std::string& key, const GRPH_Rect& box) const;
    static bool ReadBox(const GLOB_Object& object, GRPH_Rect& out);

    // Rotation 0, 90, 180 or 270, inherited.
    int32_t GetRotate() const;
    bool HasRotate(int32_t* out = nullptr) const;
    void SetRotate(int32_t rotation) const;

    // The private orientation number and scale factor, the page's own only.
    int16_t GetOrientation() const;
    bool HasOrientation(int16_t* out = nullptr) const;
    void SetOrientation(int16_t orientation) const;
    GRPH_Point GetScaleFactor() const;
    bool HasScaleFactor(GRPH_Point* out = nullptr) const;
    void SetScaleFactor(const GRPH_Point& scale) const;
    static bool ReadScale(const GLOB_Object& object, GRPH_Point& out);

    // Resources, inherited. GetResourcesDict answers whether they came from an ancestor.
    bool GetResourcesDict(CPDF_ResourcesDict& out) const;
    CPDF_ResourcesDict GetResources() const;
    void SetResources(const GLOB_Object& resources) const;

    // Contents, the page's own entry.
    GLOB_Object GetContents() const;
    void SetContents(const GLOB_Object& contents) const;
    void AppendContents(const GLOB_Object& stream) const;
    void PrependContents(const GLOB_Object& stream) const;
    // The whole content as one byte stream: the streams' decoded bytes with
    // one space between two streams; a single space without contents.
    GLOB_StreamData GetContentStreamData() const;

    GLOB_Object GetSeparationInfo() const;
    // False when the page has no "Annots" of its own.
    bool GetAnnots(GLOB_Object* out = nullptr) const;

    // Looks the key up on the page, then on its ancestors.
    bool FindInherited(const std::string& key, GLOB_Object* out = nullptr) const;

    // Copying between pages.
    void ClearAttributes() const;
    void CopyAttributesFrom(const CPDF_Page& source) const;
    void CopyPrivateDict(const CPDF_Page& source, const std::string& key) const;
    void MergeResourceCategory(GLOB_Object& out, const GLOB_Object& sourceCategory,
                               const GLOB_Object& destinationCategory, const GLOB_Object& savedCategory) const;

    // Annotations in "Annots" (defined with CPDF_PageAnnotations).
    void AddAnnotation(const CPDF_AnnotBase& annot) const;
    bool FindAnnotationByName(const std::string& name, GLOB_Object& out) const;
    void RemoveAnnotationByName(const std::string& name) const;

private:
    bool GetOwn(const std::string& key, GLOB_Object& out) const;
    void AddContents(const GLOB_Object& stream, bool append) const;

    GLOB_Object m_Dict;
};

// The dictionary handle of a dictionary view.
inline GLOB_Object GLOB_GetObjectMember0(const CPDF_Page& page)
{
    return page.GetDict();
}
