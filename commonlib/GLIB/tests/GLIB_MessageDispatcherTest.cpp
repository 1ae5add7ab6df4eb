#include "GLIB/GLIB_Callback.h"
#include "GLIB/GLIB_MessageDispatcher.h"
#include "GLIB/GLIB_MessageTarget.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_Observable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct PingMsg : GLIB_Message
{
    std::string Describe() const override { return "PingMsg"; }
};

struct PongMsg : GLIB_Message
{
    std::string Describe() const override { return "PongMsg"; }
};

struct LoudPingMsg : PingMsg
{
    std::string Describe() const override { return "LoudPingMsg"; }
};

struct Sender : GLIB_Observable
{
    void Send(const GLIB_Message& m) { GetDispatcher().Send(m); }
};

std::vector<std::string> g_Trace;

// A receiver with a name and optional actions run inside its callbacks.
struct Receiver : GLIB_MessageTarget
{
    explicit Receiver(std::string n) : name(std::move(n)) {}

    void OnPing(const PingMsg&)
    {
        g_Trace.push_back(name + ":ping");
        if (onPing)
            onPing();
    }
    void OnPong(const PongMsg&) { g_Trace.push_back(name + ":pong"); }

    void ListenPing(Sender& s) { s.AddCallback(GLIB_NEW GLIB_Callback<Receiver, PingMsg>(this, &Receiver::OnPing)); }
    void ListenPong(Sender& s) { s.AddCallback(GLIB_NEW GLIB_Callback<Receiver, PongMsg>(this, &Receiver::OnPong)); }

    std::string name;
    std::function<void()> onPing;
};

class MessageDispatcherTest : public ::testing::Test
{
protected:
    void SetUp() override { g_Trace.clear(); }
};

TEST_F(MessageDispatcherTest, SendWithoutCallbacksDoesNothing)
{
    Sender s;
    s.Send(PingMsg());
    s.Send(LoudPingMsg());
    EXPECT_TRUE(g_Trace.empty());
    EXPECT_EQ(s.GetDispatcher().GetCount(), 0);
}

TEST_F(MessageDispatcherTest, DeliversInRegistrationOrderToExactTypeOnly)
{
    Sender s;
    Receiver a("a"), b("b");
    a.ListenPing(s);
    b.ListenPing(s);
    a.ListenPong(s);

    s.Send(PingMsg());
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"a:ping", "b:ping"}));
    g_Trace.clear();
    s.Send(PongMsg());
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"a:pong"}));
    g_Trace.clear();
    // A class derived from PingMsg is a different message.
    s.Send(LoudPingMsg());
    EXPECT_TRUE(g_Trace.empty());
}

TEST_F(MessageDispatcherTest, CallbackAddedDuringSendGetsTheSameMessageLast)
{
    Sender s;
    Receiver a("a"), b("b"), late("late");
    a.ListenPing(s);
    b.ListenPing(s);
    a.onPing = [&] {
        if (!late.GetDispatcherCount())
            late.ListenPing(s);
    };
    s.Send(PingMsg());
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"a:ping", "b:ping", "late:ping"}));
    g_Trace.clear();
    s.Send(PingMsg());
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"a:ping", "b:ping", "late:ping"}));
}

TEST_F(MessageDispatcherTest, TargetRemovedDuringSendIsNotCalledAgain)
{
    Sender s;
    Receiver a("a"), b("b"), c("c");
    a.ListenPing(s);
    b.ListenPing(s);
    c.ListenPing(s);
    // b unregisters itself, and c with it, from inside its own callback.
    b.onPing = [&] {
        s.RemoveTarget(&b);
        s.RemoveTarget(&c);
    };
    s.Send(PingMsg());
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"a:ping", "b:ping"}));
    EXPECT_FALSE(s.GetDispatcher().HasTarget(&b));
    EXPECT_EQ(b.GetDispatcherCount(), 0u);
}

TEST_F(MessageDispatcherTest, TargetDestroyedDuringSendIsSkipped)
{
    Sender s;
    Receiver a("a");
    auto b = std::make_unique<Receiver>("b");
    Receiver c("c");
    a.ListenPing(s);
    b->ListenPing(s);
    c.ListenPing(s);
    a.onPing = [&] { b.reset(); };
    s.Send(PingMsg());
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"a:ping", "c:ping"}));
}

TEST_F(MessageDispatcherTest, ThrowingCallbackPropagatesAndNextSendStartsAfresh)
{
    Sender s;
    Receiver a("a"), b("b"), c("c");
    a.ListenPing(s);
    b.ListenPing(s);
    c.ListenPing(s);
    bool fail = true;
    b.onPing = [&] {
        if (fail)
            throw std::runtime_error("boom");
    };
    EXPECT_THROW(
        {
            try
            {
                s.Send(PingMsg());
            }
            catch (const std::runtime_error& e)
            {
                EXPECT_STREQ(e.what(), "boom");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"a:ping", "b:ping"}));
    g_Trace.clear();
    fail = false;
    s.Send(PingMsg());
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"a:ping", "b:ping", "c:ping"}));
}

TEST_F(MessageDispatcherTest, NestedSendDeliversFullyThenOuterContinues)
{
    Sender s;
    Receiver a("a"), b("b"), c("c");
    a.ListenPing(s);
    b.ListenPing(s);
    c.ListenPing(s);
    a.ListenPong(s);
    int depth = 0;
    b.onPing = [&] {
        if (depth++ == 0)
            s.Send(PongMsg());
    };
    s.Send(PingMsg());
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"a:ping", "b:ping", "a:pong", "c:ping"}));
}

TEST_F(MessageDispatcherTest, NestedSendThatChangesTheListDeliversAtMostOnce)
{
    Sender s;
    Receiver a("a"), b("b"), c("c"), d("d");
    a.ListenPing(s);
    b.ListenPing(s);
    c.ListenPing(s);
    d.ListenPing(s);
    bool nested = false;
    b.onPing = [&] {
        if (nested)
            return;
        nested = true;
        s.Send(PingMsg());
    };
    c.onPing = [&] { s.RemoveTarget(&c); };
    s.Send(PingMsg());
    for (const char* name : {"a:ping", "b:ping", "c:ping", "d:ping"})
        EXPECT_LE(std::count(g_Trace.begin(), g_Trace.end(), name), 2) << name;
    // The inner send reached everyone once; c is gone afterwards.
    EXPECT_FALSE(s.GetDispatcher().HasTarget(&c));
    g_Trace.clear();
    s.Send(PingMsg());
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"a:ping", "b:ping", "d:ping"}));
}

TEST_F(MessageDispatcherTest, SenderDestroyedInsideItsOwnSend)
{
    auto s = std::make_unique<Sender>();
    Receiver a("a"), b("b");
    a.ListenPing(*s);
    b.ListenPing(*s);
    a.onPing = [&] { s.reset(); };
    Sender* raw = s.get();
    raw->Send(PingMsg());
    // The core outlives the sender while targets hold it.
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"a:ping", "b:ping"}));
}

TEST_F(MessageDispatcherTest, LifetimesInEitherOrder)
{
    {
        auto s = std::make_unique<Sender>();
        auto r = std::make_unique<Receiver>("r");
        r->ListenPing(*s);
        s.reset();
        EXPECT_EQ(r->GetDispatcherCount(), 1u);
        r.reset(); // frees the core: leak and double free would show under ASan
    }
    {
        Sender s;
        {
            Receiver r("r");
            r.ListenPing(s);
            EXPECT_TRUE(s.GetDispatcher().HasTarget(&r));
        }
        EXPECT_EQ(s.GetDispatcher().GetCount(), 0);
        s.Send(PingMsg());
        EXPECT_TRUE(g_Trace.empty());
    }
}

TEST_F(MessageDispatcherTest, OneHandlePerDispatcherAndRemoveCallbackByClass)
{
    Sender s;
    Receiver r("r");
    r.ListenPing(s);
    r.ListenPong(s);
    EXPECT_EQ(r.GetDispatcherCount(), 1u);

    EXPECT_TRUE(s.GetDispatcher().RemoveCallback(PingMsg(), &r));
    EXPECT_EQ(r.GetDispatcherCount(), 1u);
    s.Send(PingMsg());
    s.Send(PongMsg());
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"r:pong"}));

    // Removing the last class makes the target forget the dispatcher.
    EXPECT_TRUE(s.GetDispatcher().RemoveCallback(PongMsg(), &r));
    EXPECT_EQ(r.GetDispatcherCount(), 0u);
    EXPECT_FALSE(s.GetDispatcher().RemoveCallback(PongMsg(), &r));
}

TEST_F(MessageDispatcherTest, CopiedHandlesShareOneList)
{
    Sender s;
    Receiver r("r");
    GLIB_MessageDispatcher copy = s.GetDispatcher();
    r.ListenPing(s);
    EXPECT_EQ(copy.GetCount(), 1);
    copy.Send(PingMsg());
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"r:ping"}));
    GLIB_MessageDispatcher other;
    other = copy;
    other = other;
    EXPECT_EQ(other.GetCore(), s.GetDispatcher().GetCore());
}

} // namespace

namespace {

TEST_F(MessageDispatcherTest, NestedFailureCaughtByOuterCallbackStillDeliversAtMostOnce)
{
    Sender s;
    Receiver a("a"), b("b"), c("c"), late("late");
    a.ListenPing(s);
    b.ListenPing(s);
    c.ListenPing(s);
    bool nested = false;
    bool done = false;
    c.onPing = [&] {
        if (nested)
            throw 1;
    };
    b.onPing = [&] {
        if (done)
            return;
        done = nested = true;
        try
        {
            s.Send(PingMsg());
        }
        catch (int)
        {
        }
        late.ListenPing(s); // the list changes: the outer send looks for unvisited entries
        nested = false;
    };
    s.Send(PingMsg());
    EXPECT_EQ(std::count(g_Trace.begin(), g_Trace.end(), "a:ping"), 2); // outer and inner
    EXPECT_EQ(std::count(g_Trace.begin(), g_Trace.end(), "b:ping"), 2);
    g_Trace.clear();
    s.Send(PingMsg());
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"a:ping", "b:ping", "c:ping", "late:ping"}));
}

} // namespace
