#include "host/HOST_CosTable.h"

#include "host/HOST_CosEntries.h"
#include "host/HOST_Raise.h"
#include "host/HOST_Records.h"
#include "host/HOST_Session.h"
#include "host/HOST_SyntaxFile.h"
#include "host/iHOST_Documents.h"

#include <qpdf/Buffer.hh>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
iHOST_DocumentStore& Docs() { return HOST_Docs(); }
HOST_Session& Host() { return HOST_Session::Current(); }

template <class Work>
auto Guard(Work&& work) -> decltype(work())
{
    return HOST_QpdfGuard(HOST_kErrBadPDF, std::forward<Work>(work));
}

std::string KeyOf(HOST_Atom key)
{
    const char* text = Host().Atoms().Text(key);
    if (!text)
        HOST_RaiseError(HOST_kErrBadParameter);
    return std::string("/") + text;
}

HOST_Atom AtomOf(const std::string& name)
{
    HOST_Atom atom = Host().Atoms().Intern(name.c_str());
    if (atom == HOST_kNoAtom)
        HOST_RaiseError(HOST_kErrTooManyAtoms);
    return atom;
}

std::int32_t Clamp32(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// The dictionary of a dictionary or a stream; raises for anything else.
QPDFObjectHandle DictOf(HOST_CosObj obj, HOST_CosDocRec** outDoc = nullptr)
{
    QPDFObjectHandle object = Docs().Decode(obj, outDoc);
    return Guard([&] {
        if (object.isStream())
            return object.getDict();
        if (!object.isDictionary())
            HOST_RaiseError(HOST_kErrCosTypeCheck);
        return object;
    });
}

QPDFObjectHandle ArrayOf(HOST_CosObj obj, HOST_CosDocRec** outDoc = nullptr)
{
    QPDFObjectHandle object = Docs().Decode(obj, outDoc);
    if (!Guard([&] { return object.isArray(); }))
        HOST_RaiseError(HOST_kErrCosTypeCheck);
    return object;
}

QPDFObjectHandle StreamOf(HOST_CosObj obj, HOST_CosDocRec** outDoc = nullptr)
{
    QPDFObjectHandle object = Docs().Decode(obj, outDoc);
    if (!Guard([&] { return object.isStream(); }))
        HOST_RaiseError(HOST_kErrCosTypeCheck);
    return object;
}

// A value to store into a container of the document: objects of another
// document are refused; objects without a document may go anywhere.
QPDFObjectHandle ValueFor(HOST_CosDocRec* container, HOST_CosObj value)
{
    HOST_CosDocRec* owner = nullptr;
    QPDFObjectHandle object = Docs().Decode(value, &owner);
    if (owner != container && owner->slot != 0)
        HOST_RaiseError(HOST_kErrCosBadObject);
    return object;
}

HOST_CosDocRec* DocForNew(HOST_CosDoc doc, HOST_Word indirect)
{
    if (!doc)
    {
        if (indirect == 1)
            HOST_RaiseError(HOST_kErrBadParameter);  // an indirect object needs a document
        return Docs().DocOfSlot(0);
    }
    return Docs().CheckedCosDoc(doc);
}

HOST_CosObj Made(HOST_CosDocRec* doc, HOST_Word indirect, QPDFObjectHandle object)
{
    if (indirect == 1)
        object = Guard([&] { return doc->qpdf->makeIndirectObject(object); });
    return Docs().Encode(doc, object);
}

// --- objects ---

HOST_Bool Equal(HOST_CosObj obj1, HOST_CosObj obj2) { return obj1 == obj2; }

std::int32_t TypeOf(HOST_CosObj obj)
{
    QPDFObjectHandle object = Docs().Decode(obj);
    return Guard([&]() -> std::int32_t {
        switch (object.getTypeCode())
        {
        case ::ot_integer:
            return HOST_kCosInteger;
        case ::ot_real:
            return HOST_kCosReal;
        case ::ot_boolean:
            return HOST_kCosBoolean;
        case ::ot_name:
            return HOST_kCosName;
        case ::ot_string:
            return HOST_kCosString;
        case ::ot_dictionary:
            return HOST_kCosDict;
        case ::ot_array:
            return HOST_kCosArray;
        case ::ot_stream:
            return HOST_kCosStream;
        default:
            return HOST_kCosNull;
        }
    });
}

HOST_Bool IsIndirect(HOST_CosObj obj)
{
    Docs().Decode(obj);
    return (obj.a >> 30) == 2;
}

HOST_Bool Enumerate(HOST_CosObj obj, HOST_CosDictEnumProc proc, void* clientData)
{
    if (!proc)
        HOST_RaiseError(HOST_kErrBadParameter);
    HOST_CosDocRec* doc = nullptr;
    QPDFObjectHandle dict = DictOf(obj, &doc);
    // A snapshot: the callback may change the dictionary while it runs.
    std::map<std::string, QPDFObjectHandle> entries = Guard([&] { return dict.getDictAsMap(); });
    std::vector<std::pair<HOST_CosObj, HOST_CosObj>> items;
    for (auto& entry : entries)
    {
        QPDFObjectHandle& value = entry.second;
        if (Guard([&] { return value.isNull(); }))
            continue;  // a null value is no entry
        items.emplace_back(Docs().EncodeName(doc, entry.first), Docs().Encode(doc, value));
    }
    // The callback is system code: whatever it throws passes through the host unchanged.
    for (auto& [key, value] : items)
        if (!proc(key, value, clientData))
            return 0;
    return 1;
}

HOST_CosDoc DocOf(HOST_CosObj obj)
{
    HOST_CosDocRec* doc = nullptr;
    Docs().Decode(obj, &doc);
    return doc->slot == 0 ? nullptr : iHOST_DocumentStore::HandleOf(doc);
}

HOST_CosObj NullObject() { return {}; }

HOST_CosObj NewInteger(HOST_CosDoc doc, HOST_Word indirect, std::int32_t value)
{
    HOST_CosDocRec* rec = DocForNew(doc, indirect);
    return Made(rec, indirect, QPDFObjectHandle::newInteger(value));
}

HOST_CosObj NewReal(HOST_CosDoc doc, HOST_Word indirect, HOST_Fixed value)
{
    HOST_CosDocRec* rec = DocForNew(doc, indirect);
    // Six decimals hold a 16.16 value closely enough to read back exactly.
    return Made(rec, indirect, QPDFObjectHandle::newReal(static_cast<double>(value) / HOST_kFixedOne, 6));
}

// A real at full precision, in the shortest fixed-point text that reads back
// as the same double (PDF has no exponent form). A NaN is written as 0 and an
// infinity as the largest real a PDF reader must take.
HOST_CosObj NewDoubleReal(HOST_CosDoc doc, HOST_Word indirect, double value)
{
    HOST_CosDocRec* rec = DocForNew(doc, indirect);
    constexpr double kLargest = 3.403e38;
    if (value != value)
        value = 0;
    value = std::clamp(value, -kLargest, kLargest);
    char text[512];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return Made(rec, indirect, QPDFObjectHandle::newReal(std::string(text, written.ptr)));
}

HOST_CosObj NewBoolean(HOST_CosDoc doc, HOST_Word indirect, HOST_Bool value)
{
    HOST_CosDocRec* rec = DocForNew(doc, indirect);
    return Made(rec, indirect, QPDFObjectHandle::newBool(value != 0));
}

HOST_CosObj NewName(HOST_CosDoc doc, HOST_Word indirect, HOST_Atom name)
{
    HOST_CosDocRec* rec = DocForNew(doc, indirect);
    return Made(rec, indirect, QPDFObjectHandle::newName(KeyOf(name)));
}

HOST_CosObj NewString(HOST_CosDoc doc, HOST_Word indirect, const char* bytes, HOST_Size count)
{
    if (!bytes && count)
        HOST_RaiseError(HOST_kErrBadParameter);
    HOST_CosDocRec* rec = DocForNew(doc, indirect);
    return Made(rec, indirect, QPDFObjectHandle::newString(std::string(bytes ? bytes : "", count)));
}

HOST_CosObj NewArray(HOST_CosDoc doc, HOST_Word indirect, HOST_Size)
{
    HOST_CosDocRec* rec = DocForNew(doc, indirect);
    return Made(rec, indirect, QPDFObjectHandle::newArray());
}

HOST_CosObj NewDict(HOST_CosDoc doc, HOST_Word indirect, HOST_Size)
{
    HOST_CosDocRec* rec = DocForNew(doc, indirect);
    return Made(rec, indirect, QPDFObjectHandle::newDictionary());
}

HOST_CosObj NewStream(HOST_CosDoc doc, HOST_Word, HOST_Stream source, std::int32_t, HOST_Word,
                      HOST_CosObj attributes, HOST_CosObj, std::int32_t)
{
    HOST_CosDocRec* rec = Docs().CheckedCosDoc(doc);
    if (!Host().IsStream(source))
        HOST_RaiseError(HOST_kErrBadParameter);
    QPDFObjectHandle dict;
    if (!(attributes == HOST_CosObj{}))
        dict = DictOf(attributes);
    // The bytes come from the system's read procedure, outside any qpdf work.
    std::string data;
    char block[16384];
    while (!source->ended)
    {
        std::int32_t placed = source->readProc(block, sizeof block, source->clientData);
        if (placed <= 0)
            source->ended = true;
        else
            data.append(block, std::min<std::size_t>(static_cast<std::size_t>(placed), sizeof block));
    }
    return Guard([&] {
        QPDFObjectHandle stream = rec->qpdf->newStream();
        QPDFObjectHandle streamDict = dict.isInitialized() ? dict.shallowCopy() : QPDFObjectHandle::newDictionary();
        QPDFObjectHandle filter = streamDict.getKey("/Filter");
        QPDFObjectHandle parms = streamDict.getKey("/DecodeParms");
        streamDict.removeKey("/Length");
        stream.replaceDict(streamDict);
        stream.replaceStreamData(data, filter, parms);
        // qpdf leaves "Length" out for empty data; the dictionary always
        // states the stored length, as for any other stream.
        stream.getDict().replaceKey("/Length", QPDFObjectHandle::newInteger(static_cast<long long>(data.size())));
        return Docs().Encode(rec, stream);
    });
}

std::int32_t IntegerValue(HOST_CosObj obj)
{
    QPDFObjectHandle object = Docs().Decode(obj);
    return Guard([&] {
        if (object.isInteger())
        {
            long long value = object.getIntValue();
            return Clamp32(static_cast<double>(value));
        }
        if (object.isReal())
            return Clamp32(object.getNumericValue());
        HOST_RaiseError(HOST_kErrCosTypeCheck);
    });
}

HOST_Fixed FixedValue(HOST_CosObj obj)
{
    QPDFObjectHandle object = Docs().Decode(obj);
    double value = Guard([&] {
        if (!object.isNumber())
            HOST_RaiseError(HOST_kErrCosTypeCheck);
        return object.getNumericValue();
    });
    double product = value * HOST_kFixedOne;
    return Clamp32(product >= 0 ? product + 0.5 : product - 0.5);
}

double DoubleValue(HOST_CosObj obj)
{
    QPDFObjectHandle object = Docs().Decode(obj);
    return Guard([&] {
        if (!object.isNumber())
            HOST_RaiseError(HOST_kErrCosTypeCheck);
        return object.getNumericValue();
    });
}

HOST_Bool BooleanValue(HOST_CosObj obj)
{
    QPDFObjectHandle object = Docs().Decode(obj);
    return Guard([&]() -> HOST_Bool {
        if (!object.isBool())
            HOST_RaiseError(HOST_kErrCosTypeCheck);
        return object.getBoolValue() ? 1 : 0;
    });
}

HOST_Atom NameValue(HOST_CosObj obj)
{
    QPDFObjectHandle object = Docs().Decode(obj);
    std::string name = Guard([&] {
        if (!object.isName())
            HOST_RaiseError(HOST_kErrCosTypeCheck);
        return object.getName();
    });
    return AtomOf(name.substr(1));
}

const char* StringValue(HOST_CosObj obj, HOST_Size* outCount)
{
    HOST_CosDocRec* doc = nullptr;
    QPDFObjectHandle object = Docs().Decode(obj, &doc);
    std::string bytes = Guard([&] {
        if (!object.isString())
            HOST_RaiseError(HOST_kErrCosTypeCheck);
        return object.getStringValue();
    });
    if (bytes.size() > UINT32_MAX)
        HOST_RaiseError(HOST_kErrCosRange);
    // The bytes stay until the next call for the same object or the document closes.
    std::string& kept = doc->stringBytes[(std::uint64_t(obj.a) << 32) | obj.b];
    kept = std::move(bytes);
    if (outCount)
        *outCount = static_cast<HOST_Size>(kept.size());
    return kept.c_str();
}

// --- dictionaries ---

HOST_CosObj DictGet(HOST_CosObj obj, HOST_Atom key)
{
    HOST_CosDocRec* doc = nullptr;
    QPDFObjectHandle dict = DictOf(obj, &doc);
    std::string name = KeyOf(key);
    return Docs().Encode(doc, Guard([&] { return dict.getKey(name); }));
}

void DictPut(HOST_CosObj obj, HOST_Atom key, HOST_CosObj value)
{
    HOST_CosDocRec* doc = nullptr;
    QPDFObjectHandle dict = DictOf(obj, &doc);
    std::string name = KeyOf(key);
    QPDFObjectHandle item = ValueFor(doc, value);
    Guard([&] { dict.replaceKey(name, item); });
}

void DictRemove(HOST_CosObj obj, HOST_Atom key)
{
    QPDFObjectHandle dict = DictOf(obj);
    std::string name = KeyOf(key);
    Guard([&] { dict.removeKey(name); });
}

HOST_Bool DictKnown(HOST_CosObj obj, HOST_Atom key)
{
    QPDFObjectHandle dict = DictOf(obj);
    std::string name = KeyOf(key);
    return Guard([&]() -> HOST_Bool { return dict.hasKey(name) && !dict.getKey(name).isNull(); });
}

// --- arrays ---

int CheckedIndex(QPDFObjectHandle& array, std::int32_t index, bool end)
{
    int count = Guard([&] { return array.getArrayNItems(); });
    if (index < 0 || index > count || (index == count && !end))
        HOST_RaiseError(HOST_kErrCosRange);
    return index;
}

HOST_CosObj ArrayGet(HOST_CosObj obj, std::int32_t index)
{
    HOST_CosDocRec* doc = nullptr;
    QPDFObjectHandle array = ArrayOf(obj, &doc);
    int count = Guard([&] { return array.getArrayNItems(); });
    if (index < 0 || index >= count)
        return {};  // beyond the end: the null object
    return Docs().Encode(doc, Guard([&] { return array.getArrayItem(index); }));
}

void ArrayPut(HOST_CosObj obj, std::int32_t index, HOST_CosObj value)
{
    HOST_CosDocRec* doc = nullptr;
    QPDFObjectHandle array = ArrayOf(obj, &doc);
    QPDFObjectHandle item = ValueFor(doc, value);
    int at = CheckedIndex(array, index, true);
    Guard([&] {
        if (at == array.getArrayNItems())
            array.appendItem(item);
        else
            array.setArrayItem(at, item);
    });
}

void ArrayInsert(HOST_CosObj obj, std::int32_t index, HOST_CosObj value)
{
    HOST_CosDocRec* doc = nullptr;
    QPDFObjectHandle array = ArrayOf(obj, &doc);
    QPDFObjectHandle item = ValueFor(doc, value);
    int at = CheckedIndex(array, index, true);
    Guard([&] { array.insertItem(at, item); });
}

void ArrayRemoveObject(HOST_CosObj obj, HOST_CosObj value)
{
    HOST_CosDocRec* doc = nullptr;
    QPDFObjectHandle array = ArrayOf(obj, &doc);
    int count = Guard([&] { return array.getArrayNItems(); });
    for (int i = 0; i < count; ++i)
        if (Docs().Encode(doc, Guard([&] { return array.getArrayItem(i); })) == value)
        {
            Guard([&] { array.eraseItem(i); });
            return;
        }
}

std::int32_t ArrayLength(HOST_CosObj obj)
{
    QPDFObjectHandle array = ArrayOf(obj);
    return Guard([&] { return array.getArrayNItems(); });
}

void ArrayRemoveAt(HOST_CosObj obj, std::int32_t index)
{
    QPDFObjectHandle array = ArrayOf(obj);
    int at = CheckedIndex(array, index, false);
    Guard([&] { array.eraseItem(at); });
}

// --- streams ---

std::int32_t StreamLength(HOST_CosObj obj)
{
    QPDFObjectHandle stream = StreamOf(obj);
    std::size_t size = Guard([&] { return stream.getRawStreamData()->getSize(); });
    return Clamp32(static_cast<double>(size));
}

HOST_CosObj StreamDict(HOST_CosObj obj)
{
    HOST_CosDocRec* doc = nullptr;
    QPDFObjectHandle stream = StreamOf(obj, &doc);
    return Docs().Encode(doc, Guard([&] { return stream.getDict(); }));
}

// Mode 2: decoded by the host; modes 0 and 1: the data as stored (decrypted).
HOST_Stream OpenStream(HOST_CosObj obj, HOST_Word mode)
{
    QPDFObjectHandle stream = StreamOf(obj);
    std::uint16_t openMode = static_cast<std::uint16_t>(mode);
    if (openMode > 2)
        HOST_RaiseError(HOST_kErrBadParameter);
    std::shared_ptr<Buffer> data;
    if (openMode == 2)
        data = HOST_QpdfGuard(HOST_kErrStreamDecode, [&] { return stream.getStreamData(qpdf_dl_all); });
    else
        data = Guard([&] { return stream.getRawStreamData(); });
    return Host().AddDataStream(std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize()));
}

std::int32_t StreamOffset(HOST_CosObj obj)
{
    HOST_CosDocRec* doc = nullptr;
    QPDFObjectHandle stream = StreamOf(obj, &doc);
    if ((obj.a >> 30) != 2 || doc->bytes.empty() || !doc->pdf)
        return -1;  // not in a file
    return Guard([&]() -> std::int32_t {
        auto table = doc->qpdf->getXRefTable();
        auto found = table.find(stream.getObjGen());
        if (found == table.end() || found->second.getType() != 1)
            return -1;
        std::size_t at = doc->bytes.find("stream", static_cast<std::size_t>(found->second.getOffset()));
        if (at == std::string::npos)
            return -1;
        at += 6;
        if (at < doc->bytes.size() && doc->bytes[at] == '\r')
            ++at;
        if (at < doc->bytes.size() && doc->bytes[at] == '\n')
            ++at;
        return Clamp32(static_cast<double>(at));
    });
}

// --- documents ---

HOST_CosObj Root(HOST_CosDoc doc)
{
    HOST_CosDocRec* rec = Docs().CheckedCosDoc(doc);
    return Docs().Encode(rec, Guard([&] { return rec->qpdf->getTrailer().getKey("/Root"); }));
}

HOST_CosObj Info(HOST_CosDoc doc)
{
    HOST_CosDocRec* rec = Docs().CheckedCosDoc(doc);
    return Docs().Encode(rec, Guard([&] { return rec->qpdf->getTrailer().getKey("/Info"); }));
}

HOST_CosDoc OpenCosDoc(const HOST_CosOpenRec* record)
{
    if (!record || record->size < sizeof(HOST_CosOpenRec) || !record->path)
        HOST_RaiseError(HOST_kErrBadParameter);
    std::string bytes;
    if (HOST_ReadWholeFile(record->fileSys, record->path, bytes))
        return nullptr;  // cannot be opened: reported by the result, not by a raise
    HOST_CosDocRec* doc = Docs().NewCosDoc();
    doc->bytes = std::move(bytes);
    doc->path = record->path->text;
    doc->fileSys = record->fileSys;
    std::string header = record->header ? record->header : "";
    doc->pdf = doc->bytes.compare(0, 5, "%PDF-") == 0;
    doc->header = doc->pdf ? std::string() : header;
    try
    {
        HOST_LoadPDF(doc, "");
    }
    catch (const std::exception&)
    {
        Docs().CloseCosDoc(doc);
        return nullptr;
    }
    return iHOST_DocumentStore::HandleOf(doc);
}

void CloseCosDoc(HOST_CosDoc doc)
{
    HOST_CosDocRec* rec = Docs().CheckedCosDoc(doc);
    if (rec->pdDoc)
        HOST_RaiseError(HOST_kErrBadParameter);  // closed through the document table
    Docs().CloseCosDoc(rec);
}

HOST_CosDoc NewCosDoc(HOST_Word)
{
    HOST_CosDocRec* doc = Docs().NewCosDoc();
    try
    {
        HOST_CreateEmpty(doc, false);
    }
    catch (const std::exception&)
    {
        Docs().CloseCosDoc(doc);
        return nullptr;
    }
    return iHOST_DocumentStore::HandleOf(doc);
}

std::string Serialize(HOST_CosDocRec* doc, const HOST_CosSaveRec* record)
{
    if (!record || record->size < sizeof(HOST_CosSaveRec))
        HOST_RaiseError(HOST_kErrBadParameter);
    std::string header = record->header ? record->header : "";
    if (header.compare(0, 5, "%PDF-") == 0)
        return Guard([&] { return HOST_WritePDF(doc, header.substr(5), doc->pdDoc.get()); });
    if (header.empty())
        header = doc->header.empty() ? "%PDF-1.7" : doc->header;
    if (header.compare(0, 5, "%PDF-") == 0)
        return Guard([&] { return HOST_WritePDF(doc, "", doc->pdDoc.get()); });
    if (header[0] != '%' || header.find_first_of("\r\n") != std::string::npos)
        HOST_RaiseError(HOST_kErrBadParameter);
    return Guard([&] { return HOST_SyntaxFile::Write(*doc->qpdf, header); });
}

void SaveCosDocTo(HOST_CosDoc doc, HOST_File file, HOST_Word, const HOST_CosSaveRec* record)
{
    HOST_CosDocRec* rec = Docs().CheckedCosDoc(doc);
    std::string bytes = Serialize(rec, record);
    HOST_WriteWholeFile(file, bytes);
}

void SaveCosDoc(HOST_CosDoc doc, HOST_File file, HOST_Word, const HOST_CosSaveRec* record)
{
    HOST_CosDocRec* rec = Docs().CheckedCosDoc(doc);
    std::string bytes = Serialize(rec, record);
    if (file)
        HOST_WriteWholeFile(file, bytes);
    else if (!rec->path.empty())
    {
        HOST_PathRec path{rec->fileSys, rec->path};
        HOST_WriteWholeFile(rec->fileSys, &path, bytes);
    }
    else
        HOST_RaiseError(HOST_kErrBadParameter);  // a new document has no file of its own
}

std::int32_t ObjectNumber(HOST_CosObj obj) { return Docs().IndirectId(obj).getObj(); }

std::uint16_t Generation(HOST_CosObj obj) { return static_cast<std::uint16_t>(Docs().IndirectId(obj).getGen()); }
}  // namespace

void HOST_CosTable::Install(HOST_FunctionTable& table)
{
    HOST_FillCosUnsupported(table.Entries());
    table.Install<HOST_CosEntry<1>>(&Equal);
    table.Install<HOST_CosEntry<2>>(&TypeOf);
    table.Install<HOST_CosEntry<3>>(&IsIndirect);
    table.Install<HOST_CosEntry<4>>(&Enumerate);
    table.Install<HOST_CosEntry<5>>(&DocOf);
    table.Install<HOST_CosEntry<6>>(&NullObject);
    table.Install<HOST_CosEntry<7>>(&NewInteger);
    table.Install<HOST_CosEntry<8>>(&NewReal);
    table.Install<HOST_CosEntry<9>>(&NewBoolean);
    table.Install<HOST_CosEntry<10>>(&NewName);
    table.Install<HOST_CosEntry<11>>(&NewString);
    table.Install<HOST_CosEntry<12>>(&NewArray);
    table.Install<HOST_CosEntry<13>>(&NewDict);
    table.Install<HOST_CosEntry<14>>(&NewStream);
    table.Install<HOST_CosEntry<16>>(&IntegerValue);
    table.Install<HOST_CosEntry<17>>(&FixedValue);
    table.Install<HOST_CosEntry<18>>(&BooleanValue);
    table.Install<HOST_CosEntry<19>>(&NameValue);
    table.Install<HOST_CosEntry<20>>(&StringValue);
    table.Install<HOST_CosEntry<21>>(&DictGet);
    table.Install<HOST_CosEntry<22>>(&DictPut);
    table.Install<HOST_CosEntry<23>>(&DictRemove);
    table.Install<HOST_CosEntry<24>>(&DictKnown);
    table.Install<HOST_CosEntry<25>>(&ArrayGet);
    table.Install<HOST_CosEntry<26>>(&ArrayPut);
    table.Install<HOST_CosEntry<27>>(&ArrayInsert);
    table.Install<HOST_CosEntry<28>>(&ArrayRemoveObject);
    table.Install<HOST_CosEntry<29>>(&ArrayLength);
    table.Install<HOST_CosEntry<30>>(&StreamLength);
    table.Install<HOST_CosEntry<31>>(&StreamDict);
    table.Install<HOST_CosEntry<32>>(&OpenStream);
    table.Install<HOST_CosEntry<33>>(&StreamOffset);
    table.Install<HOST_CosEntry<34>>(&Root);
    table.Install<HOST_CosEntry<35>>(&Info);
    table.Install<HOST_CosEntry<38>>(&OpenCosDoc);
    table.Install<HOST_CosEntry<39>>(&CloseCosDoc);
    table.Install<HOST_CosEntry<40>>(&NewCosDoc);
    table.Install<HOST_CosEntry<41>>(&SaveCosDocTo);
    table.Install<HOST_CosEntry<43>>(&ObjectNumber);
    table.Install<HOST_CosEntry<44>>(&Generation);
    table.Install<HOST_CosEntry<46>>(&SaveCosDoc);
    table.Install<HOST_CosEntry<52>>(&ArrayRemoveAt);
    table.Install<HOST_CosEntry<61>>(&DoubleValue);
    table.Install<HOST_CosEntry<62>>(&NewDoubleReal);
}
