// One show, complete or skip condition of the tutorial: it listens for the one message that its type names, compares
// it with the authored value and calls its owner back when it is met. Some types can also be decided from the game's
// state when they are armed.
//
// A condition is held by shared_ptr, because its owner's callback may drop the step or chapter that holds it.
#pragma once

#include "foundation/callback.h"
#include "game/combat/move_slot.h"
#include "game/tutorial/tutorial_data.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Qel::Onboarding {

class TutorialEventCondition : public Owner, public std::enable_shared_from_this<TutorialEventCondition> {
public:
    /// Arms the condition. A condition whose state already holds calls back from in here.
    void InitializeCondition(const TutorialEventConditionData& conditionData, Callback<> onConditionMet);
    /// The state test of the type; true when it holds. In reset mode it only sets the met flag.
    bool ConditionInitialCheck(bool wasReset);
    void OnConditionMet();
    /// The met flag; for ReturnedToBase whether the player is in the base, and for AnyPopupsOpen whether popups are
    /// open as asked, right now.
    bool CheckConditionMet() const;
    /// Clears the met flag and tests the state again, in reset mode.
    void ResetCondition();
    /// A condition that only a message meets, and no step's end, forgets a message heard before this frame and
    /// listens for the next; one of a type that the state tests (whether it holds now or not), a resetable one and one
    /// heard in this very frame stay as they are.
    void ForgetAnEarlierMessage();
    /// Whether a condition of that record holds right now, for the two types that are tests of the moment (in the
    /// base, popups open or not); any other counts as holding.
    static bool HoldsNow(const TutorialEventConditionData& conditionData);
    /// What the state says of a condition of that record, as when it is armed; nothing for a type that only a message
    /// meets.
    static std::optional<bool> TestTheState(const TutorialEventConditionData& conditionData);
    void CleanUp();

    const TutorialEventConditionData& GetConditionData() const { return ConditionData; }

private:
    void Listen();
    template <class Message, class Test>
    void ListenFor(Test test);
    /// The handler of a message of the condition's type: met when the message passes `test`.
    template <class Message, class Test>
    void CheckCondition(const Message& message, const Test& test);
    void ListenForAny();
    bool MatchesValue(std::string_view carried) const { return carried == ConditionData.Value; }

    TutorialEventConditionData ConditionData;
    bool IsConditionMet = false;
    std::int64_t MetInFrame = -1;
    Callback<> OnConditionMetDelegate;
    Subscription ConditionEventListener;
    Combat::MoveSlot moveType = Combat::MoveSlot::None;
};

} // namespace Qel::Onboarding
