#pragma once
// CPDF_AnnotBase: a view of one annotation dictionary. Its only state is the
// dictionary handle; everything it reads or writes is in the document at once.

#include <string>
#include <vector>

#include "CPDF/content/CPDF_FormXObject.h"
#include "GLOB/GLOB_Object.h"
#include "GRPH/GRPH_Rect.h"

class GLOB_Doc;
class CPDF_PopupAnnot;
class CPDF_Color;

class CPDF_AnnotBase {
public:
    CPDF_AnnotBase() = default;
    // A view on an existing dictionary; nothing is checked.
    explicit CPDF_AnnotBase(const GLOB_Object& dict) : m_Dict(dict) {}
    // Makes a new indirect annotation dictionary in the document with "Type"
    // "Annot", the rectangle as given (not normalised) and, when flag is not
    // null, the private marker "VAXO_Flag". No "Subtype" is written here.
    CPDF_AnnotBase(GLOB_Doc& doc, const GRPH_Rect& rect, const char* flag);
    virtual ~CPDF_AnnotBase();

    const GLOB_Object& GetDict() const { return m_Dict; }

    // Reading.
    GRPH_Rect GetRect() const;                 // all zero without "Rect"
    CPDF_Color GetColor() const;               // "C"; throws when not an array of numbers
    std::string GetName() const;               // "Name"; callers test for it first
    std::string GetVaxoFlag() const;           // empty without one
    bool HasVaxoFlag() const;
    CPDF_PopupAnnot GetPopup() const;
    // "AP" -> category, or "AP" -> category -> state.
    CPDF_FormXObject GetAppearance(const std::string& category, const std::string* state = nullptr) const;

    // Writing.
    void SetContents(const std::string& text) const;
    void SetName(const std::string& name) const;
    void SetModDate(const std::string& date) const;
    void SetTitle(const std::string& title) const;
    void SetColor(const CPDF_Color& color) const;
    void SetFlags(int32_t flags) const;
    void SetPopup(const CPDF_AnnotBase& popup) const;
    void SetAdditionalActions(const GLOB_Object& actions) const;
    // Stores the form stream as "AP" [category], or as "AP" [category] [state].
    void SetAppearance(const std::string& category, const CPDF_FormXObject& form,
                       const std::string* state = nullptr) const;
    void SetAppearanceState(const std::string& state) const;
    void SetHighlightMode(const std::string& mode) const;
    void SetVaxoFlag(const std::string& flag) const;

protected:
    void PutName(const std::string& key, const std::string& value) const;
    void PutString(const std::string& key, const std::string& value) const;

private:
    GLOB_Object m_Dict;
};

// The dictionary of an annotation object, by value.
inline GLOB_Object GLOB_GetObjectMember4(const CPDF_AnnotBase& annot) { return annot.GetDict(); }

// A dictionary whose "Type" is "Annot" and whose own "Rect" is four numbers.
bool CPDF_IsAnnotationDict(const GLOB_Object& object);
