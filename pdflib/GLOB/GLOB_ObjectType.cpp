#include "GLOB/GLOB_ObjectType.h"

namespace {

struct TypeName {
    int32_t m_Code;
    const char* m_Name;
};

const TypeName kTypeNames[] = {
    {0, "Null"}, {1, "Boolean"}, {2, "Integer"}, {3, "Real"}, {4, "Name"},     {5, "String"},
    {6, "Array"}, {7, "Dict"},   {8, "Stream"},  {9, "Mark"}, {10, "Reference"},
};
constexpr int32_t kTypeCount = static_cast<int32_t>(sizeof kTypeNames / sizeof kTypeNames[0]);

}  // namespace

const char* GLOB_GetTypeName(int32_t type)
{
    return type >= 0 && type < kTypeCount ? kTypeNames[type].m_Name : "Unknown";
}

const wchar_t* GLOB_GetTypeNameW(int32_t type)
{
    // Each name converted once into its own buffer of 10 wide characters.
    static wchar_t buffers[kTypeCount + 1][10];
    const int32_t slot = type >= 0 && type < kTypeCount ? type : kTypeCount;
    wchar_t* buffer = buffers[slot];
    if (buffer[0] == 0) {
        const char* name = GLOB_GetTypeName(type);
        int i = 0;
        for (; i < 9 && name[i]; ++i)
            buffer[i] = static_cast<unsigned char>(name[i]);
        buffer[i] = 0;
    }
    return buffer;
}
