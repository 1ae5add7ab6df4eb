#include "CPDF/function/CPDF_PSCode.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"

namespace {

struct OpcodeName {
    int32_t opcode;
    const char* name;
};

// The operator table, one pair per operator, in its historical order.
constexpr OpcodeName kOperatorTable[CPDF_PSOpcodeCount] = {
    {CPDF_PSOp_abs, "abs"},       {CPDF_PSOp_add, "add"},
    {CPDF_PSOp_atan, "atan"},     {CPDF_PSOp_bitshift, "bitshift"},
    {CPDF_PSOp_ceiling, "ceiling"}, {CPDF_PSOp_cos, "cos"},
    {CPDF_PSOp_cvi, "cvi"},       {CPDF_PSOp_cvr, "cvr"},
    {CPDF_PSOp_div, "div"},       {CPDF_PSOp_exp, "exp"},
    {CPDF_PSOp_floor, "floor"},   {CPDF_PSOp_idiv, "idiv"},
    {CPDF_PSOp_ln, "ln"},         {CPDF_PSOp_log, "log"},
    {CPDF_PSOp_mod, "mod"},       {CPDF_PSOp_mul, "mul"},
    {CPDF_PSOp_neg, "neg"},       {CPDF_PSOp_round, "round"},
    {CPDF_PSOp_sin, "sin"},       {CPDF_PSOp_sqrt, "sqrt"},
    {CPDF_PSOp_sub, "sub"},       {CPDF_PSOp_truncate, "truncate"},
    {CPDF_PSOp_xor, "xor"},       {CPDF_PSOp_and, "and"},
    {CPDF_PSOp_eq, "eq"},         {CPDF_PSOp_ge, "ge"},
    {CPDF_PSOp_gt, "gt"},         {CPDF_PSOp_if, "if"},
    {CPDF_PSOp_ifelse, "ifelse"}, {CPDF_PSOp_le, "le"},
    {CPDF_PSOp_lt, "lt"},         {CPDF_PSOp_ne, "ne"},
    {CPDF_PSOp_not, "not"},       {CPDF_PSOp_or, "or"},
    {CPDF_PSOp_copy, "copy"},     {CPDF_PSOp_dup, "dup"},
    {CPDF_PSOp_exch, "exch"},     {CPDF_PSOp_index, "index"},
    {CPDF_PSOp_pop, "pop"},       {CPDF_PSOp_roll, "roll"},
    {CPDF_PSOp_OpenBrace, "{"},   {CPDF_PSOp_CloseBrace, "}"},
    {CPDF_PSOp_vaxo_jump, "vaxo_jump"}, {CPDF_PSOp_vaxo_jump_false, "vaxo_jump_false"},
    {CPDF_PSOp_stop, "stop"},     {CPDF_PSOp_print, "print"},
};

using OperatorView = std::array<OpcodeName, CPDF_PSOpcodeCount>;

// The two process-wide views of the table, built on first use and kept.
const OperatorView& ByName()
{
    static const OperatorView view = [] {
        OperatorView v;
        std::copy(std::begin(kOperatorTable), std::end(kOperatorTable), v.begin());
        std::sort(v.begin(), v.end(), [](const OpcodeName& a, const OpcodeName& b) {
            return std::strcmp(a.name, b.name) < 0;
        });
        return v;
    }();
    return view;
}

const OperatorView& ByOpcode()
{
    static const OperatorView view = [] {
        OperatorView v;
        std::copy(std::begin(kOperatorTable), std::end(kOperatorTable), v.begin());
        std::sort(v.begin(), v.end(), [](const OpcodeName& a, const OpcodeName& b) { return a.opcode < b.opcode; });
        return v;
    }();
    return view;
}

}  // namespace

const char* CPDF_PSCode::GetOpcodeName(int32_t opcode)
{
    if (opcode < 0 || opcode >= CPDF_PSOpcodeCount)
        return nullptr;
    return ByOpcode()[static_cast<std::size_t>(opcode)].name;
}

int32_t CPDF_PSCode::FindOpcode(const char* name, std::size_t length)
{
    const std::string_view word(name, length);
    const OperatorView& view = ByName();
    const auto it = std::lower_bound(view.begin(), view.end(), word,
                                     [](const OpcodeName& entry, std::string_view w) { return std::string_view(entry.name) < w; });
    if (it == view.end() || std::string_view(it->name) != word)
        return -1;
    return it->opcode;
}

void CPDF_PSCode::Dump() const
{
    GLIB_OStringStream text;
    switch (kind) {
        case CPDF_PSC_Boolean: text << "Code: boolean  " << (value.boolean ? "true" : "false"); break;
        case CPDF_PSC_Integer: text << "Code: integer  " << value.integer; break;
        case CPDF_PSC_Fixed: text << "Code: fixed    " << value.fixed; break;
        case CPDF_PSC_Operator: {
            const char* name = GetOpcodeName(value.opcode);
            text << "Code: operator " << (name ? name : "");
            break;
        }
        default: text << "Code: unknown byte code "; break;
    }
    GLIB_LogMessage(GLIB_LOG_INFO, text.str().c_str(), __FILE__, __LINE__);
}
