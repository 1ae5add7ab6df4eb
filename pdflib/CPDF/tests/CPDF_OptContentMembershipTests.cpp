// Optional-content membership dictionaries: groups and policy read and
// written, reading failures, validation messages and the dump.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "CPDF/CPDF_ObjectArray.h"
#include "CPDF/document/CPDF_OptContentMembership.h"
#include "CPDF_OCTestSupport.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"

using octest::Thrown;

namespace {

class MembershipTest : public ::testing::Test {
protected:
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    GLOB_Object Obj(const std::string& text) const { return doc.ParseObject(text.c_str(), 0); }
};

TEST_F(MembershipTest, Validation)
{
    const char* const kGroup = "<< /Type /OCG /Name (A) >>";
    const struct {
        std::string object;
        const char* messages;
    } rows[] = {
        {std::string("<< /Type /OCMD /OCGs ") + kGroup + " /P /AnyOn >>", ""},
        {"<< /Type /OCMD /OCGs null >>", ""},
        {std::string("<< /Type /OCMD /OCGs [") + kGroup + " " + kGroup + "] /P /AllOff >>", ""},
        {"[1]", "Membership Dictionary key must be a dictionary."},
        // Without /Type the other checks still run.
        {"<< /OCGs 5 /P /anyon >>",
         "Membership Dictionary missing required key: Type\n"
         "Membership Dictionary->OCGs key must be a dictionary or an array.\n"
         "Membership Dictionary-> P value is not a valid visibility policy: anyon"},
        {"<< /Type /OCG >>", "Membership Dictionary->Type key must be OCMD"},
        {"<< /Type /OCMD /P (AnyOn) >>", "Membership Dictionary->P key must be a name"},
        {"<< /Type /OCMD /OCGs << /Type /OCG >> >>",
         "Membership Dictionary->OCGs key is not a valid OC Group: Group Dictionary->Name required key is missing"},
        {std::string("<< /Type /OCMD /OCGs [") + kGroup + " 7] >>",
         "Membership Dictionary->OCGs array has an entry that is not a valid OC Group: "
         "Group Dictionary key must be a dict, found: Integer"},
    };
    for (const auto& row : rows) {
        std::string messages = "old";
        EXPECT_EQ(CPDF_OptContentMembership::Validate(Obj(row.object), &messages), *row.messages == '\0')
            << row.object;
        EXPECT_EQ(messages, row.messages) << row.object;
    }
}

TEST_F(MembershipTest, PolicyReadAndWritten)
{
    CPDF_OptContentMembership membership(&doc);
    EXPECT_EQ(membership.GetDictionary().GetName("Type", ""), "OCMD");
    EXPECT_TRUE(doc.GetImpl()->IsIndirect(membership.GetDictionary()));
    EXPECT_FALSE(membership.HasVisibilityPolicy());
    EXPECT_EQ(membership.GetVisibilityPolicy(), CPDF_OptContentMembership::kAnyOn);
    membership.SetVisibilityPolicy(CPDF_OptContentMembership::kAllOff);
    EXPECT_EQ(membership.GetDictionary().GetName("P", ""), "AllOff");
    EXPECT_EQ(membership.GetVisibilityPolicy(), 4);
    membership.SetVisibilityPolicy(9);
    EXPECT_EQ(membership.GetDictionary().GetName("P", "x"), "");
    EXPECT_EQ(Thrown([&] { membership.GetVisibilityPolicy(); }),
              std::make_pair(1128015, std::string("Error reading from key Membership Dictionary->P value is not a "
                                                  "valid visibility policy: ")));
    membership.Put("P", doc.NewInteger(1));
    EXPECT_EQ(Thrown([&] { membership.GetVisibilityPolicy(); }),
              std::make_pair(1128015, std::string("Error reading from key Membership Dictionary->P: Value must be a "
                                                  "Name, found: Integer")));
    membership.RemoveVisibilityPolicy();
    EXPECT_FALSE(membership.HasVisibilityPolicy());

    for (int code = 0; code <= 5; ++code)
        EXPECT_EQ(CPDF_OptContentMembership::PolicyFromName(CPDF_OptContentMembership::PolicyName(code)),
                  code >= 1 && code <= 4 ? code : 0);
    EXPECT_EQ(CPDF_OptContentMembership::PolicyFromName("anyon"), 0);

    membership.Put("Extra", GLOB_Object());
    membership.Put("VE", doc.NewInteger(3));
    EXPECT_EQ(membership.Get("VE").GetType(), GLOB_TypeInteger);
    membership.Put("VE", doc.NewNull());
    EXPECT_TRUE(membership.Get("VE").IsEmpty());
}

TEST_F(MembershipTest, GroupsReadAndWritten)
{
    CPDF_OptContentMembership membership(&doc);
    EXPECT_TRUE(membership.GetOCGs().empty());

    // One group is stored as itself, copied in from another document.
    const GLOB_Doc other = GLOB_NewMemoryDoc();
    const CPDF_OptContentGroup a("A", &other);
    membership.SetOCGs(CPDF_OptContentGroupList{a});
    const GLOB_Object stored = membership.Get("OCGs");
    ASSERT_EQ(stored.GetType(), GLOB_TypeDict);
    EXPECT_EQ(stored.GetImpl(), doc.GetImpl());
    ASSERT_EQ(membership.GetOCGs().size(), 1u);
    EXPECT_EQ(membership.GetOCGs()[0].GetName(), "A");

    const CPDF_OptContentGroup b("B", &doc);
    membership.SetOCGs(CPDF_OptContentGroupList{a, b});
    const GLOB_Object array = membership.Get("OCGs");
    ASSERT_EQ(array.GetType(), GLOB_TypeArray);
    EXPECT_TRUE(doc.GetImpl()->IsIndirect(array));
    const CPDF_OptContentGroupList groups = membership.GetOCGs();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].GetName() + groups[1].GetName(), "AB");
    EXPECT_TRUE(doc.GetImpl()->IsSameObject(groups[1].GetDict(), b.GetDict()));

    membership.SetOCGs(GLOB_ObjectVector{});
    EXPECT_FALSE(membership.HasOCGs());

    membership.Put("OCGs", doc.NewName("X"));
    EXPECT_EQ(Thrown([&] { membership.GetOCGs(); }),
              std::make_pair(1128015, std::string("Error reading from key Membership Dictionary->OCGs: Value must "
                                                  "be a Dict or an Array, found: Name")));
}

TEST_F(MembershipTest, ObjectArraysUnderAKey)
{
    const GLOB_Object dict = Obj("<< /List [1 /a (s)] /Bad 4 >>");
    GLOB_ObjectVector list;
    CPDF_GetObjectArray(dict, "List", "Ctx", list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].GetNameValue(), "a");
    CPDF_GetObjectArray(dict, "Missing", "Ctx", list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(Thrown([&] { CPDF_GetObjectArray(dict, "Bad", "Ctx", list); }),
              std::make_pair(1128015, std::string("Error reading from key Ctx->Bad: Value must be an Array, got: "
                                                  "Integer")));

    const GLOB_Doc other = GLOB_NewMemoryDoc();
    CPDF_PutObjectArray(dict, "New", GLOB_ObjectVector{other.NewInteger(7), doc.NewName("n")});
    EXPECT_EQ(dict.Get("New").GetAt(0).GetImpl(), doc.GetImpl());
    EXPECT_EQ(dict.Get("New").GetImpl()->ArrayLength(dict.Get("New")), 2);
    CPDF_PutObjectArray(dict, "New", GLOB_ObjectVector{});
    EXPECT_FALSE(doc.GetImpl()->DictKnown(dict, "New"));
}

TEST_F(MembershipTest, Dump)
{
    CPDF_OptContentMembership membership(&doc);
    membership.SetVisibilityPolicy(CPDF_OptContentMembership::kAnyOff);
    std::ostringstream out, groups;
    membership.Dump(out);
    groups << CPDF_OptContentGroupList{};
    EXPECT_EQ(out.str(), "\n******* CPDF_OptContentMembership *********\nVisibilityPolicy : AnyOff\nOCGs... " +
                             groups.str() + "\n");
    // A malformed entry writes nothing.
    membership.Put("P", doc.NewInteger(2));
    std::ostringstream none;
    EXPECT_EQ(Thrown([&] { membership.Print(none); }).first, 1128015);
    EXPECT_EQ(none.str(), "");
}

}  // namespace
