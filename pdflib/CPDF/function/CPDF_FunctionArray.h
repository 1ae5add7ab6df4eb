#pragma once
// CPDF_FunctionArray: the body of a PDF array of n functions that take the
// same m inputs and give one output each; together they act as one function
// of m inputs and n outputs (the form a shading may give, one function per
// colour component).

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "CPDF/function/CPDF_Function.h"
#include "CPDF/function/CPDF_FunctionCore.h"
#include "CPDF/function/iCPDF_FunctionArrayCore.h"

class GLOB_Doc;

class CPDF_FunctionArray : public CPDF_FunctionCore {
public:
    // One member, the default type 4 function (which gives its input back),
    // in the default document.
    CPDF_FunctionArray();
    // A new indirect array in doc holding the members' objects.
    CPDF_FunctionArray(const GLOB_Doc& doc, const std::vector<CPDF_Function>& functions);
    // Reads every element of a PDF array as a function; 1128008 when the
    // object is no array or the members do not fit together.
    explicit CPDF_FunctionArray(const GLOB_Object& object);
    CPDF_FunctionArray(const CPDF_FunctionArray& other) = default;
    CPDF_FunctionArray& operator=(const CPDF_FunctionArray& other) = default;

    // Same number of members, equal pairwise.
    bool operator==(const CPDF_FunctionArray& other) const;

    unsigned GetNumFunctions() const { return static_cast<unsigned>(ArrayCore().m_Functions.size()); }
    const CPDF_Function& GetFunction(unsigned index) const { return ArrayCore().m_Functions[index]; }
    CPDF_Function& GetFunction(unsigned index) { return ArrayCore().m_Functions[index]; }

    bool IsIdentity() const override;
    std::string GetTypeName() const override { return "Array"; }
    int GetFunctionType() const override { return CPDF_FT_Array; }
    std::ostream& Dump(std::ostream& out) const override;
    void EvaluateCore(double* inputs, double* outputs, std::size_t count) const override;
    const SubCore* GetBodyConst() const override { return m_SubCore.get(); }
    SubCore* GetBody() override { return m_SubCore.get(); }

private:
    iCPDF_FunctionArrayCore& ArrayCore() const { return static_cast<iCPDF_FunctionArrayCore&>(*m_SubCore); }
    void Build(const GLOB_Doc& doc, const std::vector<CPDF_Function>& functions);
};
