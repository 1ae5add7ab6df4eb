#pragma once
// CPDF_Mark: one marked-content sequence opened by BMC or BDC: its tag and,
// for BDC, its properties, given inline or named by a "Properties" resource.
// A handle over a counted body; copies share it, setters detach it first.

#include <cstdint>
#include <iosfwd>
#include <string>

#include "GLOB/GLOB_Object.h"

class iCPDF_MarkCore;

class CPDF_Mark {
public:
    CPDF_Mark();
    CPDF_Mark(const std::string& tag, const GLOB_Object& properties, bool propertiesInline);
    CPDF_Mark(const CPDF_Mark& other);
    CPDF_Mark& operator=(const CPDF_Mark& other);
    ~CPDF_Mark();

    const std::string& GetTag() const;
    const GLOB_Object& GetProperties() const;
    bool IsPropertiesInline() const;
    void SetTag(const std::string& tag);
    void SetProperties(const GLOB_Object& properties);
    void SetPropertiesInline(bool propertiesInline);
    // The three at once, detaching once.
    void Set(const std::string& tag, const GLOB_Object& properties, bool propertiesInline);

    // Equal tags and inline flags; inline properties deeply equal (an empty
    // handle equals a Null object), named properties the same object of one
    // back end. Two handles of one body are always equal.
    bool operator==(const CPDF_Mark& other) const;
    bool operator!=(const CPDF_Mark& other) const { return !(*this == other); }

    // "***** Mark *****", the tag, the printed properties and the inline
    // flag, without a final line feed.
    void Dump(std::ostream& out) const;
    void DumpToLog() const;

    // Drops this handle's count on the body; the handle is unusable after.
    void Release();
    // How many handles share the body (1: this one alone).
    int32_t GetShareCount() const;

private:
    void Detach();

    iCPDF_MarkCore* m_Core;
};
