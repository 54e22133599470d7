// The choice of the player's avatar: every portrait and frame by category, with the current one, the newly unlocked
// and the locked ones marked, and a preview of the choice.
#pragma once

#include "engine/render/sprite.h"
#include "foundation/callback.h"
#include "foundation/ordered_map.h"
#include "game/ui/popups/base_popup_ui.h"
#include "game/ui/widgets/tooltip_root.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Qel {
class Image;
}
namespace Qel::Localization {
class LocalizedText;
}
namespace Qel::GameData {
struct PlayerProfileUnlockablesData;
}

namespace Qel::UI {

class LockableUIItem;

/// A portrait or a frame in the list. It tells the popup when it is chosen, and once its sprites are there if it is the
/// current one.
class PlayerAvatarListEntryBase : public Component, public PressHandler {
public:
    enum class State { NotSelected = 0, Selected = 1, New = 2, Locked = 3 };
    using OnSelectedCallback = std::function<void(PlayerAvatarListEntryBase&)>;

    Ref<LockableUIItem> SelectedDisplay;
    Ref<LockableUIItem> LockedDisplay;
    Ref<LockableUIItem> NewDisplay;
    ITooltipRoot* Tooltip = nullptr;
    bool IsTooltipShown = false;
    std::string Id;
    State CurrentState = State::NotSelected;
    /// Null for an id that the table does not hold.
    std::shared_ptr<const GameData::PlayerProfileUnlockablesData> Data;
    OnSelectedCallback OnSelected;

    void OnPointerDown(const PointerEvent& eventData) override;
    void OnPointerUp(const PointerEvent& eventData) override;
    /// `tooltip` is the popup, which outlives its entries.
    virtual void Setup(const std::string& id, ITooltipRoot* tooltip, OnSelectedCallback onSelected);
    virtual void OnClick();
    virtual void Select();
    /// A locked entry says how it is unlocked through its tooltip alone.
    virtual void ShowUnlockInfo() {}
    virtual void ChangeState(State newState);
    virtual void CheckState(const std::string& selectedId);
    virtual void OnLoaded();
};

class PlayerAvatarPortraitListEntry : public PlayerAvatarListEntryBase {
public:
    static constexpr std::string_view Address = "UI/Popups/PlayerProfilePopup/PlayerAvatarPortraitListEntry";

    Ref<Image> Portrait;
    Sprite loadedSprite;

    void Setup(const std::string& id, ITooltipRoot* tooltip, OnSelectedCallback onSelected) override;
};

class PlayerAvatarFrameListEntry : public PlayerAvatarListEntryBase {
public:
    static constexpr std::string_view Address = "UI/Popups/PlayerProfilePopup/PlayerAvatarFrameListEntry";

    Ref<Image> Frame;
    Ref<Image> Background;
    Sprite loadedFrame;
    Sprite loadedBackground;

    void Setup(const std::string& id, ITooltipRoot* tooltip, OnSelectedCallback onSelected) override;

private:
    void OnAssetLoaded();

    int PendingLoads = 0;
};

/// The entries of one category, which are all portraits or all frames.
class PlayerAvatarCategoryListEntry : public Component {
public:
    static constexpr std::string_view Address = "UI/Popups/PlayerProfilePopup/PlayerAvatarCategoryListEntry";

    Ref<Localization::LocalizedText> TitleText;
    Ref<SceneObject> EntriesRoot;
    Template<PlayerAvatarListEntryBase> Prefab;
    PlayerAvatarListEntryBase::OnSelectedCallback OnEntrySelected;
    std::vector<Ref<PlayerAvatarListEntryBase>> SpawnedEntries;
    ITooltipRoot* Tooltip = nullptr;

    void InitCategory(const std::string& categoryLocKey, Template<PlayerAvatarListEntryBase> prefab,
                      ITooltipRoot* tooltip, PlayerAvatarListEntryBase::OnSelectedCallback onEntrySelected);
    void AddEntry(const std::string& entryId);
    /// The locked entries go last, in their order.
    void Sort();
};

class PlayerAvatarCustomizationPopup : public BasePopupUI, public StandardTooltipRoot {
public:
    static constexpr std::string_view Address = "UI/Popups/PlayerAvatarCustomizationPopup";

    Ref<SceneObject> CategoriesRoot;
    Ref<Image> Portrait;
    Ref<Image> Frame;
    Ref<Image> Background;
    OrderedMap<std::string, Ref<PlayerAvatarCategoryListEntry>> SpawnedCategories;
    Template<PlayerAvatarCategoryListEntry> CategoryPrefab;
    Template<PlayerAvatarListEntryBase> PortraitPrefab;
    Template<PlayerAvatarListEntryBase> FramePrefab;
    Ref<PlayerAvatarPortraitListEntry> SelectedPortrait;
    Ref<PlayerAvatarFrameListEntry> SelectedFrame;

    void Init() override;
    void OnPrefabLoaded();
    void Confirm();

private:
    void OnPortraitSelected(PlayerAvatarListEntryBase& entry);
    void OnFrameSelected(PlayerAvatarListEntryBase& entry);
};

Node BuildTemplate(PlayerAvatarPortraitListEntry& entry);
Node BuildTemplate(PlayerAvatarFrameListEntry& entry);
Node BuildTemplate(PlayerAvatarCategoryListEntry& category);
Node BuildTemplate(PlayerAvatarCustomizationPopup& popup);

} // namespace Qel::UI
