#pragma once
// CPDF_Annot: the handle that picks an annotation's class from its "Subtype"
// and owns the object it made.

#include <cstdint>
#include <memory>
#include <string>

#include "CPDF/annot/CPDF_AnnotBase.h"

// Annotation type numbers, in the order of the subtype table.
enum CPDF_AnnotType : int32_t {
    CPDF_AnnotText = 0,
    CPDF_AnnotSquare = 1,
    CPDF_AnnotHighlight = 2,
    CPDF_AnnotPopup = 3,
    CPDF_AnnotLine = 4,
    CPDF_AnnotCircle = 5,
    CPDF_AnnotStamp = 6,
    CPDF_AnnotWidget = 7,
    CPDF_AnnotLink = 8,
    CPDF_AnnotMovie = 9,
    CPDF_AnnotSound = 10,
    CPDF_AnnotFreeText = 11,
    CPDF_AnnotStrikeOut = 12,
    CPDF_AnnotUnderline = 13,
    CPDF_AnnotInk = 14,
    CPDF_AnnotFileAttachment = 15,
    CPDF_AnnotPrinterMark = 16,
    CPDF_AnnotTrapNet = 17,
    CPDF_AnnotNone = 18
};

class CPDF_Annot {
public:
    CPDF_Annot() = default;
    // Throws "Invalid annotation" when CPDF_GetAnnotationType fails.
    explicit CPDF_Annot(const GLOB_Object& dict);
    explicit CPDF_Annot(const CPDF_AnnotBase& annot);
    CPDF_Annot(const CPDF_Annot& other);
    CPDF_Annot& operator=(const CPDF_Annot& other);
    ~CPDF_Annot();

    // Replaces the object by one of the class for the type over the dictionary;
    // throws "Invalid annotation type" above 17 and then holds no object.
    void Attach(int32_t type, const GLOB_Object& dict);

    int32_t GetType() const { return m_Type; }
    GLOB_Object GetDict() const;
    std::string GetName() const;
    // The object, or null for an empty handle.
    CPDF_AnnotBase* Get() const { return m_Annot.get(); }

private:
    int32_t m_Type = CPDF_AnnotNone;
    std::unique_ptr<CPDF_AnnotBase> m_Annot;
};

// The type number of an annotation dictionary. False for a dictionary that is
// not an annotation or whose "Subtype" is unknown (out untouched), and for one
// of the types 0..7 whose own test fails (out written).
bool CPDF_GetAnnotationType(const GLOB_Object& object, int32_t& type);
