#pragma once
// A receiver that records every stream message it hears, in order.

#include <string>
#include <vector>

#include "GLIB/GLIB_Callback.h"
#include "GLIB/GLIB_MessageTarget.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_Observable.h"
#include "GLOB/message/GLOB_DocStreamOpenMessage.h"
#include "GLOB/message/GLOB_NewStreamMessage.h"
#include "GLOB/message/GLOB_StreamCloseMessage.h"
#include "GLOB/message/GLOB_StreamFinishWritingMessage.h"
#include "GLOB/message/GLOB_StreamReadMessage.h"
#include "GLOB/message/GLOB_StreamSeekMessage.h"
#include "GLOB/message/GLOB_StreamWriteMessage.h"

namespace glob_test {

class StreamRecorder : public GLIB_MessageTarget {
public:
    // Listens to every stream message sent through the sender; tag names it
    // in the log ("own", "process", "doc").
    void Listen(GLIB_Observable& sender, const std::string& tag)
    {
        Add<GLOB_NewStreamMessage>(sender, tag);
        Add<GLOB_StreamWriteMessage>(sender, tag);
        Add<GLOB_StreamFinishWritingMessage>(sender, tag);
        Add<GLOB_DocStreamOpenMessage>(sender, tag);
        Add<GLOB_StreamReadMessage>(sender, tag);
        Add<GLOB_StreamSeekMessage>(sender, tag);
        Add<GLOB_StreamCloseMessage>(sender, tag);
    }

    std::vector<std::string> m_Log;

private:
    template <class Msg>
    class Entry : public GLIB_CallbackBase {
    public:
        Entry(StreamRecorder* owner, std::string tag) : m_Owner(owner), m_Tag(std::move(tag)) {}
        void Attach(const GLIB_MessageDispatcher& d) override { m_Owner->AddDispatcher(d); }
        void Detach(const GLIB_MessageDispatcher& d) override { m_Owner->RemoveDispatcher(d); }
        bool Accepts(const GLIB_Message& m) const override { return typeid(m) == typeid(Msg); }
        void Invoke(const GLIB_Message& m) override { m_Owner->m_Log.push_back(m_Tag + " " + Text(static_cast<const Msg&>(m))); }
        bool BelongsTo(const GLIB_MessageTarget* t) const override { return t == m_Owner; }

    private:
        static std::string Text(const GLOB_StreamWriteMessage& m) { return m.Describe() + " " + std::to_string(m.GetByteCount()); }
        static std::string Text(const GLOB_StreamReadMessage& m) { return m.Describe() + " " + std::to_string(m.GetRawConsumed()); }
        static std::string Text(const GLOB_StreamSeekMessage& m) { return m.Describe() + " " + std::to_string(m.GetOffset()); }
        static std::string Text(const GLIB_Message& m) { return m.Describe(); }
        StreamRecorder* m_Owner;
        std::string m_Tag;
    };

    template <class Msg>
    void Add(GLIB_Observable& sender, const std::string& tag)
    {
        sender.AddCallback(GLIB_NEW Entry<Msg>(this, tag));
    }

};

}  // namespace glob_test
