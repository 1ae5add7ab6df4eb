// The per-object questions of a built page on hand-built contexts: the page
// set-up's grid factor, object kinds, properties and element types, screens,
// overprint (with the rebuild it causes), new parameters, the property
// filters and the colours on both sides of a boundary.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_FatalException.h"
#include "TENG/core/TENG_BoundaryColours.h"
#include "TENG/core/TENG_ContextSetup.h"
#include "TENG/core/TENG_EngineServices.h"
#include "TENG/core/TENG_PropertyFilters.h"
#include "TENG/core/TENG_RegionIds.h"
#include "TENG_RegionTestSupport.h"
#include "TPDF/TPDF_BoundaryID.h"
#include "TPDF/TSIF_ObjectSpec.h"
#include "testsupport/VX_LogCapture.h"

namespace {

// Rebuild double: counts calls, remembers the last arguments, answers `result`.
struct RebootDouble {
    static inline int calls = 0;
    static inline int32_t last = -1;
    static inline int finalFlag = -1;
    static inline int result = 1;
    static int Reboot(TENG_EngineContext&, int32_t l, int f)
    {
        ++calls;
        last = l;
        finalFlag = f;
        return result;
    }
    static void Install(int answer = 1)
    {
        calls = 0;
        last = finalFlag = -1;
        result = answer;
        TENG_EngineServices::Instance().reboot_allgeo = &Reboot;
    }
};

class TENG_ObjectPropertyTest : public ::testing::Test {
protected:
    TENG_ObjectPropertyTest() : page(2) {}
    ~TENG_ObjectPropertyTest() override { TENG_EngineServices::ResetForTests(); }

    int32_t Add(int32_t id, int32_t type, int32_t flags, std::vector<float> colour = {0.5f, 0.0f})
    {
        const int32_t o = page.Object(id, id, flags, colour, type);
        page.Rect(o, id, id, id + 5.0, id + 5.0, o);
        return o;
    }
    void Index() { genid2index(page.c); }

    TENG_RegionPage page;
};

TEST(TENG_PageSetupTest, GridFactorOfThePageBox)
{
    struct Case {
        double w, h, f;
    } cases[] = {{612, 792, 1.0}, {2000, 2000, std::sqrt(4e6 / 750000.0)}, {5000, 5000, 4.0}, {0, 0, 1.0}};
    for (const Case& k : cases) {
        const double box[4] = {0.0, 0.0, k.w, k.h};
        EXPECT_NEAR(TENG_PageSizeFactor(box), k.f, 1e-12) << k.w;
    }
    EXPECT_NEAR(std::sqrt(4e6 / 750000.0), 2.309, 5e-4);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double bad[4] = {0.0, 0.0, nan, 10.0};
    EXPECT_EQ(TENG_PageSizeFactor(bad), 1.0);
}

TEST_F(TENG_ObjectPropertyTest, ElementTypesAndKinds)
{
    struct Case {
        int32_t type, flags, elementType, kind;
    } cases[] = {
        {0, 0, 0, 0},
        {0, TENG_kFlagStrokeOutline, 1, 0},
        {0, TENG_kFlagText, 2, 1},
        {4, 0, 3, 2},
        {5, TENG_kFlagTracedMask, 4, 2},
        {2, 0, 5, 3},
        {5, 0, 6, 4},
        {6, 0, 7, 5},
        {4, TENG_kFlagTracedMask | TENG_kFlagComplexBitmap, 8, 2},
        {7, 0, 9, 6},
        {8, 0, 10, 7},
        {9, 0, 11, -1},
        {4, TENG_kFlagTracedMask | TENG_kFlagComplexBitmap | TENG_kFlagTransparentOnly, 12, 2},
    };
    int32_t id = 1;
    for (const Case& k : cases)
        Add(id++, k.type, k.flags);
    Index();
    id = 1;
    for (const Case& k : cases) {
        TSIF_ObjectSpec spec;
        TENG_GetObjectProperties(page.c, id, spec);
        EXPECT_EQ(spec.GetElementType(), k.elementType) << "object " << id;
        if (k.kind >= 0) {
            EXPECT_EQ(spec.GetKind(), k.kind) << "object " << id;
        }
        EXPECT_EQ(spec.GetObjectID(), id);
        ++id;
    }
    // An ID the engine does not know leaves the description as given.
    TSIF_ObjectSpec untouched;
    TENG_GetObjectProperties(page.c, 999, untouched);
    EXPECT_TRUE(untouched.TestFlag(TSIF_ObjectSpec::NothingSet));
    EXPECT_EQ(untouched.GetElementType(), -1);
}

TEST_F(TENG_ObjectPropertyTest, ColourListOverprintModeAndSourceKinds)
{
    Add(1, 4, 0, {0.5f, 0.0f});                        // image painting 0.5 and 0
    Add(2, 0, TENG_kFlagSeparationPaint, {0.25f, -1.0f});  // overprinting fill
    Add(3, 0, 0, {});                                  // no colour row
    Index();
    TSIF_ObjectSpec image, fill, none;
    TENG_GetObjectProperties(page.c, 1, image);
    TENG_GetObjectProperties(page.c, 2, fill);
    TENG_GetObjectProperties(page.c, 3, none);
    EXPECT_EQ(image.GetColorants(), (TPDF_TintList{{0.5, 1, 1}, {0.0, 1, 0}}));
    EXPECT_EQ(image.GetMode(), 0);
    EXPECT_EQ(fill.GetColorants(), (TPDF_TintList{{0.25, 1, 0}, {0.0, 0, 0}}));
    EXPECT_EQ(fill.GetMode(), 1);
    EXPECT_FALSE(none.TestFlag(TSIF_ObjectSpec::ColorantsDefined));
    EXPECT_EQ(none.GetColorants(), (TPDF_TintList{{0.0, 1, 0}, {0.0, 1, 0}}));
    EXPECT_EQ(none.GetMode(), 0);
}

TEST_F(TENG_ObjectPropertyTest, ObjectKindsOfAPathPage)
{
    Add(1, 0, 0);
    Add(2, 0, TENG_kFlagStrokeOutline);
    Add(3, 0, TENG_kFlagText);
    uint32_t bits = 0;
    TENG_GetObjectKinds(page.c, 9, bits);
    EXPECT_EQ(bits, 0x3u);
    Add(4, 12, 0);
    EXPECT_THROW(TENG_GetObjectKinds(page.c, 9, bits), GLIB_FatalException);
}

TEST_F(TENG_ObjectPropertyTest, Screens)
{
    Add(1, 0, 0);
    Add(2, 5, 0);  // copydot: not screenable
    Add(3, 4, 0);
    Index();
    for (int32_t o = 1; o <= 3; ++o)
        page.c.Object(o).description[TENG_kPropertyIndexWord] = TENG_kPropertyNotAssigned;
    std::vector<int32_t> ids, screens, curves, indices;
    TENG_GetScreenableObjects(page.c, ids);
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 3}));
    TENG_GetObjectScreens(page.c, screens, curves, nullptr, nullptr);
    EXPECT_EQ(screens, (std::vector<int32_t>{-1, -1, -1}));  // never assigned

    EXPECT_EQ(TENG_ResetObjectScreens(page.c), 3);
    TENG_GetObjectScreens(page.c, screens, curves, &indices, nullptr);
    EXPECT_EQ(screens, (std::vector<int32_t>{-2, -2, -2}));
    EXPECT_EQ(curves, (std::vector<int32_t>{-2, -2, -2}));

    TENG_SetObjectScreen(page.c, 3, 17, 4, {1, 2, 3});
    TENG_SetObjectScreen(page.c, 999, 18, 4, {1});  // no such object
    TENG_SetObjectScreen(page.c, 1, 17, 5, {1, 2, 3});
    TENG_PropertyTable saved;
    TENG_GetObjectScreens(page.c, screens, curves, &indices, &saved);
    EXPECT_EQ(screens, (std::vector<int32_t>{17, -2, 17}));
    EXPECT_EQ(curves, (std::vector<int32_t>{5, -2, 4}));
    ASSERT_EQ(saved.records.size(), 1u);
    TSIF_ObjectSpec spec;
    TENG_GetObjectProperties(page.c, 3, spec);
    EXPECT_EQ(spec.GetScreenID(), 17);
    EXPECT_EQ(spec.GetCalibrationID(), 4);
    EXPECT_EQ(spec.GetAngles(), (std::vector<int32_t>{1, 2, 3}));

    // Restore into a context whose table is empty: entries are interned again.
    const std::vector<int32_t> savedIndices = indices, savedCurves = curves;
    page.c.properties.Clear();
    TENG_SetAllObjectsScreen(page.c, 40, 1, {9});
    TENG_RestoreObjectScreens(page.c, savedIndices, savedCurves, {0, 0, 0}, saved);
    TENG_GetObjectScreens(page.c, screens, curves, nullptr, nullptr);
    EXPECT_EQ(screens, (std::vector<int32_t>{17, -2, 17}));
    EXPECT_EQ(curves, savedCurves);
}

TEST_F(TENG_ObjectPropertyTest, OverprintRebuildsOnceAndOnlyOnChange)
{
    Add(1, 0, TENG_kFlagSeparationPaint, {0.5f, -1.0f});
    Add(2, 0, 0, {0.5f, 0.0f});
    Index();
    RebootDouble::Install();
    TENG_SetObjectOverprint(page.c, {1, 77}, {});  // already overprints; 77 names nothing
    EXPECT_EQ(RebootDouble::calls, 0);

    TENG_SetObjectOverprint(page.c, {2}, {1});
    EXPECT_EQ(RebootDouble::calls, 1);
    EXPECT_EQ(RebootDouble::last, 2);
    EXPECT_EQ(RebootDouble::finalFlag, 1);
    EXPECT_TRUE(page.c.Object(2).description[TENG_kObjectFlagsWord] & TENG_kFlagSeparationPaint);
    EXPECT_FALSE(page.c.Object(1).description[TENG_kObjectFlagsWord] & TENG_kFlagSeparationPaint);
    EXPECT_LT(page.ColourOf(2)[1], -0.5f);  // the zero tint no longer paints
}

TEST_F(TENG_ObjectPropertyTest, FailedRebuildFailsTheCallAndLeavesNoUsableMap)
{
    Add(1, 0, 0);
    Index();
    page.c.analysisComplete = 1;
    RebootDouble::Install(0);
    try {
        TENG_SetObjectOverprint(page.c, {1}, {});
        FAIL() << "a failed rebuild was reported as success";
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1227001);
    }
    EXPECT_EQ(page.c.analysisComplete, 0);
}

TEST_F(TENG_ObjectPropertyTest, NewParametersRegroupOnlyWhenTransparencyChanges)
{
    Add(1, 0, 0, {0.5f, -1.0f});
    Add(2, 0, 0, {-1.0f, 0.3f});
    Index();
    TENG_EngineParameters p;
    p.separationNames = {"Cyan", "Spot"};
    p.separationRecords.assign(2, TENG_SeparationRecord{});
    p.separationRecords[0].colorantType = 1;
    p.separationRecords[1].colorantType = 1;
    p.complexBitmapTimeout = 12.0;
    TENG_SetParameters(page.c, p);
    EXPECT_EQ(page.c.complexBitmapTimeout, 12.0);
    EXPECT_EQ(page.c.hasTransparentSeparation, 0);
    EXPECT_EQ(page.c.Object(2).description[TENG_kObjectFlagsWord], 0);

    p.separationRecords[1].colorantType = 0;  // the spot becomes transparent
    TENG_SetParameters(page.c, p);
    EXPECT_EQ(page.c.hasTransparentSeparation, 1);
    EXPECT_EQ(page.c.Object(2).description[TENG_kObjectFlagsWord], TENG_kFlagTransparentOnly);
    EXPECT_EQ(page.c.Object(1).description[TENG_kObjectFlagsWord], 0);
}

// Filters.

TSIF_ObjectSpec ColourSpec(double tint)
{
    TSIF_ObjectSpec spec;
    spec.SetEntries({{tint, 1, 0}, {0.0, 1, 0}});
    return spec;
}

TEST_F(TENG_ObjectPropertyTest, TintStepsDecideColourMatches)
{
    Add(1, 0, 0, {0.502f, -1.0f});
    Add(2, 0, 0, {0.503f, -1.0f});
    Add(3, 0, 0, {0.5f, 0.01f});  // paints a tint of step 2 where the description asks for 0
    Index();
    std::vector<int32_t> ids;
    TENG_FindByProperties(page.c, ColourSpec(0.5), ids);
    EXPECT_EQ(ids, (std::vector<int32_t>{1}));
    EXPECT_EQ(TENG_TintStep(0.502), 100);
    EXPECT_EQ(TENG_TintStep(0.503), 101);
}

TEST_F(TENG_ObjectPropertyTest, ElementTypeAndKindFilters)
{
    Add(1, 0, TENG_kFlagText);
    Add(2, 0, TENG_kFlagText | TENG_kFlagStrokeOutline);
    Add(3, 5, TENG_kFlagTracedMask);
    Add(4, 4, TENG_kFlagTracedMask);
    Add(5, 4, 0);
    Index();
    struct Case {
        int32_t type;
        std::vector<int32_t> found;
    } cases[] = {{2, {1}}, {4, {3, 4}}, {3, {5}}, {1, {}}};
    for (const Case& k : cases) {
        TSIF_ObjectSpec spec;
        spec.SetType(k.type);
        std::vector<int32_t> ids;
        TENG_FindByProperties(page.c, spec, ids);
        EXPECT_EQ(ids, k.found) << "type " << k.type;
    }
    TSIF_ObjectSpec images;  // kind 2: masked images count as images
    images.SetKind(2);
    std::vector<int32_t> ids;
    TENG_FindByProperties(page.c, images, ids);
    EXPECT_EQ(ids, (std::vector<int32_t>{3, 4, 5}));

    TSIF_ObjectSpec byId;
    byId.SetPointer(4242);  // returned without asking whether it exists
    ids.clear();
    TENG_FindByProperties(page.c, byId, ids);
    EXPECT_EQ(ids, (std::vector<int32_t>{4242}));

    TSIF_ObjectSpec bad;
    bad.SetType(13);
    EXPECT_THROW(TENG_FindByProperties(page.c, bad, ids), GLIB_FatalException);
}

TEST_F(TENG_ObjectPropertyTest, SimilarObjects)
{
    Add(1, 0, 0, {0.5f, 0.0f});
    Add(2, 0, TENG_kFlagTransparentOnly, {0.5f, 0.0f});
    Add(3, 0, TENG_kFlagSeparationPaint, {0.5f, -1.0f});
    Index();
    TSIF_ObjectSpec spec(1, 0, true, {{0.5, 1, 0}, {0.0, 1, 0}}, 0, -2, -2, {});
    std::vector<int32_t> ids;
    TENG_FindSimilarObjects(page.c, true, true, true, false, spec, ids);
    EXPECT_EQ(ids, (std::vector<int32_t>{1}));
    ids.clear();
    TENG_FindSimilarObjects(page.c, true, true, false, true, spec, ids);
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3}));
    ids.clear();
    TSIF_ObjectSpec noColour(1, 0, false, {}, 0, -2, -2, {});
    TENG_FindSimilarObjects(page.c, true, false, false, true, noColour, ids);
    EXPECT_TRUE(ids.empty());
}

// Boundary colours.

struct ResolveDouble {
    static inline int32_t side = 1;
    static inline int sideColorCalls = 0;
    static bool Resolve(const TPDF_BoundaryID&, TENG_EngineContext&, int32_t& owner, int32_t& a, int32_t& b,
                        int32_t& s)
    {
        owner = 1;
        a = 1;
        b = 2;
        s = side;
        return true;
    }
    static int SideColors(TENG_EngineContext&, int32_t, int32_t, int32_t, float* ca, float* cb, int)
    {
        ++sideColorCalls;
        ca[1] = 0.25f;
        cb[1] = 0.75f;
        return 1;
    }
};

std::vector<int32_t> Kinds(const TPDF_TintList& l)
{
    std::vector<int32_t> out;
    for (const TPDF_TintRecord& e : l)
        out.push_back(e.m_Kind);
    return out;
}

TEST_F(TENG_ObjectPropertyTest, SideColoursOfStacks)
{
    Add(1, 0, TENG_kFlagSeparationPaint, {0.4f, -1.0f});  // order 1
    Add(2, 2, TENG_kFlagSeparationPaint, {-1.0f, 0.6f});  // gradient, order 2
    Add(3, 4, TENG_kFlagComplexBitmap, {0.7f, 0.1f});     // complex bitmap
    Add(4, 0, TENG_kFlagSeparationPaint, {0.2f, -1.0f});  // order 4, above 1
    double tints[2];
    uint8_t painted[2];
    int32_t kinds[2];
    int32_t stack[] = {1, 4, 2};
    TENG_SideColours(page.c, stack, 3, tints, painted, kinds);
    EXPECT_EQ(stack[0], 4);  // topmost first
    EXPECT_DOUBLE_EQ(tints[0], 0.2f);
    EXPECT_DOUBLE_EQ(tints[1], 0.6f);
    EXPECT_EQ(kinds[1], 3);

    int32_t withBitmap[] = {1, 3};
    TENG_SideColours(page.c, withBitmap, 2, tints, painted, kinds);
    EXPECT_DOUBLE_EQ(tints[0], 0.7f);  // the larger tint
    EXPECT_EQ(kinds[0], 2);
    EXPECT_DOUBLE_EQ(tints[1], 0.1f);
    EXPECT_EQ(kinds[1], 2);

    TENG_SideColours(page.c, nullptr, 0, tints, painted, kinds);
    EXPECT_EQ(painted[0] + painted[1], 0);
    EXPECT_EQ(kinds[0], 0);
}

TEST_F(TENG_ObjectPropertyTest, BoundaryColoursOfBothSides)
{
    Add(1, 0, 0, {0.5f, 0.0f});
    Add(2, 4, 0, {0.0f, 0.8f});
    Index();
    TPDF_TintList first, second;
    TENG_GetBoundaryColours(page.c, TPDF_BoundaryID({1}, {99}), first, second, false);
    EXPECT_EQ(first, (TPDF_TintList{{0.5, 1, 0}, {0.0, 1, 0}}));
    EXPECT_EQ(second, (TPDF_TintList{{0.0, 0, -1}, {0.0, 0, -1}}));  // 99 is no object

    TENG_GetBoundaryColours(page.c, TPDF_BoundaryID({1}, {2}), first, second, false);
    EXPECT_EQ(Kinds(second), (std::vector<int32_t>{0, 1}));  // no ink: line art
}

TEST_F(TENG_ObjectPropertyTest, SwappedSidesKeepTheirWholeColour)
{
    Add(1, 0, 0, {0.5f, 0.0f});
    Add(2, 4, 0, {0.0f, 0.8f});
    Index();
    TENG_EngineServices::Instance().TENG_ResolveBoundaryID = &ResolveDouble::Resolve;
    TENG_EngineServices::Instance().TENG_SideColors = &ResolveDouble::SideColors;
    ResolveDouble::side = 0;  // the boundary lies the other way round
    TPDF_TintList first, second;
    TENG_GetBoundaryColours(page.c, TPDF_BoundaryID({1}, {2}), first, second, true);
    EXPECT_EQ(ResolveDouble::sideColorCalls, 1);
    EXPECT_EQ(first, (TPDF_TintList{{0.0, 1, 0}, {0.75, 1, 1}}));
    EXPECT_EQ(second, (TPDF_TintList{{0.5, 1, 0}, {0.25, 1, 0}}));
}

} // namespace
