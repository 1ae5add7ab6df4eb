#include "TRPR/resources/TRPR_TrapSetResources.h"

#include "adm/ADM_Model.h"

#include <utility>
#include <vector>

namespace
{
constexpr const char* kSliderType = "ADM Slider Type";
constexpr const char* kPictureButtonType = "ADM Picture Push Button Type";

ADM_ItemTemplate TrapSetItem(std::int32_t id, const char* type, std::int32_t x, std::int32_t y, std::int32_t w,
                             std::int32_t h, const char* text = "")
{
    return ADM_ItemTemplate{id, type, ADM_Rect{x, y, x + w, y + h}, text, 0};
}

// The items both dialogs share; the switch button's text differs.
void AddSharedItems(std::vector<ADM_ItemTemplate>& items, std::int32_t top, const char* switchText)
{
    items.push_back(TrapSetItem(1804, kADMFrameType, 8, top, 300, 60, "Trap Set"));
    items.push_back(TrapSetItem(1800, kADMTextStaticType, 16, top + 14, 284, 14));
    items.push_back(TrapSetItem(1801, kADMButtonType, 16, top + 34, 90, 20, "Process Plan's"));
    items.push_back(TrapSetItem(1802, kADMButtonType, 112, top + 34, 90, 20, "Load..."));
    items.push_back(TrapSetItem(1803, kADMButtonType, 208, top + 34, 90, 20, "Save..."));
    items.push_back(TrapSetItem(1807, kADMFrameType, 8, top + 66, 300, 52, "Trapping Options"));
    items.push_back(TrapSetItem(1805, kADMCheckBoxType, 16, top + 80, 280, 14));
    items.push_back(TrapSetItem(1806, kADMCheckBoxType, 16, top + 98, 280, 14, "Only common object borders"));
    items.push_back(TrapSetItem(1808, kADMButtonType, 8, top + 126, 110, 22, switchText));
    items.push_back(TrapSetItem(1809, kADMButtonType, 128, top + 126, 90, 22));
    items.push_back(TrapSetItem(1810, kADMButtonType, 224, top + 126, 84, 22, "Cancel"));
    items.push_back(TrapSetItem(1811, kADMButtonType, 0, 0, 0, 0));
    items.push_back(TrapSetItem(1812, kADMButtonType, 0, 0, 0, 0));
}

ADM_DialogTemplate SimpleTemplate()
{
    ADM_DialogTemplate t;
    t.width = 316;
    t.height = 330;
    auto& items = t.items;
    items.push_back(TrapSetItem(1854, kADMFrameType, 8, 8, 300, 56, "Trap Size"));
    items.push_back(TrapSetItem(1850, kADMTextStaticType, 16, 24, 50, 14, "Width"));
    items.push_back(TrapSetItem(1851, kADMTextEditType, 70, 22, 70, 18));
    items.push_back(TrapSetItem(1852, kADMTextStaticType, 156, 24, 50, 14, "Height"));
    items.push_back(TrapSetItem(1853, kADMTextEditType, 210, 22, 70, 18));
    items.push_back(TrapSetItem(1861, kADMFrameType, 8, 70, 300, 84, "Trapping Threshold"));
    items.push_back(TrapSetItem(1855, kADMCheckBoxType, 16, 86, 14, 14));
    items.push_back(TrapSetItem(1856, kADMTextStaticType, 34, 86, 220, 14, "Use trapper threshold setting"));
    items.push_back(TrapSetItem(1857, kADMTextStaticType, 264, 86, 30, 14, "XX"));
    items.push_back(TrapSetItem(1858, kSliderType, 16, 108, 284, 20));
    items.push_back(TrapSetItem(1859, kADMTextStaticType, 16, 132, 40, 14, "Low"));
    items.push_back(TrapSetItem(1860, kADMTextStaticType, 260, 132, 40, 14, "High"));
    AddSharedItems(items, 160, "Show Detailed");
    return t;
}

ADM_DialogTemplate AdvancedTemplate()
{
    ADM_DialogTemplate t;
    t.width = 470;
    t.height = 470;
    auto& items = t.items;
    items.push_back(TrapSetItem(1900, kADMUserType, 8, 8, 120, 150));
    items.push_back(TrapSetItem(1901, kADMUserType, 136, 8, 326, 300));
    const std::int32_t x = 140, w = 140;
    auto label = [&](std::int32_t id, std::int32_t row, const char* text) {
        items.push_back(TrapSetItem(id, kADMTextStaticType, x, 12 + row * 24, w, 14, text));
    };
    auto field = [&](std::int32_t id, std::int32_t row, const char* type = kADMTextEditType) {
        items.push_back(TrapSetItem(id, type, x + w + 8, 10 + row * 24, 90, 18));
    };
    auto box = [&](std::int32_t id, std::int32_t row, const char* text) {
        items.push_back(TrapSetItem(id, kADMCheckBoxType, x, 12 + row * 24, 300, 14, text));
    };
    // General
    items.push_back(TrapSetItem(1910, kADMFrameType, x - 4, 8, 322, 110, "General"));
    label(1911, 0, "Width");
    field(1912, 0);
    label(1914, 1, "Height");
    field(1913, 1);
    label(1915, 2, "Common Density Limit");
    field(1916, 2);
    label(1918, 3, "Centerline Trap Limit");
    field(1919, 3);
    items.push_back(TrapSetItem(1920, kADMTextStaticType, x + w + 100, 84, 20, 14, "%"));
    items.push_back(TrapSetItem(1921, kADMTextStaticType, x, 110, 10, 4));
    // Geometry
    items.push_back(TrapSetItem(1922, kADMTextStaticType, x, 12, w, 14, "Trap Trimming"));
    field(1923, 0, kADMPopupListType);
    items.push_back(TrapSetItem(1924, kADMTextStaticType, x, 36, w, 14, "Line Join Style"));
    field(1925, 1, kADMPopupListType);
    items.push_back(TrapSetItem(1926, kADMTextStaticType, x, 60, w, 14, "Miter Limit"));
    field(1927, 2);
    box(1928, 4, "Mitered Corners");
    box(1929, 5, "Clipped Chokes");
    items.push_back(TrapSetItem(1930, kADMFrameType, x - 4, 90, 322, 60, "Three-Color Joins"));
    // Black
    items.push_back(TrapSetItem(1931, kADMTextStaticType, x, 12, w, 14, "Black Width Scaling"));
    field(1932, 0);
    items.push_back(TrapSetItem(1933, kADMTextStaticType, x, 36, w, 14, "Black is"));
    items.push_back(TrapSetItem(1935, kADMTextStaticType, x, 60, w, 14, "ink intensities above"));
    field(1936, 2);
    items.push_back(TrapSetItem(1937, kADMTextStaticType, x + w + 100, 60, 20, 14, "%"));
    box(1938, 4, "Overprint all black filled objects");
    box(1939, 5, "Overprint all black bitmaps");
    // Small Text
    items.push_back(TrapSetItem(1940, kADMTextStaticType, x, 12, w, 14, "Scale traps by"));
    field(1941, 0);
    items.push_back(TrapSetItem(1943, kADMTextStaticType, x, 36, w, 14, "for colored text up to"));
    field(1944, 1);
    items.push_back(TrapSetItem(1947, kADMTextStaticType, x, 60, w, 14, "Overprint black text up to"));
    field(1948, 2);
    items.push_back(TrapSetItem(1949, kADMTextStaticType, x + w + 100, 60, 20, 14, "pt"));
    // Images
    box(1950, 0, "Trap between images and objects");
    box(1951, 1, "Trap between images and images");
    items.push_back(TrapSetItem(1952, kADMTextStaticType, x, 60, w, 14, "Trap Direction"));
    field(1953, 2, kADMPopupListType);
    items.push_back(TrapSetItem(1954, kADMTextStaticType, x, 84, w, 14, "Trap Resolution"));
    field(1955, 3);
    items.push_back(TrapSetItem(1957, kADMTextStaticType, x, 108, w, 14, "Bitmap"));
    field(1958, 4, kADMPopupListType);
    // Inks
    items.push_back(TrapSetItem(1960, kADMFrameType, x - 4, 8, 322, 300, "Inks"));
    items.push_back(TrapSetItem(1961, kADMUserType, x, 24, 300, 180));
    items.push_back(TrapSetItem(1962, kADMTextStaticType, x, 212, w, 14, "Minimum Absolute Step Limit"));
    items.push_back(TrapSetItem(1963, kADMTextEditType, x + w + 8, 210, 90, 18));
    items.push_back(TrapSetItem(1964, kADMTextStaticType, x + w + 100, 212, 20, 14, "%"));
    items.push_back(TrapSetItem(1965, kADMTextStaticType, x, 240, 100, 14, "Colorant Order"));
    items.push_back(TrapSetItem(1966, kPictureButtonType, x + 110, 236, 22, 22));
    items.push_back(TrapSetItem(1967, kPictureButtonType, x + 136, 236, 22, 22));
    // Thin Lines
    items.push_back(TrapSetItem(1980, kADMTextStaticType, x, 12, w, 14, "Strokes with width up to"));
    items.push_back(TrapSetItem(1981, kADMTextEditType, x + w + 8, 10, 60, 18));
    items.push_back(TrapSetItem(1982, kADMTextStaticType, x + w + 72, 12, 40, 14, "times"));
    items.push_back(TrapSetItem(1985, kADMTextStaticType, x, 36, w, 14, "Black strokes with width up to"));
    items.push_back(TrapSetItem(1986, kADMTextEditType, x + w + 8, 34, 60, 18));
    items.push_back(TrapSetItem(1987, kADMTextStaticType, x + w + 72, 36, 20, 14, "pt"));
    AddSharedItems(items, 316, "Show Simplified");
    return t;
}
}  // namespace

static ADM_DialogTemplate PropertiesTemplate()
{
    ADM_DialogTemplate t;
    t.width = 354;
    t.height = 380;
    auto& items = t.items;
    items.push_back(TrapSetItem(2114, kADMUserType, 6, 6, 110, 300));
    items.push_back(TrapSetItem(2142, kADMFrameType, 122, 2, 226, 320));
    items.push_back(TrapSetItem(2115, kADMTextStaticType, 128, 10, 214, 14));
    items.push_back(TrapSetItem(2117, kADMUserType, 128, 30, 60, 24));
    items.push_back(TrapSetItem(2118, kADMUserType, 196, 30, 70, 24));
    items.push_back(TrapSetItem(2119, kADMUserType, 274, 30, 60, 24));
    items.push_back(TrapSetItem(2120, kADMTextStaticType, 128, 58, 90, 14, "Neutral Density"));
    items.push_back(TrapSetItem(2121, kADMTextStaticType, 128, 74, 60, 14, "ND"));
    items.push_back(TrapSetItem(2122, kADMTextStaticType, 196, 74, 70, 14, "ND"));
    items.push_back(TrapSetItem(2123, kADMTextStaticType, 274, 74, 60, 14, "ND"));
    items.push_back(TrapSetItem(2143, kADMUserType, 128, 92, 214, 90));
    items.push_back(TrapSetItem(2124, kADMUserType, 128, 92, 214, 90));
    items.push_back(TrapSetItem(2126, kADMCheckBoxType, 128, 186, 120, 14, "Overprint"));
    items.push_back(TrapSetItem(2131, kADMFrameType, 124, 202, 222, 44, "Trap Size"));
    items.push_back(TrapSetItem(2127, kADMTextStaticType, 128, 220, 40, 14, "Width"));
    items.push_back(TrapSetItem(2128, kADMTextEditType, 170, 218, 60, 18));
    items.push_back(TrapSetItem(2129, kADMTextStaticType, 236, 220, 40, 14, "Height"));
    items.push_back(TrapSetItem(2130, kADMTextEditType, 278, 218, 60, 18));
    items.push_back(TrapSetItem(2132, kADMTextStaticType, 128, 252, 80, 14, "Trap Trimming"));
    items.push_back(TrapSetItem(2133, kADMPopupListType, 210, 250, 120, 18));
    items.push_back(TrapSetItem(2134, kADMTextStaticType, 128, 272, 80, 14, "Line Join Style"));
    items.push_back(TrapSetItem(2135, kADMPopupListType, 210, 270, 120, 18));
    items.push_back(TrapSetItem(2136, kADMTextStaticType, 128, 292, 80, 14, "Miter Limit"));
    items.push_back(TrapSetItem(2137, kADMTextEditType, 210, 290, 60, 18));
    items.push_back(TrapSetItem(2140, kADMFrameType, 124, 310, 222, 40, "3-Color Joins"));
    items.push_back(TrapSetItem(2138, kADMCheckBoxType, 128, 326, 100, 14, "Mitered Corners"));
    items.push_back(TrapSetItem(2139, kADMCheckBoxType, 236, 326, 100, 14, "Clipped Chokes"));
    items.push_back(TrapSetItem(2141, kADMTextStaticType, 6, 356, 220, 14));
    items.push_back(TrapSetItem(2110, kADMButtonType, 232, 354, 56, 22, "Apply"));
    items.push_back(TrapSetItem(2111, kADMButtonType, 292, 354, 56, 22, "Revert"));
    items.push_back(TrapSetItem(2112, kADMButtonType, 0, 0, 0, 0));
    items.push_back(TrapSetItem(2113, kADMButtonType, 0, 0, 0, 0));
    return t;
}

void TRPR_RegisterPropertiesDialog()
{
    ADM_Model& model = ADM_GetModel();
    if (!model.resources.count(2100))
        model.AddDialogResource(2100, PropertiesTemplate());
}

void TRPR_RegisterTrapSetDialogs()
{
    ADM_Model& model = ADM_GetModel();
    if (!model.resources.count(1700))
        model.AddDialogResource(1700, SimpleTemplate());
    if (!model.resources.count(1701))
        model.AddDialogResource(1701, AdvancedTemplate());
}

const char* TRPR_TrapSetStringLines()
{
    return "STRING 10176 \"Load Trap Set\"\n"
           "STRING 10177 \"Save Trap Set\"\n"
           "STRING 10183 \"Delete existing traps\"\n"
           "STRING 10184 \"Delete traps in selection\"\n"
           "STRING 10188 \"Trap Page\"\n"
           "STRING 10189 \"Trap Selection\"\n"
           "STRING 10194 \"Default\"\n"
           "STRING 10195 \"From process plan\"\n"
           "STRING 10196 \"From PDF file\"\n"
           "STRING 10197 \"Trap set '%s'\"\n"
           "STRING 10198 \"Modified/unsaved\"\n"
           "STRING 10199 \"The current page does not contain a process plan trap set\"\n"
           "STRING 10200 \"The trap set file '%s' does not exist\"\n"
           "STRING 10201 \"Failed to load trap set file '%s'\"\n"
           "STRING 10202 \"Failed to save trap set to file '%s'\"\n"
           "STRING 10210 \"General\"\n"
           "STRING 10211 \"Geometry\"\n"
           "STRING 10212 \"Black\"\n"
           "STRING 10213 \"Small Text\"\n"
           "STRING 10214 \"Images\"\n"
           "STRING 10215 \"Inks\"\n"
           "STRING 10216 \"Thin Lines\"\n"
           "STRING 10272 \"    Colorant    \"\n"
           "STRING 10273 \"       Type       \"\n"
           "STRING 10274 \"Neutral\\r\\nDensity\"\n"
           "STRING 10275 \"Step\\r\\nLimit(%)\"\n"
           "STRING 10276 \"Color\\r\\nScaling(%)\"\n"
           "STRING 10277 \"Treat as\\r\\nBlack\"\n"
           "STRING 10278 \"Step Limit\"\n"
           "STRING 10279 \"Enter the Step Limit to use for all inks\"\n"
           "STRING 10280 \"Color Scaling\"\n"
           "STRING 10281 \"Enter the Color Scaling to use for all inks\"\n"
           "STRING 10282 \"%.3f\"\n"
           "STRING 10283 \"%.0f\"\n"
           "STRING 10284 \"%.0f\"\n";
}

const char* TRPR_ColorTablesStringLines()
{
    return "STRING 10327 \"~\"\n"
           "STRING 10328 \"The value must be between 0%% and 100%% %s.\"\n"
           "STRING 10329 \"#xxx.x\"\n"
           "STRING 10333 \"*\"\n"
           "STRING 10334 \", \"\n";
}

const char* TRPR_PropertiesStringLines()
{
    return "STRING 10285 \"Properties Viewer\"\n"
           "STRING 10296 \"%d Trap\"\n"
           "STRING 10297 \"%d Traps\"\n"
           "STRING 10298 \"%d Border\"\n"
           "STRING 10299 \"%d Borders\"\n"
           "STRING 10300 \"%d Filled Object\"\n"
           "STRING 10301 \"%d Filled Objects\"\n"
           "STRING 10302 \"%d Stroked Object\"\n"
           "STRING 10303 \"%d Stroked Objects\"\n"
           "STRING 10304 \"%d Masked Image\"\n"
           "STRING 10305 \"%d Masked Images\"\n"
           "STRING 10306 \"%d Gradient\"\n"
           "STRING 10307 \"%d Gradients\"\n"
           "STRING 10308 \"%d Copydot Image\"\n"
           "STRING 10309 \"%d Copydot Images\"\n"
           "STRING 10310 \"%d Complex Bitmap\"\n"
           "STRING 10311 \"%d Complex Bitmaps\"\n"
           "STRING 10312 \"%d Ceps Object\"\n"
           "STRING 10313 \"%d Ceps Objects\"\n"
           "STRING 10314 \"%d PSByPass Object\"\n"
           "STRING 10315 \"%d PSByPass Objects\"\n"
           "STRING 10316 \"%d OPIByPass Object\"\n"
           "STRING 10317 \"%d OPIByPass Objects\"\n"
           "STRING 10318 \"%d OPIProxy Object\"\n"
           "STRING 10319 \"%d OPIProxy Objects\"\n"
           "STRING 10320 \"%d Transparent Object\"\n"
           "STRING 10321 \"%d Transparent Objects\"\n"
           "STRING 10322 \"%s, %s\"\n"
           "STRING 10323 \"%s, %s, %s\"\n"
           "STRING 10324 \"%.2f\"\n"
           "STRING 10335 \"You have unapplied changes for the selected traps and/or objects.\\n\\nDo you want to apply these changes?\"\n"
           "STRING 10336 \"The following trap properties need to be entered:\\n\"\n"
           "STRING 10337 \"\\nat least one trap color tint\"\n"
           "STRING 10338 \"\\nall trap color tints must be set to a value\"\n"
           "STRING 10339 \"\\nthe trap width\"\n"
           "STRING 10340 \"\\nthe trap height\"\n"
           "STRING 10341 \"\\nthe trap trimming\"\n"
           "STRING 10343 \"\\nthe line join style\"\n"
           "STRING 10344 \"\\nthe miter limit\"\n"
           "STRING 10345 \"\\nthe trap direction\"\n"
           "STRING 10346 \"\\nthe mitered corners for 3-color joins\"\n"
           "STRING 10347 \"\\nthe clipped choke for 3-color joins\"\n"
           "STRING 10348 \"All trap properties must be specified when untrapped borders are selected.\\n\"\n"
           "STRING 14044 \"%d Object\"\n"
           "STRING 14045 \"%d Objects\"\n"
           "STRING 14046 \"%d Text Object\"\n"
           "STRING 14047 \"%d Text Objects\"\n"
           "STRING 14048 \"%d Image\"\n"
           "STRING 14049 \"%d Images\"\n";
}
