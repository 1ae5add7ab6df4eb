// Halftones: type reading and bodies, the type 1 and type 5 checks with
// their messages, angles, setters, colorant lists, comparisons and dumps.

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "CPDF/CPDF_Exception.h"
#include "CPDF/gstate/CPDF_Halftone.h"
#include "CPDF/gstate/CPDF_Type1Halftone.h"
#include "CPDF/gstate/CPDF_Type5Halftone.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"

namespace {

class CPDF_HalftoneTest : public ::testing::Test {
protected:
    GLOB_Object Parse(const std::string& text) const { return doc.ParseObject(text.c_str(), 0); }
    static std::string DumpOf(const CPDF_Halftone& halftone)
    {
        std::ostringstream out;
        halftone.Dump(out);
        return out.str();
    }

    GLOB_Doc doc = GLOB_NewMemoryDoc();
};

const char* const kType1 = "<< /Type /Halftone /HalftoneType 1 /Frequency 60 /Angle 45 /SpotFunction /Round";
const std::string kFunction = "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>";

TEST_F(CPDF_HalftoneTest, TypesBodiesAndTheGeneralCheck)
{
    struct Case {
        std::string object;
        int32_t type;
        bool valid;
        std::string message;
    };
    const Case cases[] = {
        {std::string(kType1) + " >>", 1, true, ""},
        {"<< /HalftoneType 5 /Default << >> >>", 5, true, ""},
        {"<< /HalftoneType 6 >>", 6, true, ""},
        {"<< /HalftoneType 16 >>", 16, true, ""},
        {"<< /HalftoneType 2 >>", 2, false, "HalftoneType must be Null, 1, 5, 6, 10 or 16. Found 2"},
        {"<< /Type /Halftone >>", 0, false, ""},
        {"<< /HalftoneType /One >>", 0, false, "HalftoneType must be Null, 1, 5, 6, 10 or 16. Found One"},
        {"[1]", 0, false, "Halftone must be a dictionary or a stream. Found Array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        const GLOB_Object object = Parse(c.object);
        const CPDF_Halftone halftone(object);
        EXPECT_EQ(halftone.GetHalftoneType(), c.type);
        EXPECT_EQ(halftone.IsNull(), c.type == 0);
        std::string report;
        EXPECT_EQ(CPDF_Halftone::IsValidObject(object, &report), c.valid);
        EXPECT_EQ(report, c.message);
    }
    // Types other than 1 and 5 are opaque; the null handle has no object.
    EXPECT_EQ(DumpOf(CPDF_Halftone(Parse("<< /HalftoneType 2 >>"))), "Unknown Halftone (Type 6, 10 or 16)");
    EXPECT_EQ(DumpOf(CPDF_Halftone()), "Halftone: CPDF_HT_Null");
    EXPECT_EQ(CPDF_Halftone().GetObject().GetType(), GLOB_TypeNull);
    const GLOB_Object stream = doc.NewStream(GLOB_StreamData(std::string("t")), Parse("<< /HalftoneType 6 >>"));
    EXPECT_EQ(CPDF_Halftone(stream).GetHalftoneType(), 6);
}

TEST_F(CPDF_HalftoneTest, Type1CheckStopsAtTheFirstProblem)
{
    const std::string good = std::string(kType1);
    const std::pair<std::string, std::string> cases[] = {
        {good + " >>", ""},
        {good + " /SpotFunction /Default /TransferFunction /Identity /AccurateScreens true /HalftoneName (a) >>", ""},
        {good + " /SpotFunction " + kFunction + " /TransferFunction " + kFunction + " >>", ""},
        {"5", "Type 1 Halftone must be type Dict or Stream, found Integer"},
        {good + " /Type (Halftone) >>", "Type 1 Halftone Type must be a name, found String"},
        {good + " /Type /Pattern /HalftoneType 7 >>", "Type 1 Halftone Type must be Halftone, found Pattern"},
        {"<< /Frequency 1 >>", "Type 1 Halftone HalftoneType must be int, not found"},
        {good + " /HalftoneType 1.0 >>", "Type 1 Halftone HalftoneType must be int, found Real"},
        {good + " /HalftoneType 5 >>", "Type 1 Halftone has invalid HalftoneType: 5"},
        {good + " /HalftoneName /N >>", "Type 1 Halftone HalftoneName must be string, found Name"},
        {"<< /HalftoneType 1 /Angle 0 /SpotFunction /Round >>", "Type 1 Halftone Frequency must be number, not found"},
        {good + " /Frequency (60) >>", "Type 1 Halftone Frequency must be number, found String"},
        {"<< /HalftoneType 1 /Frequency 60 /SpotFunction /Round >>", "Type 1 Halftone Angle must be number, not found"},
        {good + " /Angle [45] >>", "Type 1 Halftone Angle must be number, found Array"},
        {"<< /HalftoneType 1 /Frequency 60 /Angle 0 >>", "Type 1 Halftone SpotFunction must be name or function, not found"},
        {good + " /SpotFunction /Circle >>",
         "Type 1 Halftone SpotFunction as name must be one of 21 values, found Circle"},
        {good + " /SpotFunction 3 >>", "Type 1 Halftone SpotFunction must be name or function, found Integer"},
        {good + " /AccurateScreens 1 >>", "Type 1 Halftone AccurateScreens must be boolean, found Integer"},
        {good + " /TransferFunction /Inverse >>",
         "Type 1 Halftone TransferFunction as name must be Identity, found Inverse"},
        {good + " /TransferFunction << /FunctionType 9 >> >>",
         "Type 1 Halftone TransferFunction must be name or function, found Dict"},
    };
    for (const auto& [object, message] : cases) {
        SCOPED_TRACE(object);
        std::string report;
        EXPECT_EQ(CPDF_Type1Halftone::ValidateObject(Parse(object), &report), message.empty());
        EXPECT_EQ(report, message);
    }
    for (const char* name : {"SimpleDot", "InvertedEllipseC", "Diamond", "Default"})
        EXPECT_TRUE(CPDF_Type1Halftone::IsStandardSpotFunctionName(name)) << name;
    EXPECT_FALSE(CPDF_Type1Halftone::IsStandardSpotFunctionName("simpledot"));
}

TEST_F(CPDF_HalftoneTest, Type5CheckAndColorantLists)
{
    const std::string component = std::string(kType1) + " /TransferFunction /Identity >>";
    const std::string noTransfer = std::string(kType1) + " >>";
    const std::pair<std::string, std::string> cases[] = {
        {"<< /HalftoneType 5 /Default " + component + " /Cyan " + component + " >>", ""},
        {"[1]", "Type 5 Halftone must be type Dict, found Array"},
        {"<< /Default " + component + " >>", "Type 5 Halftone HalftoneType must be int, not found"},
        {"<< /HalftoneType /Five >>", "Type 5 Halftone HalftoneType must be int, found Name"},
        {"<< /HalftoneType 1 >>", "Type 5 Halftone has invalid HalftoneType: 1"},
        {"<< /HalftoneType 5 /Type /Screen >>", "Type 5 Halftone has invalid Type: Screen"},
        {"<< /HalftoneType 5 /HalftoneName 3 >>", "Type 5 Halftone has invalid HalftoneName: Integer"},
        {"<< /HalftoneType 5 >>", "Type 5 Halftone must have Default value, not found"},
        {"<< /HalftoneType 5 /Default 1 >>", "Type 5 Halftone Default must be Dict or Stream, found Integer"},
        {"<< /HalftoneType 5 /Default << /TransferFunction /Inverse >> >>",
         "Type 5 Halftone sub halftone transfer function as name must be \"Identity\", found Inverse"},
        {"<< /HalftoneType 5 /Default << /TransferFunction 4 >> >>",
         "Type 5 Halftone Transfer Function must be name or function, found Integer"},
        {"<< /HalftoneType 5 /Default << /HalftoneType 6 >> >>", ""},
        {"<< /HalftoneType 5 /Default " + component + " /Cyan " + noTransfer + " >>",
         "Type 5 Halftone sub halftone must have a transfer function"},
        {"<< /HalftoneType 5 /Default " + std::string(kType1) + " /SpotFunction /Circle >> >>",
         "Type 1 Halftone SpotFunction as name must be one of 21 values, found Circle"},
    };
    for (const auto& [object, message] : cases) {
        SCOPED_TRACE(object);
        std::string report;
        const bool valid = CPDF_Type5Halftone::ValidateObject(Parse(object), &report);
        // A Default of another type than 1 fails without a message.
        EXPECT_EQ(valid, message.empty() && object.find("HalftoneType 6") == std::string::npos);
        EXPECT_EQ(report, message);
    }

    // Read: colorants in key order; a colorant without TransferFunction gets Identity.
    const GLOB_Object read =
        Parse("<< /HalftoneType 5 /Default " + component + " /Cyan " + noTransfer + " /Black " + component + " >>");
    const CPDF_Halftone halftone(read);
    ASSERT_EQ(halftone.GetHalftoneType(), 5);
    const CPDF_Type5Halftone type5 = halftone.AsType5Halftone();
    EXPECT_EQ(type5.GetColorantNames(), (std::vector<std::string>{"Cyan", "Black"}));
    EXPECT_EQ(read.Get("Cyan").GetName("TransferFunction", ""), "Identity");
    std::string report;
    EXPECT_TRUE(type5.Validate(read, &report)) << report;
    EXPECT_EQ(type5.GetColorantHalftone("Magenta").GetHalftoneType(), 0);
    EXPECT_EQ(type5.GetDefault().GetHalftoneType(), 1);
    EXPECT_EQ(CPDF_Type5Halftone::GetComponentTransferFunction(type5.GetDefault()).GetNameValue(), "Identity");

    // A body without colorants fails its own check.
    const CPDF_Type5Halftone empty(Parse("<< /HalftoneType 5 /Default " + component + " >>"));
    EXPECT_FALSE(empty.Validate(empty.GetObject(), &report));
    EXPECT_EQ(report, "Type 5 Halftone must have Colorant Halftones, none found");

    // Built: colorants in name order; each component gets Identity.
    const CPDF_Type1Halftone screen(doc, 60.0, 15.0, "Round", "screen");
    const std::map<std::string, CPDF_Halftone> colorants = {{"Cyan", CPDF_Halftone(screen)},
                                                            {"Black", CPDF_Halftone(screen)}};
    CPDF_Type5Halftone built(doc, CPDF_Halftone(screen), "five", colorants);
    EXPECT_EQ(built.GetColorantNames(), (std::vector<std::string>{"Black", "Cyan"}));
    GLOB_KeyValueList pairs;
    built.GetObject().GetImpl()->DictGetKeyValues(built.GetObject(), pairs, true);
    std::vector<std::string> keys;
    for (const auto& pair : pairs)
        keys.push_back(pair.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"Type", "HalftoneType", "Default", "HalftoneName", "Black", "Cyan"}));
    EXPECT_EQ(screen.GetTransferFunction().GetNameValue(), "Identity");
    EXPECT_EQ(built.GetHalftoneName(), "five");
    EXPECT_TRUE(built.Validate(built.GetObject(), &report)) << report;

    built.SetColorantHalftone("Cyan", screen.GetObject());
    EXPECT_EQ(built.GetColorantNames().size(), 2u);
    built.RemoveColorantHalftone("Cyan");
    built.RemoveColorantHalftone("Magenta");
    EXPECT_EQ(built.GetColorantNames(), (std::vector<std::string>{"Black"}));
    EXPECT_FALSE(built.GetObject().GetImpl()->DictKnown(built.GetObject(), "Cyan"));
    built.RemoveAllColorantHalftones();
    EXPECT_TRUE(built.GetColorantNames().empty());
    EXPECT_FALSE(built.GetObject().GetImpl()->DictKnown(built.GetObject(), "Black"));
    built.ReadColorants();
    EXPECT_TRUE(built.GetColorantNames().empty());
}

// ConvertAngle in a child process allowed one second: a conversion that
// steps towards the range 180 at a time would never end on a huge angle, and
// fails here by its bound instead of hanging the suite.
double ConvertAngleWithinASecond(double angle, bool& finished)
{
    finished = false;
    int fds[2];
    if (::pipe(fds) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        ::alarm(1);
        const double r = CPDF_Type1Halftone::ConvertAngle(angle);
        const ssize_t written = ::write(fds[1], &r, sizeof r);
        ::_exit(written == static_cast<ssize_t>(sizeof r) ? 0 : 1);
    }
    ::close(fds[1]);
    double r = -1;
    const ssize_t got = child > 0 ? ::read(fds[0], &r, sizeof r) : -1;
    ::close(fds[0]);
    int status = 0;
    if (child > 0)
        ::waitpid(child, &status, 0);
    finished = got == static_cast<ssize_t>(sizeof r) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

TEST_F(CPDF_HalftoneTest, AnglesAndType1Setters)
{
    // Huge angles: the exact remainder of the double 90 - angle by 180,
    // worked out with Python's fractions (Fraction(90.0 - a) % 180).
    const std::pair<double, double> conversions[] = {{0, 90},       {45, 45},   {30, 60},     {135, 135},
                                                     {-45, 135},    {400, 50},  {90, 0},      {180, 90},
                                                     {1e300, 0},    {-1e300, 0}, {1e17, 176}, {123456789.25, 80.75}};
    for (const auto& [in, out] : conversions) {
        bool finished = false;
        const double got = ConvertAngleWithinASecond(in, finished);
        ASSERT_TRUE(finished) << in << " did not convert within a second";
        EXPECT_EQ(got, out) << in;
    }

    const CPDF_Type1Halftone screen(doc, 85, 30, "Ellipse", "name");
    const GLOB_Object object = screen.GetObject();
    EXPECT_TRUE(object.GetImpl()->IsIndirect(object));
    EXPECT_DOUBLE_EQ(object.GetNumber("Angle", -1), 60);
    EXPECT_DOUBLE_EQ(screen.GetAngle(), 30);
    EXPECT_DOUBLE_EQ(screen.GetFrequency(), 85);
    EXPECT_EQ(screen.GetSpotFunction().GetNameValue(), "Ellipse");
    EXPECT_EQ(screen.GetHalftoneName(), "name");
    EXPECT_FALSE(screen.GetAccurateScreens());
    EXPECT_TRUE(CPDF_Type1Halftone::ValidateObject(object, nullptr));
    for (const auto& [stored, read] : {std::pair<double, double>{135, 135}, {-45, 135}, {400, 50}}) {
        object.PutReal("Angle", stored);
        EXPECT_DOUBLE_EQ(screen.GetAngle(), read) << stored;
    }

    screen.SetFrequency(int32_t{120});
    EXPECT_EQ(object.Get("Frequency").GetType(), GLOB_TypeInteger);
    screen.SetAccurateScreens(true);
    EXPECT_TRUE(screen.GetAccurateScreens());
    screen.SetAccurateScreens(false);
    EXPECT_FALSE(object.GetImpl()->DictKnown(object, "AccurateScreens"));
    screen.SetTransferFunction(Parse("/Anything"));
    EXPECT_EQ(screen.GetTransferFunction().GetNameValue(), "Identity");
    screen.SetTransferFunction(Parse(kFunction));
    EXPECT_EQ(screen.GetTransferFunction().GetType(), GLOB_TypeDict);
    screen.SetTransferFunction(CPDF_Function());
    EXPECT_FALSE(object.GetImpl()->DictKnown(object, "TransferFunction"));
    screen.SetSpotFunction(CPDF_Function(Parse(kFunction)));
    EXPECT_EQ(screen.GetSpotFunction().GetType(), GLOB_TypeDict);
    screen.SetSpotFunction(GLOB_Object());
    EXPECT_FALSE(object.GetImpl()->DictKnown(object, "SpotFunction"));

    // Objects that are no functions are refused with nothing written.
    screen.SetSpotFunctionName("Round");
    for (const char* bad : {"5", "<< /FunctionType 7 >>"}) {
        try {
            screen.SetSpotFunction(Parse(bad));
            ADD_FAILURE() << bad;
        } catch (const GLIB_Exception& e) {
            EXPECT_EQ(e.GetCode(), 1128008);
        }
        EXPECT_THROW(screen.SetTransferFunction(Parse(bad)), GLIB_Exception);
    }
    EXPECT_EQ(screen.GetSpotFunction().GetNameValue(), "Round");
    EXPECT_FALSE(object.GetImpl()->DictKnown(object, "TransferFunction"));
}

TEST_F(CPDF_HalftoneTest, EqualityAndDumps)
{
    const CPDF_Type1Halftone a(doc, 60, 45, "Round", "A");
    const CPDF_Type1Halftone b(doc, 60, 45, "Round", "A");
    EXPECT_TRUE(CPDF_Halftone(a).IsEqual(CPDF_Halftone(b)));
    b.SetAngle(15.0);
    EXPECT_FALSE(CPDF_Halftone(a).IsEqual(CPDF_Halftone(b)));
    EXPECT_TRUE(CPDF_Halftone().IsEqual(CPDF_Halftone()));
    const CPDF_Type5Halftone five(doc, CPDF_Halftone(a), "F", {{"Cyan", CPDF_Halftone(b)}});
    EXPECT_FALSE(CPDF_Halftone(a).IsEqual(CPDF_Halftone(five)));

    EXPECT_EQ(DumpOf(CPDF_Halftone(a)),
              "Type 1 Halftone: [ Frequency 60 Angle 45 Spot Function Round Accurate Screens 0 Transfer Function "
              "Identity Name A ] ");
    EXPECT_EQ(DumpOf(CPDF_Halftone(five)),
              "Type 5 Halftone: [ Colorants (  Cyan ( Type 1 Halftone: [ Frequency 60 Angle 15 Spot Function Round "
              "Accurate Screens 0 Transfer Function Identity Name A ]  )  Default ( Type 1 Halftone: [ Frequency 60 "
              "Angle 45 Spot Function Round Accurate Screens 0 Transfer Function Identity Name A ]  ) ) Name F ] ");

    // Two type 5 halftones naming each other: the dump ends.
    const GLOB_Object x = doc.NewDict(0, true);
    const GLOB_Object y = doc.NewDict(0, true);
    x.PutInteger("HalftoneType", 5);
    y.PutInteger("HalftoneType", 5);
    x.PutCopied("Default", y);
    y.PutCopied("Default", x);
    const std::string dump = DumpOf(CPDF_Halftone(x));
    EXPECT_NE(dump.find("nested too deeply"), std::string::npos);
}

} // namespace
