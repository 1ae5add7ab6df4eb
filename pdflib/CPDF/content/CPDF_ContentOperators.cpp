#include "CPDF/content/CPDF_ContentOperators.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

struct OperatorEntry {
    int32_t code;
    const char* name;
};

constexpr int kOperatorCount = 76;

const OperatorEntry kOperators[kOperatorCount] = {
    {0, "b"},    {1, "B"},    {2, "b*"},   {3, "B*"},   {4, "BDC"},  {5, "BI"},   {6, "BMC"},  {7, "BT"},
    {8, "BX"},   {9, "c"},    {10, "cm"},  {11, "cs"},  {12, "CS"},  {13, "d"},   {14, "d0"},  {15, "d1"},
    {16, "Do"},  {17, "DP"},  {18, "EI"},  {19, "EMC"}, {20, "ET"},  {21, "EX"},  {22, "f"},   {23, "F"},
    {24, "f*"},  {25, "g"},   {26, "G"},   {27, "gs"},  {28, "h"},   {29, "i"},   {30, "ID"},  {31, "j"},
    {32, "J"},   {33, "k"},   {34, "K"},   {35, "l"},   {36, "m"},   {37, "M"},   {38, "MP"},  {39, "n"},
    {40, "PS"},  {41, "q"},   {42, "Q"},   {43, "re"},  {44, "rg"},  {45, "RG"},  {46, "ri"},  {47, "s"},
    {48, "S"},   {49, "sc"},  {50, "SC"},  {51, "scn"}, {52, "SCN"}, {53, "sh"},  {54, "Tc"},  {55, "Td"},
    {56, "TD"},  {57, "Tf"},  {58, "Tj"},  {59, "TJ"},  {60, "TL"},  {61, "Tm"},  {62, "Tr"},  {63, "Ts"},
    {64, "Tw"},  {65, "Tz"},  {66, "T*"},  {67, "v"},   {68, "w"},   {69, "W"},   {70, "W*"},  {71, "y"},
    {72, "'"},   {73, "\""},  {74, "DumpGS"}, {75, "Print"}};

// The entries sorted by operator text, in unsigned byte order.
OperatorEntry g_ByName[kOperatorCount];
bool g_Built = false;

bool NameLess(const OperatorEntry& a, const OperatorEntry& b)
{
    return std::strcmp(a.name, b.name) < 0;  // strcmp compares as unsigned bytes
}

}  // namespace

void CPDF_InitContentOperatorTables()
{
    if (g_Built)
        return;
    std::copy(std::begin(kOperators), std::end(kOperators), g_ByName);
    std::sort(std::begin(g_ByName), std::end(g_ByName), NameLess);
    g_Built = true;
}

CPDF_ContentOperator CPDF_GetContentOperatorCode(const char* name)
{
    CPDF_InitContentOperatorTables();
    const OperatorEntry key{-1, name};
    const OperatorEntry* found = std::lower_bound(std::begin(g_ByName), std::end(g_ByName), key, NameLess);
    if (found == std::end(g_ByName) || std::strcmp(found->name, name) != 0)
        return -1;
    return found->code;
}

const char* CPDF_GetContentOperatorName(CPDF_ContentOperator code)
{
    CPDF_InitContentOperatorTables();
    if (code < 0 || code >= kOperatorCount)
        return "";
    return kOperators[code].name;
}
