#pragma once
// CPDF_PSCode: one element of a type 4 function's compiled program, and one
// slot of the operand stack it runs on. A plain 16-byte record (kind and an
// 8-byte value) so that the interpreter copies operands whole, with no
// constructor or destructor work.

#include <cstddef>
#include <cstdint>

enum CPDF_PSCodeType : int32_t {
    CPDF_PSC_Boolean = 0,
    CPDF_PSC_Integer = 1,
    CPDF_PSC_Fixed = 2,  // a real, held as a double
    CPDF_PSC_Operator = 3
};

// The operators of the calculator language, numbered as in the byte code.
// if, ifelse and the braces never stand in compiled code: the compiler turns
// them into the two jumps, which no program may spell.
enum CPDF_PSOpcode : int32_t {
    CPDF_PSOp_abs = 0,
    CPDF_PSOp_add = 1,
    CPDF_PSOp_atan = 2,
    CPDF_PSOp_bitshift = 3,
    CPDF_PSOp_ceiling = 4,
    CPDF_PSOp_cos = 5,
    CPDF_PSOp_cvi = 6,
    CPDF_PSOp_cvr = 7,
    CPDF_PSOp_div = 8,
    CPDF_PSOp_exp = 9,
    CPDF_PSOp_floor = 10,
    CPDF_PSOp_idiv = 11,
    CPDF_PSOp_ln = 12,
    CPDF_PSOp_log = 13,
    CPDF_PSOp_mod = 14,
    CPDF_PSOp_mul = 15,
    CPDF_PSOp_neg = 16,
    CPDF_PSOp_round = 17,
    CPDF_PSOp_sin = 18,
    CPDF_PSOp_sqrt = 19,
    CPDF_PSOp_sub = 20,
    CPDF_PSOp_truncate = 21,
    CPDF_PSOp_xor = 22,
    CPDF_PSOp_and = 23,
    CPDF_PSOp_not = 24,
    CPDF_PSOp_or = 25,
    CPDF_PSOp_eq = 26,
    CPDF_PSOp_ge = 27,
    CPDF_PSOp_gt = 28,
    CPDF_PSOp_if = 29,
    CPDF_PSOp_ifelse = 30,
    CPDF_PSOp_le = 31,
    CPDF_PSOp_lt = 32,
    CPDF_PSOp_ne = 33,
    CPDF_PSOp_copy = 34,
    CPDF_PSOp_dup = 35,
    CPDF_PSOp_exch = 36,
    CPDF_PSOp_index = 37,
    CPDF_PSOp_pop = 38,
    CPDF_PSOp_roll = 39,
    CPDF_PSOp_OpenBrace = 40,
    CPDF_PSOp_CloseBrace = 41,
    CPDF_PSOp_vaxo_jump = 42,
    CPDF_PSOp_vaxo_jump_false = 43,
    CPDF_PSOp_print = 44,
    CPDF_PSOp_stop = 45
};

constexpr int32_t CPDF_PSOpcodeCount = 46;

struct CPDF_PSCode {
    int32_t kind;  // a CPDF_PSCodeType
    union {
        uint8_t boolean;  // non-zero is true
        int32_t integer;
        double fixed;
        int32_t opcode;
    } value;

    static CPDF_PSCode MakeBoolean(bool b)
    {
        CPDF_PSCode c;
        c.kind = CPDF_PSC_Boolean;
        c.value.fixed = 0.0;
        c.value.boolean = b ? 1 : 0;
        return c;
    }
    static CPDF_PSCode MakeInteger(int32_t i)
    {
        CPDF_PSCode c;
        c.kind = CPDF_PSC_Integer;
        c.value.fixed = 0.0;
        c.value.integer = i;
        return c;
    }
    static CPDF_PSCode MakeFixed(double d)
    {
        CPDF_PSCode c;
        c.kind = CPDF_PSC_Fixed;
        c.value.fixed = d;
        return c;
    }
    static CPDF_PSCode MakeOperator(int32_t op)
    {
        CPDF_PSCode c;
        c.kind = CPDF_PSC_Operator;
        c.value.fixed = 0.0;
        c.value.opcode = op;
        return c;
    }

    bool IsNumber() const { return kind == CPDF_PSC_Integer || kind == CPDF_PSC_Fixed; }
    bool GetBoolean() const { return value.boolean != 0; }
    // An integer or fixed element as a double (0 for other kinds).
    double GetNumber() const
    {
        return kind == CPDF_PSC_Integer ? static_cast<double>(value.integer)
                                        : (kind == CPDF_PSC_Fixed ? value.fixed : 0.0);
    }

    // Writes one line to the log at INFO: "Code: integer  5" and so on.
    void Dump() const;
    // The operator's word ("add"), or null for a number outside the table.
    static const char* GetOpcodeName(int32_t opcode);
    // The opcode of a word, or -1 when the word is no operator.
    static int32_t FindOpcode(const char* name, std::size_t length);
};
