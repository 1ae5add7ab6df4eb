#include "GLOB/stream/GLOB_FilterChain.h"

#include <memory>
#include <vector>

#include "FILT/FILT_ASCII85Decode.h"
#include "FILT/FILT_ASCII85Encode.h"
#include "FILT/FILT_ASCIIHexDecode.h"
#include "FILT/FILT_ASCIIHexEncode.h"
#include "FILT/FILT_CCITTFaxDecode.h"
#include "FILT/FILT_CCITTFaxEncode.h"
#include "FILT/FILT_DCTDecode.h"
#include "FILT/FILT_DCTEncode.h"
#include "FILT/FILT_FilterPipe.h"
#include "FILT/FILT_FlateDecode.h"
#include "FILT/FILT_FlateEncode.h"
#include "FILT/FILT_PredictDecode.h"
#include "FILT/FILT_PredictEncode.h"
#include "FILT/FILT_RunLengthDecode.h"
#include "FILT/FILT_RunLengthEncode.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_Names.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/GLOB_ObjectType.h"

namespace {

[[noreturn]] void Fail(int code, const GLIB_OStringStream& text, int line)
{
    throw GLIB_Exception(code, text.str(), __FILE__, line);
}

bool IsNull(const GLOB_Object& object)
{
    return object.IsEmpty() || object.GetType() == GLOB_TypeNull;
}

const char* KindName(const GLOB_Object& object)
{
    return GLOB_GetTypeName(object.GetType());
}

int32_t Length(const GLOB_Object& array)
{
    return array.GetImpl()->ArrayLength(array);
}

// Whether a dictionary (or stream) holds the key; nothing holds it in an
// empty or Null parameter object.
bool Known(const GLOB_Object& dict, const std::string& key)
{
    if (dict.IsEmpty())
        return false;
    const GLOB_ObjectType kind = dict.GetType();
    if (kind != GLOB_TypeDict && kind != GLOB_TypeStream)
        return false;
    return dict.GetImpl()->DictKnown(dict, key);
}

int32_t Integer(const GLOB_Object& dict, const std::string& key, int32_t defaultValue)
{
    return Known(dict, key) ? dict.GetInteger(key, defaultValue) : defaultValue;
}

bool Boolean(const GLOB_Object& dict, const std::string& key, bool defaultValue)
{
    return Known(dict, key) ? dict.GetBoolean(key, defaultValue) : defaultValue;
}

// Takes ownership of a new filter at once, so that it is freed when joining fails.
FILT_Filter* Join(FILT_Filter* chain, FILT_Filter* filter)
{
    std::unique_ptr<FILT_Filter> owned(filter);
    FILT_Filter* joined = FILT_ChainFilters(chain, owned.get());
    owned.release();
    return joined;
}

// A value read as an unsigned byte or an integer element.
bool ElementInteger(const GLOB_Object& element, int32_t& value)
{
    if (element.GetType() != GLOB_TypeInteger)
        return false;
    value = element.GetImpl()->IntegerValue(element);
    return true;
}

}  // namespace

FILT_Filter* GLOB_MakeFilterChain(const GLOB_Object& filter, const GLOB_Object& parameters, int32_t direction)
{
    if (IsNull(filter))
        return nullptr;

    std::vector<std::string> names;
    const GLOB_ObjectType kind = filter.GetType();
    if (kind == GLOB_TypeName) {
        names.push_back(filter.GetNameValue());
    } else if (kind == GLOB_TypeArray) {
        const int32_t count = Length(filter);
        for (int32_t i = 0; i < count; ++i) {
            const GLOB_Object element = filter.GetAt(i);
            if (element.GetType() != GLOB_TypeName) {
                GLIB_OStringStream text;
                text << "Filters must be specified as names. Filter " << i << " was a " << KindName(element);
                Fail(GLOB_ErrFilterParameters, text, __LINE__);
            }
            names.push_back(element.GetNameValue());
        }
    } else {
        GLIB_OStringStream text;
        text << "Filter specification must be a name or an array of names; found " << KindName(filter);
        Fail(GLOB_ErrFilterSpecification, text, __LINE__);
    }

    // One parameter object per filter. Missing entries become new empty
    // dictionaries of the default document; the given objects stay as they are.
    const size_t n = names.size();
    std::vector<GLOB_Object> perFilter(n);
    if (IsNull(parameters)) {
        for (GLOB_Object& entry : perFilter)
            entry = GLOB_MakeDict();
    } else if (parameters.GetType() == GLOB_TypeDict) {
        perFilter[0] = parameters;
        for (size_t j = 1; j < n; ++j)
            perFilter[j] = GLOB_MakeDict();
    } else if (parameters.GetType() == GLOB_TypeArray) {
        const int32_t length = Length(parameters);
        for (size_t j = 0; j < n; ++j) {
            GLOB_Object entry;
            if (static_cast<int32_t>(j) < length)
                entry = parameters.GetAt(static_cast<int32_t>(j));
            if (IsNull(entry)) {
                entry = GLOB_MakeDict();
            } else if (entry.GetType() != GLOB_TypeDict) {
                GLIB_OStringStream text;
                text << "Filter parameters must be specified as dictionaries. Filter " << j << " was a "
                     << KindName(entry);
                Fail(GLOB_ErrFilterParameters, text, __LINE__);
            }
            perFilter[j] = entry;
        }
    } else {
        GLIB_OStringStream text;
        text << "Filter parameters must be a dict or an array of dicts; found " << KindName(parameters);
        Fail(GLOB_ErrFilterParameters, text, __LINE__);
    }

    FILT_Filter* chain = nullptr;
    try {
        for (size_t step = 0; step < n; ++step) {
            const size_t j = direction == GLOB_FilterDecode ? step : n - 1 - step;
            chain = GLOB_AppendFilter(chain, names[j], perFilter[j], direction);
        }
    } catch (...) {
        delete chain;
        throw;
    }
    return chain;
}

FILT_Filter* GLOB_AppendFilter(FILT_Filter* chain, const std::string& name, const GLOB_Object& parameters,
                               int32_t direction)
{
    const bool decode = direction == GLOB_FilterDecode;
    if (name == GLOB_NameASCII85Decode) {
        if (decode)
            return Join(chain, GLIB_NEW FILT_ASCII85Decode());
        auto* encoder = GLIB_NEW FILT_ASCII85Encode();
        encoder->SetLineLength(64);
        encoder->SetLineBreak("\r");
        return Join(chain, encoder);
    }
    if (name == GLOB_NameASCIIHexDecode) {
        if (decode)
            return Join(chain, GLIB_NEW FILT_ASCIIHexDecode());
        auto* encoder = GLIB_NEW FILT_ASCIIHexEncode();
        encoder->SetLineLength(32);
        encoder->SetLineBreak("\r");
        return Join(chain, encoder);
    }
    if (name == GLOB_NameCCITTFaxDecode)
        return decode ? GLOB_MakeCCITTFaxDecode(parameters, chain) : GLOB_MakeCCITTFaxEncode(parameters, chain);
    if (name == GLOB_NameDCTDecode)
        return decode ? GLOB_MakeDCTDecode(parameters, chain) : GLOB_MakeDCTEncode(parameters, chain);
    if (name == GLOB_NameFlateDecode)
        return decode ? GLOB_MakeFlateDecode(parameters, chain) : GLOB_MakeFlateEncode(parameters, chain);
    if (name == GLOB_NameRunLengthDecode) {
        if (decode)
            return Join(chain, GLIB_NEW FILT_RunLengthDecode());
        return Join(chain, GLIB_NEW FILT_RunLengthEncode());
    }
    GLIB_OStringStream text;
    text << "Unrecognized filter: " << name;
    Fail(GLOB_ErrUnknownFilter, text, __LINE__);
}

namespace {

struct CCITTSettings {
    int32_t k, columns, rows;
    bool endOfLine, encodedByteAlign, endOfBlock, blackIs1;
};

CCITTSettings ReadCCITT(const GLOB_Object& parameters)
{
    CCITTSettings s;
    s.k = Integer(parameters, GLOB_KeyK, 0);
    s.endOfLine = Boolean(parameters, GLOB_KeyEndOfLine, false);
    s.encodedByteAlign = Boolean(parameters, GLOB_KeyEncodedByteAlign, false);
    s.columns = Integer(parameters, GLOB_KeyColumns, 1728);
    s.rows = Integer(parameters, GLOB_KeyRows, 0);
    s.endOfBlock = Boolean(parameters, GLOB_KeyEndOfBlock, true);
    s.blackIs1 = Boolean(parameters, GLOB_KeyBlackIs1, false);
    if (s.k > 0) {
        GLIB_OStringStream text;
        text << "CCITTFax: K value of " << s.k << " (G3-2D) not supported";
        GLIB_LogMessage(3, text.str().c_str(), __FILE__, __LINE__);
    }
    return s;
}

}  // namespace

FILT_Filter* GLOB_MakeCCITTFaxDecode(const GLOB_Object& parameters, FILT_Filter* chain)
{
    if (Integer(parameters, GLOB_KeyDamagedRowsBeforeError, 0) != 0)
        GLIB_LogMessage(3, "CCITTFax: non zero DamagedRowsBeforeError not supported, ignoring", __FILE__, __LINE__);
    const CCITTSettings s = ReadCCITT(parameters);
    auto* decoder = GLIB_NEW FILT_CCITTFaxDecode();
    std::unique_ptr<FILT_Filter> owned(decoder);
    decoder->SetParameters(s.k, s.endOfLine, s.encodedByteAlign, s.endOfBlock, s.blackIs1, s.rows, s.columns, true,
                           false, 0, 0, true);
    return Join(chain, owned.release());
}

FILT_Filter* GLOB_MakeCCITTFaxEncode(const GLOB_Object& parameters, FILT_Filter* chain)
{
    const CCITTSettings s = ReadCCITT(parameters);
    auto* encoder = GLIB_NEW FILT_CCITTFaxEncode();
    std::unique_ptr<FILT_Filter> owned(encoder);
    encoder->SetParameters(s.k, s.endOfLine, s.encodedByteAlign, s.endOfBlock, s.blackIs1, s.rows, s.columns);
    return Join(chain, owned.release());
}

FILT_Filter* GLOB_MakeDCTDecode(const GLOB_Object& parameters, FILT_Filter* chain)
{
    auto* decoder = GLIB_NEW FILT_DCTDecode();
    std::unique_ptr<FILT_Filter> owned(decoder);
    if (Known(parameters, GLOB_KeyColorTransform))
        decoder->SetColorTransform(parameters.GetRequiredInteger(GLOB_KeyColorTransform));
    return Join(chain, owned.release());
}

FILT_Filter* GLOB_MakeDCTEncode(const GLOB_Object& given, FILT_Filter* chain)
{
    const GLOB_Object parameters = IsNull(given) ? GLOB_MakeDict() : given;
    const int32_t colors = parameters.GetRequiredInteger(GLOB_KeyColors);
    const int32_t columns = parameters.GetRequiredInteger(GLOB_KeyColumns);
    const int32_t rows = parameters.GetRequiredInteger(GLOB_KeyRows);
    // The encoder keeps four component slots; more colours would overrun them.
    if (colors > GLOB_DCTMaxComponents) {
        GLIB_OStringStream text;
        text << "DCT encoding supports at most " << GLOB_DCTMaxComponents << " Colors. Found: " << colors;
        Fail(GLOB_ErrFilterParameters, text, __LINE__);
    }
    auto* encoder = GLIB_NEW FILT_DCTEncode();
    std::unique_ptr<FILT_Filter> owned(encoder);
    encoder->SetColumns(columns);
    encoder->SetRows(rows);
    encoder->SetColors(colors);
    if (colors > 0) {
        int h[GLOB_DCTMaxComponents] = {1, 1, 1, 1};
        int v[GLOB_DCTMaxComponents] = {1, 1, 1, 1};
        GLOB_ReadSamplingFactors(parameters, GLOB_KeyHSamples, colors, h);
        GLOB_ReadSamplingFactors(parameters, GLOB_KeyVSamples, colors, v);
        int sum = 0;
        for (int i = 0; i < colors; ++i)
            sum += h[i] * v[i];
        if (sum > 10) {
            GLIB_OStringStream text;
            text << "Sum of products of HSamples and VSamples must be <= 10. Found: " << sum;
            Fail(GLOB_ErrFilterParameters, text, __LINE__);
        }
        encoder->SetHSamples(h);
        encoder->SetVSamples(v);
        encoder->SetQFactor(static_cast<float>(Known(parameters, GLOB_KeyQFactor)
                                                   ? parameters.GetNumber(GLOB_KeyQFactor, 1.0)
                                                   : 1.0));
        if (Known(parameters, GLOB_KeyQuantTables)) {
            float tables[GLOB_DCTMaxComponents][64] = {};
            int numbers[GLOB_DCTMaxComponents] = {0, 0, 0, 0};
            int32_t count = 0;
            GLOB_ReadQuantTables(parameters.Get(GLOB_KeyQuantTables), colors, tables, numbers, count);
            for (int32_t t = 0; t < count; ++t)
                encoder->SetQuantTable(t, tables[t]);
            encoder->SetQuantTableNumbers(numbers);
        }
        if (Known(parameters, GLOB_KeyHuffTables)) {
            const GLOB_Object huff = parameters.Get(GLOB_KeyHuffTables);
            uint8_t tables[GLOB_DCTMaxComponents][GLOB_HuffTableSize] = {};
            int numbers[GLOB_DCTMaxComponents] = {0, 0, 0, 0};
            int32_t count = 0;
            GLOB_ReadHuffTables(huff, colors, 0, tables, numbers, count);
            for (int32_t t = 0; t < count; ++t)
                encoder->SetDCHuffmanTable(t, tables[t]);
            encoder->SetDCTableNumbers(numbers);
            GLOB_ReadHuffTables(huff, colors, 1, tables, numbers, count);
            for (int32_t t = 0; t < count; ++t)
                encoder->SetACHuffmanTable(t, tables[t]);
            encoder->SetACTableNumbers(numbers);
        }
        encoder->SetColorTransform(Integer(parameters, GLOB_KeyColorTransform, colors == 3 ? 1 : 0));
    }
    return Join(chain, owned.release());
}

namespace {

struct FlateSettings {
    int32_t bits, columns, colors, predictor;
};

FlateSettings ReadFlate(const GLOB_Object& parameters)
{
    return FlateSettings{Integer(parameters, GLOB_KeyBitsPerComponent, 8), Integer(parameters, GLOB_KeyColumns, 1),
                         Integer(parameters, GLOB_KeyColors, 1), Integer(parameters, GLOB_KeyPredictor, 1)};
}

template <class Predictor>
Predictor* MakePredictor(const FlateSettings& s)
{
    auto* predictor = GLIB_NEW Predictor();
    predictor->SetPredictor(s.predictor);
    predictor->SetColumns(s.columns);
    predictor->SetColors(s.colors);
    predictor->SetBitsPerComponent(s.bits);
    return predictor;
}

}  // namespace

FILT_Filter* GLOB_MakeFlateDecode(const GLOB_Object& parameters, FILT_Filter* chain)
{
    const FlateSettings s = ReadFlate(parameters);
    chain = Join(chain, GLIB_NEW FILT_FlateDecode());
    if (s.predictor != 1)
        chain = Join(chain, MakePredictor<FILT_PredictDecode>(s));
    return chain;
}

FILT_Filter* GLOB_MakeFlateEncode(const GLOB_Object& parameters, FILT_Filter* chain)
{
    const FlateSettings s = ReadFlate(parameters);
    if (s.predictor != 1)
        chain = Join(chain, MakePredictor<FILT_PredictEncode>(s));
    return Join(chain, GLIB_NEW FILT_FlateEncode());
}

void GLOB_ReadSamplingFactors(const GLOB_Object& parameters, const std::string& key, int32_t count, int* values)
{
    if (!Known(parameters, key)) {
        for (int32_t i = 0; i < count; ++i)
            values[i] = 1;
        return;
    }
    const GLOB_Object value = parameters.Get(key);
    const GLOB_ObjectType kind = value.GetType();
    if (kind == GLOB_TypeArray) {
        const int32_t length = Length(value);
        if (length < count) {
            GLIB_OStringStream text;
            text << "Expecting " << key << " array to have " << count << " entries. Found " << length;
            Fail(GLOB_ErrFilterParameters, text, __LINE__);
        }
        for (int32_t i = 0; i < count; ++i) {
            const GLOB_Object element = value.GetAt(i);
            int32_t number = 0;
            if (!ElementInteger(element, number)) {
                GLIB_OStringStream text;
                text << "Expecting " << key << " to be an array of integers. Found " << KindName(element)
                     << " in entry " << i;
                Fail(GLOB_ErrFilterParameters, text, __LINE__);
            }
            values[i] = number;
        }
    } else if (kind == GLOB_TypeString) {
        const std::string bytes = value.GetText();
        if (static_cast<int32_t>(bytes.size()) < count) {
            GLIB_OStringStream text;
            text << "Expecting " << key << " string to have a length of " << count
                 << " characters. Found a length of " << bytes.size() << "characters.";
            Fail(GLOB_ErrFilterParameters, text, __LINE__);
        }
        for (int32_t i = 0; i < count; ++i)
            values[i] = static_cast<unsigned char>(bytes[static_cast<size_t>(i)]);
    } else {
        GLIB_OStringStream text;
        text << "Expecting " << key << " DCT Parameter to be array or string, found: " << KindName(value);
        Fail(GLOB_ErrFilterParameters, text, __LINE__);
    }
    for (int32_t i = 0; i < count; ++i) {
        if (values[i] < 1 || values[i] > 4) {
            GLIB_OStringStream text;
            text << "Expecting " << key << " values to be in the range 1-4. Found " << values[i];
            Fail(GLOB_ErrFilterParameters, text, __LINE__);
        }
    }
}

namespace {

// Component i shares the table of the first earlier entry equal to its own;
// returns that component's index, or -1 for a new table.
int32_t EarlierEqual(const GLOB_Object& array, int32_t entry, int32_t first, int32_t step)
{
    const GLOB_Object mine = array.GetAt(entry);
    for (int32_t e = first, i = 0; e < entry; e += step, ++i) {
        if (GLOB_Object::CompareDeep(array.GetAt(e), mine))
            return i;
    }
    return -1;
}

}  // namespace

void GLOB_ReadQuantTables(const GLOB_Object& quantTables, int32_t colors, float (*tables)[64], int* numbers,
                          int32_t& tableCount)
{
    if (quantTables.GetType() != GLOB_TypeArray) {
        GLIB_OStringStream text;
        text << "Expecting QuantTables DCT Parameter to be an array; found: " << KindName(quantTables);
        Fail(GLOB_ErrFilterParameters, text, __LINE__);
    }
    const int32_t length = Length(quantTables);
    if (length < colors) {
        GLIB_OStringStream text;
        text << "Expecting QuantTables array to have " << colors << " entries; found: " << length;
        Fail(GLOB_ErrFilterParameters, text, __LINE__);
    }
    tableCount = 0;
    for (int32_t i = 0; i < colors; ++i) {
        const int32_t same = EarlierEqual(quantTables, i, 0, 1);
        if (same >= 0) {
            numbers[i] = numbers[same];
            continue;
        }
        const GLOB_Object entry = quantTables.GetAt(i);
        float* table = tables[tableCount];
        if (entry.GetType() == GLOB_TypeArray) {
            const int32_t size = Length(entry);
            if (size < 64) {
                GLIB_OStringStream text;
                text << "Expecting QuantTables entry " << i << " array to have a length of " << 64
                     << "; found: " << size;
                Fail(GLOB_ErrFilterParameters, text, __LINE__);
            }
            for (int32_t j = 0; j < 64; ++j) {
                const GLOB_Object element = entry.GetAt(j);
                const GLOB_ObjectType kind = element.GetType();
                if (kind != GLOB_TypeInteger && kind != GLOB_TypeReal) {
                    GLIB_OStringStream text;
                    text << "Expecting QuantTables entries to be an array of numbers; found " << KindName(element)
                         << " in entry " << j << " of QuantTable " << i;
                    Fail(GLOB_ErrFilterParameters, text, __LINE__);
                }
                table[j] = static_cast<float>(element.GetImpl()->RealValue(element));
            }
        } else if (entry.GetType() == GLOB_TypeString) {
            const std::string bytes = entry.GetText();
            if (bytes.size() < 64) {
                GLIB_OStringStream text;
                text << "Expecting QuantTables entry " << i << " string to have a length of " << 64
                     << "; found: " << bytes.size();
                Fail(GLOB_ErrFilterParameters, text, __LINE__);
            }
            for (size_t j = 0; j < 64; ++j)
                table[j] = static_cast<float>(static_cast<unsigned char>(bytes[j]));
        } else {
            GLIB_OStringStream text;
            text << "Expecting QuantTables entry " << i << " to be an array or string; found: " << KindName(entry);
            Fail(GLOB_ErrFilterParameters, text, __LINE__);
        }
        numbers[i] = tableCount++;
    }
}

void GLOB_ReadHuffTables(const GLOB_Object& huffTables, int32_t colors, int32_t first,
                         uint8_t (*tables)[GLOB_HuffTableSize], int* numbers, int32_t& tableCount)
{
    if (huffTables.GetType() != GLOB_TypeArray) {
        GLIB_OStringStream text;
        text << "Expecting HuffTables DCT Parameter to be an array; found: " << KindName(huffTables);
        Fail(GLOB_ErrFilterParameters, text, __LINE__);
    }
    const int32_t length = Length(huffTables);
    if (length < 2 * colors) {
        GLIB_OStringStream text;
        text << "Expecting HuffTables array to have " << 2 * colors << " entries; found: " << length;
        Fail(GLOB_ErrFilterParameters, text, __LINE__);
    }
    tableCount = 0;
    for (int32_t i = 0; i < colors; ++i) {
        const int32_t e = first + 2 * i;
        const int32_t same = EarlierEqual(huffTables, e, first, 2);
        if (same >= 0) {
            numbers[i] = numbers[same];
            continue;
        }
        const GLOB_Object entry = huffTables.GetAt(e);
        std::vector<int32_t> values;
        if (entry.GetType() == GLOB_TypeArray) {
            const int32_t size = Length(entry);
            for (int32_t j = 0; j < size && j < GLOB_HuffTableSize; ++j) {
                const GLOB_Object element = entry.GetAt(j);
                int32_t number = 0;
                if (!ElementInteger(element, number)) {
                    GLIB_OStringStream text;
                    text << "Expecting HuffTables entries to be an array of integers; found " << KindName(element)
                         << " in entry " << j << " of HuffTable " << e;
                    Fail(GLOB_ErrFilterParameters, text, __LINE__);
                }
                values.push_back(number);
            }
        } else if (entry.GetType() == GLOB_TypeString) {
            const std::string bytes = entry.GetText();
            for (size_t j = 0; j < bytes.size() && j < static_cast<size_t>(GLOB_HuffTableSize); ++j)
                values.push_back(static_cast<unsigned char>(bytes[j]));
        } else {
            GLIB_OStringStream text;
            text << "Expecting HuffTables entry " << e << " to be an array or string; found: " << KindName(entry);
            Fail(GLOB_ErrFilterParameters, text, __LINE__);
        }
        const int32_t count = static_cast<int32_t>(values.size());
        if (count < 16) {
            GLIB_OStringStream text;
            text << "Expecting HuffTables entry " << e << " to have a length of at least " << 16
                 << "; found: " << count;
            Fail(GLOB_ErrFilterParameters, text, __LINE__);
        }
        int32_t expected = 16;
        for (int32_t j = 0; j < 16; ++j)
            expected += values[static_cast<size_t>(j)];
        if (count != expected) {
            GLIB_OStringStream text;
            text << "Expecting HuffTables entry " << e << " to have " << expected << " entries; found: " << count;
            Fail(GLOB_ErrFilterParameters, text, __LINE__);
        }
        uint8_t* table = tables[tableCount];
        for (int32_t j = 0; j < GLOB_HuffTableSize; ++j)
            table[j] = j < count ? static_cast<uint8_t>(values[static_cast<size_t>(j)]) : 0;
        numbers[i] = tableCount++;
    }
}

bool GLOB_CanDecodeFilters(const GLOB_Object& filter, const GLOB_Object& parameters)
{
    if (IsNull(filter))
        return true;
    const GLOB_ObjectType kind = filter.GetType();
    if (kind == GLOB_TypeName)
        return GLOB_CanDecodeFilter(filter.GetNameValue(), parameters);
    if (kind != GLOB_TypeArray)
        return false;
    const int32_t n = Length(filter);
    const bool noParameters = IsNull(parameters);
    if (!noParameters && (parameters.GetType() != GLOB_TypeArray || Length(parameters) < n))
        return false;
    for (int32_t i = 0; i < n; ++i) {
        const GLOB_Object element = filter.GetAt(i);
        if (element.GetType() != GLOB_TypeName)
            return false;
        if (!GLOB_CanDecodeFilter(element.GetNameValue(), noParameters ? GLOB_Object() : parameters.GetAt(i)))
            return false;
    }
    return true;
}

namespace {

bool EntryIs(const GLOB_Object& parameters, const std::string& key, GLOB_ObjectType kind)
{
    return !Known(parameters, key) || parameters.Get(key).GetType() == kind;
}

}  // namespace

bool GLOB_CanDecodeFilter(const std::string& name, const GLOB_Object& parameters)
{
    if (name == GLOB_NameASCII85Decode || name == GLOB_NameASCIIHexDecode || name == GLOB_NameRunLengthDecode)
        return true;
    const bool takesParameters = name == GLOB_NameFlateDecode || name == GLOB_NameLZWDecode ||
                                 name == GLOB_NameCCITTFaxDecode || name == GLOB_NameDCTDecode ||
                                 name == GLOB_NameJBIG2Decode;
    if (!takesParameters)
        return false;
    if (IsNull(parameters))
        return true;
    if (parameters.GetType() != GLOB_TypeDict)
        return false;
    const GLOB_Object& p = parameters;
    if (name == GLOB_NameFlateDecode || name == GLOB_NameLZWDecode) {
        if (!EntryIs(p, GLOB_KeyPredictor, GLOB_TypeInteger) || !EntryIs(p, GLOB_KeyColors, GLOB_TypeInteger) ||
            !EntryIs(p, GLOB_KeyColumns, GLOB_TypeInteger))
            return false;
        if (Known(p, GLOB_KeyBitsPerComponent)) {
            const GLOB_Object bits = p.Get(GLOB_KeyBitsPerComponent);
            if (bits.GetType() != GLOB_TypeInteger)
                return false;
            const int32_t value = bits.GetImpl()->IntegerValue(bits);
            if (value != 1 && value != 2 && value != 4 && value != 8)
                return false;
        }
        if (name == GLOB_NameLZWDecode && !EntryIs(p, GLOB_KeyEarlyChange, GLOB_TypeInteger))
            return false;
        return true;
    }
    if (name == GLOB_NameCCITTFaxDecode) {
        for (const std::string* key : {&GLOB_KeyK, &GLOB_KeyColumns, &GLOB_KeyRows, &GLOB_KeyDamagedRowsBeforeError})
            if (!EntryIs(p, *key, GLOB_TypeInteger))
                return false;
        for (const std::string* key :
             {&GLOB_KeyEndOfLine, &GLOB_KeyEncodedByteAlign, &GLOB_KeyEndOfBlock, &GLOB_KeyBlackIs1})
            if (!EntryIs(p, *key, GLOB_TypeBoolean))
                return false;
        return true;
    }
    if (name == GLOB_NameDCTDecode)
        return EntryIs(p, GLOB_KeyColorTransform, GLOB_TypeInteger);
    return EntryIs(p, GLOB_KeyJBIG2Globals, GLOB_TypeStream);
}
