// The tutorial asset, content/settings/tutorial.json: every chapter with its steps, where the guide's bubble stands
// and which picture shows each of her moods. It is read once and never changes while the game runs.
#pragma once

#include "engine/assets/text_key.h"
#include "engine/render/picture_address.h"
#include "foundation/geometry.h"
#include "foundation/json.h"
#include "foundation/json_fields.h"
#include "foundation/serializable_dictionary.h"
#include "game/tutorial/tutorial_types.h"

#include <string>
#include <vector>

namespace Qel::Settings {
struct LaterFile;
}

namespace Qel::Onboarding {

/// What one show, complete or skip condition waits for.
struct TutorialEventConditionData {
    EventConditionTypes Type = EventConditionTypes::None;
    /// Compared exactly with what the message carries; many types ignore it.
    std::string Value;
    /// Stays subscribed once met, and counts for one evaluation at a time.
    bool Resetable = false;

    EventConditionTypes EventType() const { return Type; }
    const std::string& ConditionValue() const { return Value; }
    bool IsResetable() const { return Resetable; }
    /// Met by a screen as it opens, again each time it opens: a popup, a building's floating controls or its sheet,
    /// or the list of what fits a hero's slot, which the slot opens on the hero's page. A step that names one lives
    /// on that screen, and waits for it again when it has gone.
    bool IsAScreensOpening() const;

    QEL_JSON(Type, Value, Resetable)
};

/// One entry of a step's action list: the name of a step action and its one argument, if it takes one.
struct TutorialStepAction {
    std::string Action;
    Json Argument;

    QEL_JSON(Action, Argument)
};

struct TutorialStepData {
    int AnalyticsID = 0;
    /// Unique across all chapters: the started list and the gates hold bare step ids.
    std::string StepID;
    /// Its complete conditions are armed when it is built, so it can complete without ever being shown.
    bool IsSkippable = false;
    bool RequiresDialog = false;
    TextKey DialogKey;
    TutorialDialogPositionTypes DialogPosition = TutorialDialogPositionTypes::Center;
    TutorialCharacterTypes CharacterType = TutorialCharacterTypes::Idle;
    float DialogHeight = 0;
    bool ChangeCameraPosition = false;
    Vec3 CameraPosition{};
    float CameraZoom = 0;
    bool RequiresHighlight = false;
    bool HideHighlightTint = false;
    bool DontBlockCombatInput = false;
    TutorialHighlightTypes HighlighType = TutorialHighlightTypes::UI;
    std::string HighlightID;
    bool CameraFocusHighlight = false;
    Vec2 HighlightSize{};
    Vec3 HighlightPositionOffset{};
    TutorialArrowPositionTypes ArrowPosition = TutorialArrowPositionTypes::Top;
    std::vector<TutorialEventConditionData> ShowConditions;
    std::vector<TutorialEventConditionData> CompleteConditions;
    std::vector<TutorialStepAction> OnStepCompleted;
    std::vector<TutorialStepAction> OnStepStarted;

    // The asset names its fields as the authoring tool wrote them; the members are named as their readers say them.
    QEL_JSON(JsonAs("analyticsID", AnalyticsID), JsonAs("stepID", StepID), JsonAs("isSkippable", IsSkippable),
             JsonAs("requiresDialog", RequiresDialog), JsonAs("dialogKey", DialogKey),
             JsonAs("dialogPosition", DialogPosition), JsonAs("characterType", CharacterType),
             JsonAs("dialogHeight", DialogHeight), JsonAs("changeCameraPosition", ChangeCameraPosition),
             JsonAs("cameraPosition", CameraPosition), JsonAs("cameraZoom", CameraZoom),
             JsonAs("requiresHighlight", RequiresHighlight), JsonAs("hideTint", HideHighlightTint),
             JsonAs("dontBlockCombatInput", DontBlockCombatInput), JsonAs("highlightType", HighlighType),
             JsonAs("highlightID", HighlightID), JsonAs("cameraFocusHighlight", CameraFocusHighlight),
             JsonAs("highlightSize", HighlightSize), JsonAs("highlightPositionOffset", HighlightPositionOffset),
             JsonAs("arrowPosition", ArrowPosition), JsonAs("showConditions", ShowConditions),
             JsonAs("completeConditions", CompleteConditions), JsonAs("onStepCompleted", OnStepCompleted),
             JsonAs("onStepStarted", OnStepStarted))
    void CheckRanges() const;
    /// A gate completes as it comes (`None`), such as the first step of the first fight's lesson: however briefly it
    /// stands on the overlay, it shows the player no lesson.
    bool IsAGate() const;
};

struct TutorialChapterData {
    std::vector<TutorialStepData> TutorialSteps;
    /// A step started after this one means, on resume, that the chapter is as good as done.
    std::string ChapterCompleteStepID;
    /// Any one of them holding before the chapter's first step starts skips the chapter.
    std::vector<TutorialEventConditionData> SkipConditions;
    /// Of steps waiting from several chapters, the highest priority is shown first.
    int ChapterPriority = 0;

    QEL_JSON(JsonAs("tutorialSteps", TutorialSteps), JsonAs("chapterCompleteStepID", ChapterCompleteStepID),
             JsonAs("skipConditions", SkipConditions), JsonAs("chapterPriority", ChapterPriority))
};

/// Where the guide's bubble stands on the screen.
struct TutorialDialogPosition {
    Vec2 RootAnchorMin{};
    Vec2 RootAnchorMax{};
    /// Where the middle of her feet stands from the anchors, whatever size and shape she takes there.
    Vec2 RootAnchoredPosition{};
    /// Euler angles in degrees; the bubble leans by z.
    Vec3 RootRotation{};

    QEL_JSON(JsonAs("rootAnchorMin", RootAnchorMin), JsonAs("rootAnchorMax", RootAnchorMax),
             JsonAs("rootAnchoredPosition", RootAnchoredPosition), JsonAs("rootRotation", RootRotation))
};

class TutorialDataObject {
public:
    using TutorialChaptersDictionary = SerializableDictionary<std::string, TutorialChapterData>;
    using TutorialDialogPositionsDicitonary =
        SerializableDictionary<TutorialDialogPositionTypes, TutorialDialogPosition>;
    using TutorialDialogCharacterDictionary = SerializableDictionary<TutorialCharacterTypes, PictureAddress>;

    /// The asset of the running game.
    static const TutorialDataObject& Instance();
    /// How the asset's own file is read, where the guide first needs it.
    static Settings::LaterFile SettingsFile();

    /// In the order in which the chapters are built.
    TutorialChaptersDictionary Chapters;
    TutorialDialogPositionsDicitonary DialogPositions;
    TutorialDialogCharacterDictionary CharacterSprites;

    const TutorialChaptersDictionary& TutorialChapters() const { return Chapters; }
    /// All zeros for a position that the asset lacks.
    TutorialDialogPosition GetDialogPosition(TutorialDialogPositionTypes positionType) const;
    /// Empty for a mood that the asset lacks.
    std::string GetCharacterSpriteAddress(TutorialCharacterTypes characterType) const;

    QEL_JSON(Chapters, DialogPositions, CharacterSprites)
};

/// The asset's own file, without the extension.
inline constexpr std::string_view TutorialAssetName = "tutorial";

} // namespace Qel::Onboarding
