#include "TENG/trapgen/TENG_GeneratedContent.h"

#include <algorithm>

#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_RegionAlgebra.h"
#include "TENG/core/TENG_RegionIds.h"
#include "TENG/trapgen/TENG_DecisionObjects.h"
#include "TENG/trapgen/TENG_DecisionScratch.h"
#include "TENG/trapgen/TENG_SideColors.h"
#include "TENG/trapgen/TENG_TrapContent.h"
#include "TENG/trapgen/TENG_TrapDecision.h"

namespace {

constexpr int32_t kSideCap = 10;

bool ImageLike(int32_t type) { return type == 2 || type == 3 || type == 4; }

// The stored tint of an object in separation j; 0 when it has none.
float StoredTint(const TENG_EngineContext& c, int32_t object, int32_t j)
{
    const float* colour = TENG_StoredColour(c, object);
    return colour ? static_cast<float>(TENG_CleanTint(colour[j])) : 0.0f;
}

struct ContentCandidate {
    int32_t object;
    float tint;
    int32_t rank;
    bool plain;
};

// The table entry of an object, added with a row of -1 when missing; -1
// when the table is full.
int32_t TableEntry(TENG_TrapColorRecord& record, int32_t object)
{
    const int32_t used = std::clamp(record.tableCount, 0, TENG_TrapColorRecord::kTableSize);
    for (int32_t e = 0; e < used; ++e)
        if (record.contentTable[e] == object)
            return e;
    if (used >= TENG_TrapColorRecord::kTableSize)
        return -1;
    record.contentTable[used] = object;
    for (int32_t s = 0; s < record.count; ++s)
        record.TableValue(used, s) = -1.0f;
    record.tableCount = used + 1;
    return used;
}

} // namespace

void TENG_MarkGeneratedSeparations(TENG_EngineContext& context, int32_t a, int32_t b, int32_t* codes, uint8_t* keep)
{
    TENG_DecisionScratch& s = TENG_DecisionScratch::Of(context);
    const int32_t n = context.separationCount;
    for (int32_t j = 0; j < n; ++j) {
        codes[j] = 0;
        keep[j] = 1;
    }
    int32_t counts[2] = {0, 0};
    TENG_MembersOfGeneratedPair(context, a, b, s.markExtras[0], counts[0], s.markExtras[1], counts[1]);
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t e = 0; e < std::min(counts[side], kSideCap); ++e) {
            const float* colour = TENG_StoredColour(context, s.markExtras[side][e]);
            if (!colour)
                continue;
            for (int32_t j = 0; j < n; ++j)
                if (colour[j] > -0.5f)
                    codes[j] = 2;
        }
}

void TENG_GeneratedTrapContent(TENG_EngineContext& context, int32_t a, int32_t b, const int32_t* codes,
                               const uint8_t* keep, TENG_TrapColorRecord& record, bool apply)
{
    TENG_DecisionScratch& s = TENG_DecisionScratch::Of(context);
    const int32_t n = std::min(context.separationCount, record.count);
    record.contentCount = 0;
    int32_t counts[2] = {0, 0};
    TENG_MembersOfGeneratedPair(context, a, b, s.contentExtras[0], counts[0], s.contentExtras[1], counts[1]);
    counts[0] = std::clamp(counts[0], 0, kSideCap);
    counts[1] = std::clamp(counts[1], 0, kSideCap);
    if (counts[0] == 0 && counts[1] == 0)
        return;
    const int32_t bases[2] = {TENG_BaseRegionId(context, a), TENG_BaseRegionId(context, b)};
    float* colours[2] = {s.contentColours[0].data(), s.contentColours[1].data()};
    const bool sampled = TENG_SideColors(context, 0, bases[0], bases[1], colours[0], colours[1], 0) != 0;

    ContentCandidate base[2];
    ContentCandidate extra[2 * kSideCap];
    for (int32_t j = 0; j < n; ++j) {
        if (codes[j] != 2)
            continue;
        int32_t baseCount = 0, extraCount = 0;
        for (int32_t side = 0; side < 2; ++side) {
            const int32_t o = TENG_SeparationObject(context, j, bases[side]);
            if (o <= 0)
                continue;
            const float tint = sampled ? static_cast<float>(TENG_CleanTint(colours[side][j])) : StoredTint(context, o, j);
            base[baseCount++] = {o, tint, TENG_PaintingRank(context, o), false};
        }
        for (int32_t side = 0; side < 2; ++side) {
            const int32_t floor = TENG_SeparationPaintingRank(context, j, bases[side]);
            for (int32_t e = 0; e < counts[side]; ++e) {
                const int32_t o = s.contentExtras[side][e];
                const float* colour = TENG_StoredColour(context, o);
                if (!colour || !(colour[j] >= -0.5f))
                    continue;
                const int32_t rank = TENG_PaintingRank(context, o);
                if (rank < floor)
                    continue;
                const float tint = static_cast<float>(TENG_CleanTint(colour[j]));
                extra[extraCount++] = {o, tint, rank, TENG_ObjectType(context, o) == 0 || tint < 1e-6f};
            }
        }
        if (baseCount == 0 && extraCount == 0)
            continue;
        int32_t entries[2 * kSideCap];
        for (int32_t e = 0; e < extraCount; ++e)
            entries[e] = TableEntry(record, extra[e].object);

        int32_t winner = -1;
        for (int32_t c = 0; c < baseCount; ++c)
            if (base[c].tint > 0.0f && (winner < 0 || base[c].tint > base[winner].tint))
                winner = c;
        float oldTint = 0.0f;
        if (apply) {
            if (keep[j] == 0)
                oldTint = record.tints[static_cast<std::size_t>(j)];
            if (baseCount == 0) {
                record.painted[static_cast<std::size_t>(j)] = 0;
            } else {
                record.tints[static_cast<std::size_t>(j)] = winner >= 0 ? base[winner].tint : 0.0f;
                record.painted[static_cast<std::size_t>(j)] = 1;
                if (winner >= 0 && ImageLike(TENG_ObjectType(context, base[winner].object)))
                    record.status = TENG_TCS_ColorWithContent;
                else if (record.status == TENG_TCS_NoTrap || record.status == TENG_TCS_ContentOnly)
                    record.status = TENG_TCS_Color;
            }
        }
        if (extraCount == 0)
            continue;
        if (apply && keep[j] == 0 && extraCount == 1 && extra[0].tint >= oldTint) {
            if (entries[0] >= 0)
                record.TableValue(entries[0], j) = oldTint;
            continue;
        }
        for (int32_t e = 0; e < extraCount; ++e) {
            bool covered = false;
            for (int32_t c = 0; c < baseCount && !covered; ++c)
                covered = base[c].rank > extra[e].rank && base[c].tint > extra[e].tint;
            if (covered)
                break;
            if (entries[e] >= 0)
                record.TableValue(entries[e], j) = extra[e].tint + (extra[e].plain ? 0.0f : 2.0f);
        }
    }
    if (record.tableCount > 0 && record.status == TENG_TCS_NoTrap)
        record.status = TENG_TCS_ContentOnly;
    if (record.tableCount > 1)
        TENG_SortContentObjects(context, record);
}

void TENG_ImageContentSeparations(TENG_EngineContext& context, int32_t a, int32_t b, const float* tints,
                                  const uint8_t* flags, int32_t* content, int32_t& contentCount,
                                  const int32_t* sides, const int32_t* codes, int32_t* floors)
{
    TENG_DecisionScratch& s = TENG_DecisionScratch::Of(context);
    const int32_t n = context.separationCount;
    const int32_t ra = TENG_BaseRegionId(context, a);
    const int32_t rb = TENG_BaseRegionId(context, b);
    float* ca = s.contentColours[0].data();
    float* cb = s.contentColours[1].data();
    const bool sampled = TENG_SideColors(context, 0, ra, rb, ca, cb, TENG_SCM_ExtrasByMaximum) != 0;
    contentCount = 0;
    for (int32_t j = 0; j < n; ++j) {
        content[j] = 0;
        if (floors)
            floors[j] = 0;
    }
    for (int32_t j = 0; j < n; ++j) {
        if (!flags[j] || !(tints[j] >= 1e-10f))
            continue;
        const int32_t oa = TENG_SeparationObject(context, j, ra);
        const int32_t ob = TENG_SeparationObject(context, j, rb);
        int32_t side = 0;
        if (sides) {
            side = sides[j];
        } else if (codes) {
            if (codes[j] == 0)
                continue;
            if (codes[j] == 1) {
                const bool ia = oa > 0 && ImageLike(TENG_ObjectType(context, oa));
                const bool ib = ob > 0 && ImageLike(TENG_ObjectType(context, ob));
                if (ia != ib)
                    side = ia ? 1 : 2;
            }
        }
        if (side != 1 && side != 2) {
            const float ta = sampled ? ca[j] : (oa > 0 ? StoredTint(context, oa, j) : 0.0f);
            const float tb = sampled ? cb[j] : (ob > 0 ? StoredTint(context, ob, j) : 0.0f);
            side = ta >= tb ? 1 : 2;
        }
        const int32_t o = side == 1 ? oa : ob;
        if (o > 0 && ImageLike(TENG_ObjectType(context, o))) {
            content[j] = o;
            ++contentCount;
            const int32_t other = side == 1 ? ob : oa;
            if (floors && other > 0 && other != o)
                floors[j] = other;
        }
    }
}

void TENG_SortContentObjects(TENG_EngineContext& context, TENG_TrapColorRecord& record)
{
    TENG_SortContentObjects(record, [&context](int32_t object) { return TENG_PaintingRank(context, object); });
}
