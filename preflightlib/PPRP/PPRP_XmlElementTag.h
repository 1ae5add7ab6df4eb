#pragma once
// The start tag of one report element: its name and its attributes in
// document order. Attribute values are read from between their double quotes
// with the five predefined references decoded, so that what the writer
// escapes reads back as it was; no other reference is resolved.

#include <string>
#include <utility>
#include <vector>

class PPRP_XmlElementTag {
public:
    using Attribute = std::pair<std::string, std::string>;

    PPRP_XmlElementTag() = default;
    explicit PPRP_XmlElementTag(std::string name) : mName(std::move(name)) {}
    virtual ~PPRP_XmlElementTag() = default;
    PPRP_XmlElementTag(const PPRP_XmlElementTag&) = default;
    PPRP_XmlElementTag& operator=(const PPRP_XmlElementTag&) = default;

    // Reads one tag markup run; false (and a cleared tag) when the run is no
    // tag. An attribute piece without '=' or quotes ends the reading, keeping
    // the attributes read so far.
    bool Parse(const std::wstring& markup);
    // Name not empty and every attribute with a name and a value.
    bool IsValid() const;

    const std::string& GetName() const { return mName; }
    void SetName(const std::string& name) { mName = name; }
    // Ignored when name or value is empty; replaces an existing value.
    void SetAttribute(const std::string& name, const std::string& value);
    // Empty when absent.
    std::string GetAttribute(const std::string& name) const;
    void RemoveAttribute(const std::string& name);
    const std::vector<Attribute>& GetAttributes() const { return mAttributes; }
    void Clear();
    // name attr="escaped value" ...
    std::string ToText() const;

    bool operator==(const PPRP_XmlElementTag& other) const
    {
        return mName == other.mName && mAttributes == other.mAttributes;
    }
    bool operator!=(const PPRP_XmlElementTag& other) const { return !(*this == other); }

private:
    std::string mName;
    std::vector<Attribute> mAttributes;
};

// One "name = \"value\"" piece of a tag; false when it has no '=' after its
// first character or no pair of double quotes after the '='.
bool PPRP_ParseAttribute(const std::wstring& piece, std::string& name, std::string& value);
