// The panels that explain something while it is pressed.
#pragma once

#include "engine/scene/template.h"
#include "game/core/localization/localized_text.h"
#include "game/ui/widgets/tooltip_root.h"

namespace Qel {
class CanvasGroup;
class Image;
class RectTransform;
} // namespace Qel

namespace Qel::UI {

/// Places, shows and fades a panel, which hangs from the centre of a parent that it must stay within.
class TooltipBaseUI : public Component {
public:
    Ref<CanvasGroup> Canvas;
    /// The seconds that hiding takes; showing is at once.
    float TooltipFadeInDuration = 0;
    /// Above a target that is part of the interface.
    float TooltipYOffset = 0;
    /// The alpha of the panel while it shows, not a time.
    float FadeDuration = 1;
    float Delay = 0;
    /// The margins that it keeps when it has to be pushed back inside.
    float FitToScreenXOffset = 0;
    float FitToScreenYOffset = 0;

    float GetAlpha() const;
    void SetAlpha(float alpha);

    void Show(SceneObject& target, bool useUnscaledTime = false, bool modifyPosition = true);
    virtual void Hide(bool instant = false, bool useUnscaledTime = false);

    void OnDestroyed() override;

protected:
    virtual void OnHideComplete();

    RectTransform& GetPopupBackground() const;
    void FitIntoParent();
};

/// The dark panel of a tooltip of any kind around `content`, hidden at first.
Node TooltipPanel(TooltipBaseUI& tooltip, const Node& content);

/// Shows an ITooltipDataSource.
class UITooltip : public TooltipBaseUI {
public:
    Ref<Image> TooltipIcon;
    Ref<Image> TooltipBorder;
    Ref<Image> TooltipBackground;
    Ref<LocalizedText> TooltipTitle;
    /// May be absent.
    Ref<LocalizedText> TooltipSubtitle;
    Ref<LocalizedText> TooltipDescription;
    /// May be absent.
    Ref<LocalizedText> TooltipNote;
    /// The panel takes its height from this.
    Ref<RectTransform> TextHolder;
    float MinimumHeight = 0;
    float MaxTooltipIconWidth = 0;

    void Show(const ITooltipDataSource& dataSource, SceneObject& target, bool useUnscaledTime = false,
              bool modifyPosition = true);

private:
    void ShowFrame(const ITooltipDataSource& dataSource);
    void ShowTexts(const ITooltipDataSource& dataSource);
    void SizeIcon();
    void SizePanel();
};

Node BuildTemplate(UITooltip& tooltip);

/// Several tooltips, arranged by the layout of TooltipRoot.
class UITooltipMultiple : public Component {
public:
    /// From a target that is part of the interface.
    float OffsetX = 0;
    float OffsetY = 0;
    Template<UITooltip> TooltipTemplate;
    /// It grows to the most that were ever asked for.
    std::vector<Ref<UITooltip>> SpawnedTooltips;
    Ref<RectTransform> TooltipRoot;
    bool UseUnscaledTime = false;

    void Show(const TooltipSources& tooltipsData, SceneObject& target);
    void Hide();
    /// For the next Show.
    void SetOffset(float offsetX, float offsetY);
};

Node BuildTemplate(UITooltipMultiple& group);

} // namespace Qel::UI
