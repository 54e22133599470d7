/*
 * Shows a tooltip panel at a target, fills it from a data source and fades it out again. The base
 * class handles activity, alpha and position. UITooltip adds the contents, then measures itself
 * one frame later, because its height depends on the texts. UITooltipMultiple keeps a pool of such
 * panels and moves only their common root. Activity and alpha go together: showing activates the
 * panel before its alpha is set, and hiding deactivates it only once the fade has ended.
 */
#include "game/ui/widgets/tooltips.h"

#include "engine/motion/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui.h"
#include "foundation/log.h"
#include "foundation/timer.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/hero_defaults.h"
#include "game/ui/tooltip_data_source.h"
#include "game/ui/widgets/image_loading.h"

#include <algorithm>

namespace Qel::UI {
namespace {

// The position is set afresh before the offset is added, so repeated calls do not pile offsets up.
// A target without a RectTransform gets no offset.
void PlaceAt(RectTransform& rect, const SceneObject& target, Vec2 offsetFromUi)
{
    rect.GetObject().SetPosition(target.GetPosition());
    if (RectTransform::Of(target)) {
        rect.SetAnchoredPosition(rect.GetAnchoredPosition() + offsetFromUi);
    }
}

/// Along one axis of a parent whose centre is 0. When both ends stick out, the upper one is brought in.
float KeepWithin(float position, float size, float pivot, float room, float margin)
{
    // With room 1000, size 640 and pivot 0.5 the position may lie between -180 and 180. At 300 and
    // margin 20 the result is 160, while 175 stays as it is: the margin counts only once an edge
    // has been crossed.
    const float highest = room / 2 - size * (1 - pivot);
    const float lowest = size * pivot - room / 2;
    if (position > highest) {
        return highest - margin;
    }
    return position < lowest ? lowest + margin : position;
}

} // namespace

float TooltipBaseUI::GetAlpha() const
{
    return Canvas->GetAlpha();
}

void TooltipBaseUI::SetAlpha(float alpha)
{
    Canvas->SetAlpha(alpha);
}

// The object that carries the canvas group is also the one that is placed and sized.
RectTransform& TooltipBaseUI::GetPopupBackground() const
{
    return Canvas->GetRectTransform();
}

void TooltipBaseUI::Show(SceneObject& target, bool useUnscaledTime, bool modifyPosition)
{
    Canvas->SetActive(true);
    if (modifyPosition) {
        // A panel shown for the first time, or with new words, has its size only once it is laid out.
        Ui::ForceLayout();
        PlaceAt(GetPopupBackground(), target, {0, TooltipYOffset});
        FitIntoParent();
    }
    // A fade still running from Hide would go on lowering the alpha and end by deactivating the
    // panel just shown.
    Tweens::Kill(*Canvas);
    if (Delay > 0) {
        Tweens::Fade(*Canvas, FadeDuration, 0).SetDelay(Delay).SetUnscaled(useUnscaledTime);
    } else {
        SetAlpha(FadeDuration);
    }
}

void TooltipBaseUI::FitIntoParent()
{
    RectTransform& panel = GetPopupBackground();
    // A group sets the positions of its own children, so a panel in a row is left to it.
    if (!panel.GetParentRect() || panel.IsPlacedByGroup()) {
        return;
    }
    const Vec2 room = panel.GetParentRect()->GetSize();
    const Vec2 size = panel.GetSize();
    const Vec2 position = panel.GetAnchoredPosition();
    // Across, the pivot is taken to be the middle, so the panel must be pivoted there; upwards any
    // pivot will do.
    panel.SetAnchoredPosition({KeepWithin(position.x, size.x, 0.5f, room.x, FitToScreenXOffset),
                               KeepWithin(position.y, size.y, panel.GetPivot().y, room.y, FitToScreenYOffset)});
}

void TooltipBaseUI::Hide(bool instant, bool useUnscaledTime)
{
    // A delayed Show may still be waiting, and would bring the alpha back after the panel was
    // hidden.
    Tweens::Kill(*Canvas);
    Tweens::Fade(*Canvas, 0, instant ? 0 : TooltipFadeInDuration)
        .SetUnscaled(useUnscaledTime)
        .OnComplete({*this, &TooltipBaseUI::OnHideComplete});
}

void TooltipBaseUI::OnHideComplete()
{
    Canvas->SetActive(false);
}

// A fade that outlived this component would call OnHideComplete on a destroyed object.
void TooltipBaseUI::OnDestroyed()
{
    if (Canvas) {
        Tweens::Kill(*Canvas);
    }
}

void UITooltip::Show(const ITooltipDataSource& dataSource, SceneObject& target, bool useUnscaledTime,
                     bool modifyPosition)
{
    TooltipBaseUI::Show(target, useUnscaledTime, modifyPosition);
    ShowFrame(dataSource);
    // SizeIcon reads the sprite's own size, so it is handed to the load instead of being called
    // here.
    LoadInto(*TooltipIcon, dataSource.GetIcon(), {*this, &UITooltip::SizeIcon});
    ShowTexts(dataSource);
    Timer::NextFrame(*this, &UITooltip::SizePanel);
}

void UITooltip::ShowFrame(const ITooltipDataSource& dataSource)
{
    if (!dataSource.ShouldShowFrame()) {
        TooltipBorder->SetEnabled(false);
        TooltipBackground->SetEnabled(false);
    } else if (const std::string custom = dataSource.GetCustomFrame(); !custom.empty()) {
        LoadInto(*TooltipBorder, custom);
    } else {
        const auto& defaults = GameSettingsHolder::Instance().HeroDefaults;
        LoadInto(*TooltipBorder, defaults.BorderAddresses[dataSource.GetRarity()]);
        LoadInto(*TooltipBackground, defaults.RarityBackgroundMaterials[dataSource.GetRarity()]);
    }
}

void UITooltip::ShowTexts(const ITooltipDataSource& dataSource)
{
    TooltipTitle->ChangeKey(dataSource.GetTitle());
    if (TooltipSubtitle) {
        const std::string subtitle = dataSource.GetSubtitle();
        // An empty text switches its label off and leaves the old key in it, unseen until the next
        // text replaces it.
        if (!subtitle.empty()) {
            TooltipSubtitle->ChangeKeyAndValues(subtitle, dataSource.GetSubtitleValues());
        }
        TooltipSubtitle->SetActive(!subtitle.empty());
    }
    TooltipDescription->ChangeKeyAndValues(dataSource.GetDescription(), dataSource.GetDescriptionValues());
    if (TooltipNote) {
        const std::string note = dataSource.GetNote();
        if (!note.empty()) {
            TooltipNote->ChangeKeyAndValues(note, dataSource.GetNoteValues());
        }
        TooltipNote->SetActive(!note.empty());
    }
}

void UITooltip::SizeIcon()
{
    const Vec2 native = TooltipIcon->GetSprite().GetSize();
    // Scales both sides by one factor and never enlarges. With a limit of 100, a 200 by 300 sprite
    // becomes 100 by 150, and an 80 by 120 one keeps its size.
    TooltipIcon->GetRectTransform().SetSizeDelta(native * std::min(1.f, MaxTooltipIconWidth / native.x));
}

void UITooltip::SizePanel()
{
    // The holder's height is right only after the new texts are laid out, and the fit needs the
    // new height, so the order matters.
    Ui::ForceLayout();
    GetPopupBackground().SetSizeDelta(Vertical, std::max(TextHolder->GetSize().y, MinimumHeight));
    FitIntoParent();
}

void UITooltipMultiple::Show(const TooltipSources& tooltipsData, SceneObject& target)
{
    if (!TooltipTemplate) {
        Log::Warning("No tooltip template is set");
        return;
    }
    while (SpawnedTooltips.size() < tooltipsData.size()) {
        SpawnedTooltips.push_back(TooltipTemplate.Instantiate(TooltipRoot));
    }
    // Panels beyond the number asked for are hidden, not destroyed, so an empty list hides them
    // all.
    for (std::size_t i = 0; i < SpawnedTooltips.size(); ++i) {
        if (i < tooltipsData.size()) {
            // The panels must not place themselves, since the root's layout arranges them and the
            // root is moved as a whole below.
            SpawnedTooltips[i]->Show(*tooltipsData[i], target, UseUnscaledTime, false);
        } else {
            SpawnedTooltips[i]->Hide(true, UseUnscaledTime);
        }
    }
    PlaceAt(*TooltipRoot, target, {OffsetX, OffsetY});
}

void UITooltipMultiple::Hide()
{
    for (const Ref<UITooltip>& tooltip : SpawnedTooltips) {
        tooltip->Hide(false, UseUnscaledTime);
    }
}

void UITooltipMultiple::SetOffset(float offsetX, float offsetY)
{
    OffsetX = offsetX;
    OffsetY = offsetY;
}

} // namespace Qel::UI
