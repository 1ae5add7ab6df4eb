#pragma once
// TPDF_ColorantDetails: the trapping details of a job, the inks it prints.
// A handle over a dictionary holding "CD" (colorant name to device colorant
// dictionary) and an optional "TO" (the trap order, colorant names in the
// order trapping ranks them). Copies share the dictionary; nothing is cached.
//
// The details of a page are the four process inks of the Swop standard
// followed by every spot ink that the page's Separation and DeviceN colour
// spaces name, in the order first met.

#include <iosfwd>
#include <string>
#include <vector>

#include "GLOB/GLOB_Object.h"
#include "TPDF/parameters/TPDF_DeviceColorant.h"

class CPDF_Page;
class GLOB_Doc;

class TPDF_ColorantDetails {
public:
    // New details (indirect in doc, or in the default in-memory document)
    // with an empty "CD" and no "TO".
    explicit TPDF_ColorantDetails(const GLOB_Doc* doc);
    // The details of the page's colours. A Separation or DeviceN space whose
    // alternate space is not a device, CIE-based or ICC space throws
    // TPDF_Exception 1200004.
    TPDF_ColorantDetails(const CPDF_Page& page, const GLOB_Doc* doc);
    // New details holding the colorants (in vector order) and the trap order
    // (completed as SetTrapOrder does).
    TPDF_ColorantDetails(const std::vector<TPDF_DeviceColorant>& colorants, const std::vector<std::string>& trapOrder,
                         const GLOB_Doc* doc);
    // Wraps an existing details dictionary, unchecked.
    explicit TPDF_ColorantDetails(const GLOB_Object& dict);

    const GLOB_Object& GetObject() const { return m_Dict; }

    bool HasColorant(const std::string& name) const;
    // The keys of "CD", sorted byte-wise ascending.
    std::vector<std::string> GetColorantNames() const;
    // The colorant of that name; TPDF_Exception 1200016 when there is none.
    TPDF_DeviceColorant FindColorant(const std::string& name) const;
    // Stores the colorant under its own name, replacing one of that name;
    // a colorant of another back end is copied. The trap order is untouched.
    void AddColorant(const TPDF_DeviceColorant& colorant);

    bool HasTrapOrder() const;
    // The stored order (when "TO" is an array) followed by every other
    // colorant in sorted order.
    std::vector<std::string> GetTrapOrder() const;
    // Stores the names as given, followed by every colorant they lack.
    void SetTrapOrder(const std::vector<std::string>& names);

    std::ostream& Dump(std::ostream& out) const;

    // True when the object is usable trapping details; one message per
    // finding otherwise. Never throws for malformed input.
    static bool Validate(const GLOB_Object& object, std::string* report);

private:
    GLOB_Object GetColorantDict() const;

    GLOB_Object m_Dict;
};

std::ostream& operator<<(std::ostream& out, const TPDF_ColorantDetails& details);
