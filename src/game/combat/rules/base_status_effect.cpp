/*
 * Keeps a status as a list of stacks that run out one by one. Strength is the record's value times
 * the number of stacks, so losing a stack weakens the status at once. Time passes through Tick or,
 * for a record with duration 0, through OnHit, and both end in ShortenStacks. An emptied status is
 * not removed here; that is left to its owner.
 */
#include "game/combat/rules/base_status_effect.h"

#include "game/gamedata/status_effect_data.h"

#include <algorithm>

namespace Qel::Combat {

namespace {

// The minimum applies before the extra turns: with one extra, a duration of 0 gives 2 and a
// duration of 3 gives 4.
int FullDuration(const GameData::StatusEffectData& data, int extraTurn)
{
    return std::max(1, data.Duration) + extraTurn;
}

} // namespace

BaseStatusEffect::BaseStatusEffect(std::string id, std::shared_ptr<GameData::StatusEffectData> data, int count,
                                   int extraTurn, bool perma, std::string sourceId)
    : Data(std::move(data)), Permanent(perma), Id(std::move(id)), SourceId(std::move(sourceId))
{
    // A count of 5 at a limit of 3 makes 3 stacks. A negative count must become 0 before the cast,
    // or it would turn into a huge size.
    const int stacks = std::min(count, Data->StackLimit);
    StackDuration.assign(static_cast<std::size_t>(std::max(0, stacks)), {FullDuration(*Data, extraTurn)});
}

float BaseStatusEffect::GetValue() const
{
    return Data->Value * static_cast<float>(GetCount());
}

int BaseStatusEffect::GetMaxDuration() const
{
    int longest = 0;
    for (const EffectInstance& stack : StackDuration) {
        longest = std::max(longest, stack.Duration);
    }
    return longest;
}

std::vector<BaseStatusEffect::EffectInstance>::iterator BaseStatusEffect::FindLongest()
{
    // max_element keeps the first of equals.
    return std::max_element(StackDuration.begin(), StackDuration.end(),
                            [](const EffectInstance& a, const EffectInstance& b) { return a.Duration < b.Duration; });
}

void BaseStatusEffect::IncreaseCount(int count, int extraTurn, bool perma)
{
    // Permanence covers the whole status and is not lost when a passing stack is added later.
    Permanent = Permanent || perma;
    const int duration = FullDuration(*Data, extraTurn);
    for (int added = 0; added < count; ++added) {
        if (GetCount() != Data->StackLimit) {
            StackDuration.push_back({duration});
        } else if (!StackDuration.empty()) {
            FindLongest()->Duration = duration;
        }
    }
}

void BaseStatusEffect::DecreaseCount(int count)
{
    for (int removed = 0; removed < count && !StackDuration.empty(); ++removed) {
        StackDuration.erase(FindLongest());
    }
}

void BaseStatusEffect::Tick(bool ignorePermanent)
{
    if (!ignorePermanent && (Data->Duration == 0 || Permanent)) {
        return;
    }
    ShortenStacks();
}

void BaseStatusEffect::OnHit()
{
    if (Permanent || Data->Duration != 0) {
        return;
    }
    ShortenStacks();
}

void BaseStatusEffect::ShortenStacks()
{
    // Runs backwards so that erasing does not shift the stacks still to be visited: 1, 3, 1
    // becomes 2.
    for (auto stack = StackDuration.size(); stack-- > 0;) {
        if (--StackDuration[stack].Duration <= 0) {
            StackDuration.erase(StackDuration.begin() + static_cast<std::ptrdiff_t>(stack));
        }
    }
}

} // namespace Qel::Combat
