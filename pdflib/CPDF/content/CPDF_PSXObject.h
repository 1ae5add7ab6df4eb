#pragma once
// CPDF_PSXObject: a PostScript XObject, a stream with Type /XObject and
// Subtype /PS whose data is PostScript text; its optional Level1 entry is a
// second stream holding a LanguageLevel 1 version. A handle: copies share the
// stream object.

#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Object.h"
#include "GLOB/stream/GLOB_StreamData.h"

class CPDF_PSXObject {
public:
    // A new XObject of one space in the default in-memory document.
    CPDF_PSXObject();
    // A view over the object; nothing is checked.
    explicit CPDF_PSXObject(const GLOB_Object& object) : m_Object(object) {}

    // A stream whose dictionary has Type XObject and Subtype PS (or, without
    // Type, Subtype PS) and whose Level1 entry, when present, is a stream.
    static bool IsPSXObject(const GLOB_Object& object);
    // A new XObject of the data in the document (the default in-memory
    // document when the handle is empty).
    static CPDF_PSXObject Create(const GLOB_StreamData& data, const GLOB_Doc& doc);

    const GLOB_Object& GetObject() const { return m_Object; }
    GLOB_StreamData GetData() const;
    bool HasLevel1() const;
    GLOB_StreamData GetLevel1Data() const;

    // Refers to a new XObject of the data in the same document, carrying the
    // Level1 data over.
    void SetData(const GLOB_StreamData& data);
    // Stores a new stream of the data as the Level1 entry.
    void SetLevel1Data(const GLOB_StreamData& data);

private:
    GLOB_Object m_Object;
};
