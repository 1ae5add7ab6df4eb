#pragma once
// CPDE_ElementProcessorBase: one link of a processor chain. Elements arrive
// through one operation per kind (CPDE_Element::Accept picks it); unless a
// derived processor overrides them they forward to ProcessElement, which
// passes the element to the successor. A processor that does not pass an
// element on absorbs it; one that passes several handles emits several; one
// that keeps handles and passes them later (at the latest in EndOfContent)
// delays them.
//
// A processor owns its successor: destroying it destroys the rest of the
// chain. Copies are unlinked; a derived class copies its own fields in Clone.
// The chain's owner talks to a processor after processing through parameter
// and result objects of its own types, which the processor recognises by a
// dynamic_cast and otherwise ignores.

class CPDE_Element;

class CPDE_ElementProcessorBase {
public:
    class ParameterBase {
    public:
        virtual ~ParameterBase() = default;
    };
    class ResultBase {
    public:
        virtual ~ResultBase() = default;
    };

    CPDE_ElementProcessorBase() = default;
    // Unlinked: the copy has no successor.
    CPDE_ElementProcessorBase(const CPDE_ElementProcessorBase& other);
    // Releases this processor's successor and copies nothing else.
    CPDE_ElementProcessorBase& operator=(const CPDE_ElementProcessorBase& other);
    virtual ~CPDE_ElementProcessorBase();

    virtual void ProcessFormXObject(CPDE_Element& element);
    virtual void ProcessImageXObject(CPDE_Element& element);
    virtual void ProcessInlineImage(CPDE_Element& element);
    virtual void ProcessPath(CPDE_Element& element);
    virtual void ProcessPSXObject(CPDE_Element& element);
    virtual void ProcessMarkPoint(CPDE_Element& element);
    virtual void ProcessRaw(CPDE_Element& element);
    virtual void ProcessShading(CPDE_Element& element);
    virtual void ProcessTextObject(CPDE_Element& element);
    // Every element the kind operations forward, text strings and unknown
    // kinds; passes the element on.
    virtual void ProcessElement(CPDE_Element& element);
    // The content has ended: release what is held (through PassToNext) and
    // hold nothing, so that a second call does nothing.
    virtual void EndOfContent();
    // A new unlinked heap copy of this processor.
    virtual CPDE_ElementProcessorBase* Clone() const = 0;
    virtual void ReceiveParameter(const ParameterBase& parameter);
    virtual void FillResult(ResultBase& result);

    // Hands the element to the successor's kind operation; nothing without one.
    void PassToNext(CPDE_Element& element);
    // Releases the successor (and all after it), then links a clone of the
    // given processor, or nothing for null.
    void SetNext(const CPDE_ElementProcessorBase* next);
    CPDE_ElementProcessorBase* GetNext() const { return m_Next; }

private:
    CPDE_ElementProcessorBase* m_Next = nullptr;
};
