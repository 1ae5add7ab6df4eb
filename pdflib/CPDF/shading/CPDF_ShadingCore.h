#pragma once
// CPDF_ShadingCore: the body of a shading handle, a typed view over a shading
// dictionary (types 1 to 3) or stream (types 4 to 7). It keeps only the
// object and reads or writes its entries on every call, so every view of one
// object sees every change. Each shading type derives its own body.

#include <cstdint>
#include <iosfwd>
#include <string>

#include "GLOB/GLOB_Object.h"
#include "GRPH/GRPH_Point.h"
#include "GRPH/GRPH_Rect.h"

class CPDF_Color;
class CPDF_ColorSpace;
class CPDF_Function;
class CPDF_ShadingExtend;

// The ShadingType entry; 0 is the answer of an empty handle.
enum CPDF_ShadingType : int32_t {
    CPDF_ST_None = 0,
    CPDF_ST_FunctionBased = 1,
    CPDF_ST_Axial = 2,
    CPDF_ST_Radial = 3,
    CPDF_ST_FreeFormGouraud = 4,
    CPDF_ST_LatticeFormGouraud = 5,
    CPDF_ST_CoonsPatch = 6,
    CPDF_ST_TensorPatch = 7
};

// The far point of a point in a direction, with 32767 and -32768 standing for
// infinity: per coordinate 32767 where the direction's component is positive,
// -32768 where it is negative or not a number, the point's own coordinate
// where it is 0.
GRPH_Point CPDF_ClampToInteger16(const GRPH_Point& point, const GRPH_Point& direction);

class CPDF_ShadingCore {
public:
    virtual ~CPDF_ShadingCore();

    // The rectangle the shading's geometry covers, in its own space.
    virtual GRPH_Rect ComputeBounds() const = 0;
    virtual std::string TypeName() const = 0;
    // Replaces Function by a copy of the function's object made in the
    // shading's document.
    virtual void SetFunction(const CPDF_Function& function);
    // "Shading: " and the type name, without a line break.
    virtual std::ostream& Dump(std::ostream& out) const = 0;
    // Whether the object is a valid shading of this body's kind.
    virtual bool Validate(const GLOB_Object& object, std::string* messages) const = 0;

    const GLOB_Object& GetObject() const { return m_Object; }
    int32_t GetShadingType() const;

    CPDF_ColorSpace GetColorSpace() const;
    void SetColorSpace(const CPDF_ColorSpace& colorSpace);
    bool GetBackground(CPDF_Color* color) const;
    void SetBackground(const CPDF_Color& color);
    // BBox in array order (x0 y0 x1 y1), not reordered.
    bool GetBBox(GRPH_Rect* rect) const;
    void SetBBox(const GRPH_Rect& rect);
    bool GetAntiAlias(bool* value) const;
    bool IsAntiAlias() const;
    void SetAntiAlias(bool value);
    bool FindFunction(GLOB_Object* function) const;

    // ComputeBounds limited to BBox when there is one. The result always lies
    // within -32768 to 32767.
    GRPH_Rect GetBounds() const;

    // Same object of the same back end.
    bool operator==(const CPDF_ShadingCore& other) const;
    bool operator!=(const CPDF_ShadingCore& other) const { return !(*this == other); }

    // The checks every kind shares; messages go to the report, one per line.
    static bool ValidateCommon(const GLOB_Object& object, int32_t expectedType, std::string* messages);
    // Refuses a colour space of the Pattern family.
    static bool CheckColorSpace(const CPDF_ColorSpace& colorSpace, std::string* messages);
    static bool CheckColorDimension(const CPDF_Color& color, const CPDF_ColorSpace& colorSpace,
                                    std::string* messages);

    // Clamps a rectangle into -32768 .. 32767; a coordinate that is not a
    // number goes to the limit that widens the rectangle.
    static GRPH_Rect LimitToInteger16(const GRPH_Rect& rect);

protected:
    CPDF_ShadingCore() = default;
    CPDF_ShadingCore(const CPDF_ShadingCore&) = default;
    CPDF_ShadingCore& operator=(const CPDF_ShadingCore&) = default;
    // A body over a dictionary it has just written (building constructors).
    explicit CPDF_ShadingCore(const GLOB_Object& object) : m_Object(object) {}

    // Validates the object with this body's Validate and keeps it; throws
    // 1128012 with the collected messages otherwise.
    void Attach(const GLOB_Object& object);
    // Takes the object without a check (building constructors).
    void SetObject(const GLOB_Object& object) { m_Object = object; }
    // Stores a value under the key, copied into the shading's back end when
    // it was made in another.
    void PutEntry(const std::string& key, const GLOB_Object& value) const;
    // A new dictionary of the given type, with its colour space and function,
    // the common start of the building constructors.
    static GLOB_Object MakeShadingDict(const GLOB_Doc& doc, int32_t type, const CPDF_ColorSpace& colorSpace,
                                       const GLOB_Object& function);
    // A new direct array of reals in the document.
    static GLOB_Object MakeRealArray(const GLOB_Doc& doc, const double* values, int32_t count);
    // The numbers of an entry that must be an array of at least count
    // numbers; false when the entry is absent. Fails in the object layer
    // when it is no such array.
    bool FindNumbers(const std::string& key, double* values, int32_t count) const;
    // The Domain [t0 t1] and Extend entries of the axial and radial types:
    // Domain defaults to [0 1], Extend to [false false].
    bool FindParameterDomain(double* domain) const;
    void GetParameterDomain(double* domain) const;
    void SetParameterDomain(const double* domain) const;
    bool FindExtendEntry(CPDF_ShadingExtend* extend) const;
    CPDF_ShadingExtend GetExtendEntry() const;
    void SetExtendEntry(const CPDF_ShadingExtend& extend) const;
    // The Function entry, or an empty object when there is none.
    GLOB_Object GetFunctionEntry() const;
    // Element of Coords, or a new real put in its place.
    double GetCoord(int32_t index) const;
    void SetCoord(int32_t index, double value) const;

private:
    GLOB_Object m_Object;
};
