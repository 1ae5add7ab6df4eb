// Processor chains: order under absorbing, emitting and delaying processors,
// the index rules, ownership along the chain and the end of content.

#include <gtest/gtest.h>

#include "CPDE/CPDE_AppendElement.h"
#include "CPDE/CPDE_ProcessorChain.h"
#include "CPDE/CPDE_RawElement.h"
#include "CPDE_TestSupport.h"

namespace {

// Raw elements whose operator codes identify them.
CPDE_Element Item(int32_t code)
{
    return CPDE_Element::MakeRaw(CPDE_RawOperator(code, GLOB_OperandStack()), CPDF_GraphicsState(),
                                 CPDF_MarkList(), CPDF_ResourcesDict());
}

std::string Codes(const CPDE_ElementList& list)
{
    std::string s;
    for (const CPDE_Element& e : list)
        s += e.GetKind() == CPDE_EK_Raw ? std::to_string(e.AsRawElement()->GetOperator().GetOperatorCode()) + " "
                                        : std::string("k") + std::to_string(e.GetKind()) + " ";
    return s;
}

// Drops raw elements with odd codes.
class DropOdd : public CPDE_ElementProcessorBase {
public:
    void ProcessRaw(CPDE_Element& e) override
    {
        if (e.AsRawElement()->GetOperator().GetOperatorCode() % 2 == 0)
            PassToNext(e);
    }
    CPDE_ElementProcessorBase* Clone() const override { return new DropOdd(*this); }
};

// Emits each element twice, the second time as code + 100.
class Twice : public CPDE_ElementProcessorBase {
public:
    void ProcessElement(CPDE_Element& e) override
    {
        PassToNext(e);
        CPDE_Element second = e.Clone();
        second.AsRawElement()->SetOperatorCode(e.AsRawElement()->GetOperator().GetOperatorCode() + 100);
        PassToNext(second);
    }
    CPDE_ElementProcessorBase* Clone() const override { return new Twice(*this); }
};

// Holds every element back until the end of content.
class Delay : public CPDE_ElementProcessorBase {
public:
    CPDE_ElementList held;
    void ProcessElement(CPDE_Element& e) override { held.push_back(e); }
    void EndOfContent() override
    {
        CPDE_ElementList out;
        out.swap(held);
        for (CPDE_Element& e : out)
            PassToNext(e);
    }
    CPDE_ElementProcessorBase* Clone() const override { return new Delay(*this); }
};

// Drops paths and nothing else.
class DropPaths : public CPDE_ElementProcessorBase {
public:
    void ProcessPath(CPDE_Element&) override {}
    CPDE_ElementProcessorBase* Clone() const override { return new DropPaths(*this); }
};

struct Tag : CPDE_ElementProcessorBase::ParameterBase {
    int value;
};
struct Answer : CPDE_ElementProcessorBase::ResultBase {
    int value = -1;
};

// Keeps the last tag it was sent and counts its live instances.
class Tagged : public CPDE_ElementProcessorBase {
public:
    static int live;
    int tag = 0;
    Tagged() { ++live; }
    Tagged(const Tagged& o) : CPDE_ElementProcessorBase(o), tag(o.tag) { ++live; }
    Tagged& operator=(const Tagged& o)
    {
        CPDE_ElementProcessorBase::operator=(o);
        tag = o.tag;
        return *this;
    }
    ~Tagged() override { --live; }
    void ReceiveParameter(const ParameterBase& p) override
    {
        if (auto* t = dynamic_cast<const Tag*>(&p))
            tag = t->value;
    }
    void FillResult(ResultBase& r) override
    {
        if (auto* a = dynamic_cast<Answer*>(&r))
            a->value = tag;
    }
    CPDE_ElementProcessorBase* Clone() const override { return new Tagged(*this); }
};
int Tagged::live = 0;

}  // namespace

TEST(CPDE_ProcessorChain, OrderIsKeptThroughAbsorbingEmittingAndDelaying)
{
    CPDE_ElementList out;
    CPDE_ProcessorChain chain;
    EXPECT_EQ(chain.Append(DropOdd()), 0);
    EXPECT_EQ(chain.Append(Delay()), 1);
    EXPECT_EQ(chain.Append(Twice()), 2);
    EXPECT_EQ(chain.Append(CPDE_AppendElement(&out)), 3);
    EXPECT_EQ(chain.Count(), 4);
    for (int32_t code : {2, 3, 4, 5, 6})
    {
        CPDE_Element e = Item(code);
        chain.Process(e);
    }
    EXPECT_EQ(Codes(out), "");
    chain.NotifyEnd();
    EXPECT_EQ(Codes(out), "2 102 4 104 6 106 ");
    chain.NotifyEnd();
    EXPECT_EQ(Codes(out), "2 102 4 104 6 106 ");
}

TEST(CPDE_ProcessorChain, KindOperationsForwardToProcessElement)
{
    CPDE_ElementList out;
    CPDE_ProcessorChain chain;
    chain.Append(DropPaths());
    chain.Append(CPDE_AppendElement(&out));
    CPDE_Element elements[] = {
        Item(1),
        CPDE_Element::MakePath(22, -1, CPDE_Rect(0, 0, 1, 1), CPDF_GraphicsState(), CPDF_MarkList(),
                               CPDF_ResourcesDict()),
        CPDE_Element::Adopt(CPDE_EK_TextString, nullptr),
        CPDE_Element::MakeMarkPoint(CPDF_Mark("M", GLOB_Object(), false), CPDF_GraphicsState(), CPDF_MarkList(),
                                    CPDF_ResourcesDict()),
        CPDE_Element::MakeFormXObject("F", GLOB_Object(), CPDF_GraphicsState(), CPDF_MarkList(),
                                      CPDF_ResourcesDict()),
        CPDE_Element(),
    };
    for (CPDE_Element& e : elements)
        chain.Process(e);
    EXPECT_EQ(Codes(out), "1 k10 k4 k1 k0 ");
    // The handles collected share the bodies that were processed.
    EXPECT_EQ(out[0].GetBody(), elements[0].GetBody());
}

TEST(CPDE_ProcessorChain, ReplaceFromInsertsBeforeTheTerminal)
{
    CPDE_ElementList out;
    CPDE_ProcessorChain chain;
    chain.Append(Tagged());
    chain.Append(CPDE_AppendElement(&out));
    chain.ReplaceFrom(Twice(), chain.Count() - 1);
    EXPECT_EQ(chain.Count(), 2);
    EXPECT_EQ(chain.Append(CPDE_AppendElement(&out)), 2);
    EXPECT_NE(dynamic_cast<Twice*>(chain.GetAt(1)), nullptr);
    CPDE_Element e = Item(7);
    chain.Process(e);
    EXPECT_EQ(Codes(out), "7 107 ");

    // Past the end nothing changes; at 0 the whole chain is replaced.
    chain.ReplaceFrom(DropOdd(), 3);
    chain.ReplaceFrom(DropOdd(), -1);
    EXPECT_EQ(chain.Count(), 3);
    chain.ReplaceFrom(DropOdd(), 0);
    EXPECT_EQ(chain.Count(), 1);
    EXPECT_NE(dynamic_cast<DropOdd*>(chain.GetAt(0)), nullptr);
}

TEST(CPDE_ProcessorChain, ParametersAndResultsByIndex)
{
    const int before = Tagged::live;
    {
        Tagged mine;
        CPDE_ProcessorChain chain;
        chain.Append(mine);
        chain.Append(mine);
        chain.Append(mine);
        EXPECT_EQ(Tagged::live, before + 4);  // the chain holds clones

        Tag t;
        t.value = 42;
        chain.SendParameter(t, 1);
        chain.SendParameter(t, 3);
        chain.SendParameter(Tag{}, -1);
        Answer a0, a1, far;
        chain.QueryResult(a0, 0);
        chain.QueryResult(a1, 1);
        chain.QueryResult(far, 9);
        EXPECT_EQ(a0.value, 0);
        EXPECT_EQ(a1.value, 42);
        EXPECT_EQ(far.value, -1);
        EXPECT_EQ(mine.tag, 0);
        EXPECT_EQ(chain.GetAt(3), nullptr);

        // A copy of a linked processor is unlinked.
        Tagged copy(*static_cast<Tagged*>(chain.GetAt(0)));
        EXPECT_EQ(copy.GetNext(), nullptr);
        EXPECT_NE(chain.GetAt(0)->GetNext(), nullptr);
    }
    EXPECT_EQ(Tagged::live, before);

    // A processor owns its successors; assignment releases them.
    Tagged head;
    head.SetNext(&head);
    head.GetNext()->SetNext(&head);
    EXPECT_EQ(Tagged::live, before + 3);
    head = Tagged();
    EXPECT_EQ(head.GetNext(), nullptr);
    EXPECT_EQ(Tagged::live, before + 1);
}
