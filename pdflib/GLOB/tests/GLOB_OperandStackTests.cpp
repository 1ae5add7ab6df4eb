// Operands and the copy-on-write operand stack: closing brackets, their
// errors, sharing, growth, printing and conversion to objects.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <vector>

#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB_TestFailure.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/syntax/GLOB_OperandStack.h"
#include "testsupport/VX_LogCapture.h"

namespace {

std::string Printed(const GLOB_Operand& operand)
{
    std::ostringstream out;
    operand.Print(out);
    return out.str();
}

TEST(OperandStackTest, ClosesNestedArraysAndDictionariesInTheStacksDocument)
{
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    GLOB_OperandStack stack(doc);
    stack.PushName("Tag");
    stack.PushMark();  // <<
    stack.PushName("A");
    stack.PushMark();  // [
    stack.PushInteger(1);
    stack.PushReal(2.5);
    stack.PushString(std::string("x\0y", 3));
    stack.CloseArray(false);
    stack.PushName("A");  // a later pair replaces the earlier value
    stack.PushMark();
    stack.CloseArray(true);
    stack.PushName("B");
    stack.PushBoolean(true);
    stack.CloseDict(false);

    ASSERT_EQ(stack.GetCount(), 2u);
    EXPECT_EQ(stack[0].GetKind(), GLOB_OperandName);
    ASSERT_EQ(stack[1].GetKind(), GLOB_OperandDict);
    const GLOB_Object dict = stack[1].GetObject();
    EXPECT_EQ(dict.GetImpl(), doc.GetImpl());
    EXPECT_FALSE(doc.GetImpl()->IsIndirect(dict));
    const GLOB_Object a = dict.Get("A");
    EXPECT_EQ(a.GetType(), GLOB_TypeArray);
    EXPECT_TRUE(doc.GetImpl()->IsIndirect(a));
    EXPECT_EQ(doc.GetImpl()->ArrayLength(a), 0);
    EXPECT_TRUE(dict.GetRequiredBoolean("B"));

    // The first array: rebuilt and compared through operands.
    GLOB_OperandStack other(doc);
    other.PushMark();
    other.PushInteger(1);
    other.PushReal(2.5);
    other.PushString(std::string("x\0y", 3));
    other.CloseArray(false);
    EXPECT_EQ(Printed(other[0]), std::string("[ 1 2.5 (x\0y) ]", 15));
}

TEST(OperandStackTest, CloseErrorsLeaveTheStackUnchanged)
{
    struct Case {
        const char* name;
        std::function<void(GLOB_OperandStack&)> fill;
        bool dict;
        int code;
        const char* message;
    };
    const Case cases[] = {
        {"array without mark", [](GLOB_OperandStack& s) { s.PushInteger(1); }, false, 1151001,
         "Array is missing opening ["},
        {"dict without mark", [](GLOB_OperandStack& s) { s.PushName("A"); }, true, 1151001,
         "Dictionary is missing opening <<"},
        {"odd count",
         [](GLOB_OperandStack& s) {
             s.PushMark();
             s.PushName("A");
             s.PushInteger(1);
             s.PushName("B");
         },
         true, 1151002, "Dictionary must have an even number of objects between << and >>, found 3"},
        {"integer key",
         [](GLOB_OperandStack& s) {
             s.PushMark();
             s.PushInteger(1);
             s.PushInteger(2);
         },
         true, 1151002, "Dictionary keys must be names, found Integer: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GLOB_OperandStack stack;
        c.fill(stack);
        const size_t before = stack.GetCount();
        const auto [code, message] = Failure([&] { c.dict ? stack.CloseDict(false) : stack.CloseArray(false); });
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(stack.GetCount(), before);
    }
    GLOB_OperandStack empty;
    empty.PushMark();
    empty.CloseDict(false);
    ASSERT_EQ(empty.GetCount(), 1u);
    EXPECT_EQ(empty[0].GetObject().GetImpl()->DictCountKeys(empty[0].GetObject()), 0);
}

TEST(OperandStackTest, CopiesShareUntilOneChanges)
{
    GLOB_OperandStack first;
    first.PushInteger(1);
    GLOB_OperandStack kept = first;
    EXPECT_EQ(first.GetShareCount(), 2);
    first.PushInteger(2);
    EXPECT_EQ(first.GetCount(), 2u);
    EXPECT_EQ(kept.GetCount(), 1u);

    GLOB_OperandStack shared = first;
    first.Clear();
    EXPECT_TRUE(first.IsEmpty());
    ASSERT_EQ(shared.GetCount(), 2u);
    EXPECT_EQ(shared[1].GetInteger(), 2);
    EXPECT_EQ(first.GetDoc().GetImpl(), shared.GetDoc().GetImpl());

    // Appending a stack to itself doubles it.
    shared.Append(shared);
    EXPECT_EQ(shared.GetCount(), 4u);
    EXPECT_EQ(shared[3].GetInteger(), 2);
    EXPECT_FALSE(shared.IsEqual(kept));
    kept.PushInteger(2);
    kept.Append(kept);
    EXPECT_TRUE(shared.IsEqual(kept));
}

TEST(OperandStackTest, GrowsBeyond32OperandsAndReusesStorageAfterClear)
{
    GLOB_OperandStack stack;
    for (int i = 0; i < 33; ++i)
        stack.PushInteger(i);
    EXPECT_EQ(stack.GetCore().Capacity(), 64u);
    for (int i = 0; i < 33; ++i)
        EXPECT_EQ(stack[static_cast<size_t>(i)].GetInteger(), i);
    stack.Pop(3);
    EXPECT_EQ(stack.GetCount(), 30u);
    stack.Clear();
    EXPECT_EQ(stack.GetCore().Capacity(), 64u);
}

TEST(OperandStackTest, OperandPrintEqualityAndConversion)
{
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    GLOB_Object indirect = doc.NewDict(0, true);
    GLOB_ObjectId id;
    doc.GetImpl()->GetObjectId(id, indirect);

    GLOB_Operand op;
    EXPECT_EQ(Printed(op), "null");
    op.SetKind(GLOB_OperandMark);
    EXPECT_EQ(Printed(op), "{mark}");
    op.SetBoolean(false);
    EXPECT_EQ(Printed(op), "false");
    op.SetInteger(-7);
    EXPECT_EQ(Printed(op), "-7");
    op.SetReal(0.5);
    EXPECT_EQ(Printed(op), "0.5");
    op.SetName("");
    EXPECT_EQ(Printed(op), "");
    op.SetString("a b");
    EXPECT_EQ(Printed(op), "a b");
    op.FromObject(indirect);
    EXPECT_EQ(Printed(op), "-dict-");
    op.FromObject(doc.NewInteger(3));
    EXPECT_EQ(op.GetKind(), GLOB_OperandNull);

    // The memory back end hands out references for indirect objects.
    GLOB_Object holder = doc.NewArray();
    doc.GetImpl()->ArrayPut(holder, 0, indirect);
    GLOB_Object element;
    doc.GetImpl()->ArrayGet(element, holder, 0);
    if (element.GetType() == GLOB_TypeReference) {
        op.FromObject(element);
        EXPECT_EQ(Printed(op), "-ref:" + std::to_string(id.m_Number) + "," + std::to_string(id.m_Generation) + "-");
    }

    GLOB_Operand a, b;
    a.SetReal(1.0);
    b.SetInteger(1);
    EXPECT_FALSE(a.IsEqual(b));
    b.SetReal(1.0);
    EXPECT_TRUE(a.IsEqual(b));
    a.SetName("N");
    b.SetString("N");
    EXPECT_FALSE(a.IsEqual(b));

    // Held objects of another back end are copied into a given document.
    GLOB_Operand dict;
    dict.FromObject(GLOB_MakeDict());
    const GLOB_Object copied = dict.ToObject(&doc);
    EXPECT_EQ(copied.GetImpl(), doc.GetImpl());
    EXPECT_EQ(dict.ToObject().GetImpl(), dict.GetObject().GetImpl());
    GLOB_Operand name;
    name.SetName("X");
    EXPECT_EQ(name.ToObject(&doc).GetNameValue(), "X");
    EXPECT_EQ(name.ToObject().GetImpl(), GLOB_GetDefaultImpl());
}

TEST(OperandStackTest, PrintAndDumpListTopFirst)
{
    GLOB_OperandStack stack;
    stack.PushInteger(1);
    stack.PushName("Two");
    std::ostringstream out;
    stack.Print(out);
    EXPECT_EQ(out.str(), "  [0]: Two\n  [1]: 1\n");
    VX_LogCapture log;
    stack.Dump();
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"  [0]: Two", "  [1]: 1"}));
}

}  // namespace
