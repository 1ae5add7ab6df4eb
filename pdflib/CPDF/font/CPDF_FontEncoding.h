#pragma once
// CPDF_FontEncoding: the typed view of a simple font's Encoding entry, a base
// encoding name or an encoding dictionary (BaseEncoding and Differences). It
// keeps no glyph tables: the standard encodings belong to the font faces.
// The view adds no fields to its GLOB_Object and reads the entries on every
// call; the getters do not check (validate first).

#include "GLOB/GLOB_Object.h"

#include <cstdint>
#include <iosfwd>
#include <string>

class GLOB_Doc;

// 0 none (or StandardEncoding, or any other name), 1 MacRoman, 2 MacExpert, 3 WinAnsi.
enum CPDF_FontEncodingType : int32_t {
    CPDF_FET_None = 0,
    CPDF_FET_MacRoman = 1,
    CPDF_FET_MacExpert = 2,
    CPDF_FET_WinAnsi = 3
};

class CPDF_FontEncoding : public GLOB_Object {
public:
    // Walks a Differences array: an integer sets the code of the next name,
    // each name takes the current code and advances it.
    class DifferencesIterator {
    public:
        explicit DifferencesIterator(const GLOB_Object& differences);
        bool HasNext() const { return m_Index < m_Count; }
        int32_t GetIndex() const { return m_Index; }
        int32_t GetCount() const { return m_Count; }
        // The next code and glyph name; call while the index is below the count.
        void Next(uint16_t& code, std::string& name);

    private:
        GLOB_Object m_Array;
        uint32_t m_Code = 0;
        int32_t m_Index = 0;
        int32_t m_Count = 0;
    };

    explicit CPDF_FontEncoding(const GLOB_Object& object) : GLOB_Object(object) {}
    // A direct name of the base encoding, in the document or the default document.
    CPDF_FontEncoding(CPDF_FontEncodingType base, const GLOB_Doc* doc);
    // A direct encoding dictionary with the base encoding (1 to 3) and the differences.
    CPDF_FontEncoding(CPDF_FontEncodingType base, const GLOB_Object& differences, const GLOB_Doc* doc);

    CPDF_FontEncodingType GetBaseEncoding() const;
    bool HasDifferences() const;
    GLOB_Object GetDifferences() const;
    DifferencesIterator GetDifferencesIterator() const { return DifferencesIterator(GetDifferences()); }

    static std::string BaseEncodingName(int32_t number);
    static CPDF_FontEncodingType BaseEncodingFromName(const std::string& name);
    static bool IsValid(const GLOB_Object& object, std::string* message);

    std::ostream& Dump(std::ostream& out) const;
    void DumpToLog() const;
};
