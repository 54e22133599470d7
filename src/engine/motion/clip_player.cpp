/*
 * Plays one clip at a time through a Playback: Prepare finds the clip and resolves each track to a
 * setter, Show poses the objects, and PlayTo moves the time on and calls the cues it passes.
 * Handlers may start or stop clips in the middle of this, so PlayTo and Finish compare their
 * playback with Playing and give up when they differ. Playing the same name again makes a new
 * Playback, which also counts as different.
 */
#include "engine/motion/clip_player.h"

#include "engine/assets/content.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/world/sprite_renderer.h"

#include <fmt/format.h>

#include <cmath>

namespace Qel {
namespace {

void SetCoordinate(SceneObject& object, int axis, float value)
{
    constexpr int Depth = 2;
    if (RectTransform* rect = RectTransform::Of(object); rect && axis != Depth) {
        Vec2 position = rect->GetAnchoredPosition();
        position[axis] = value;
        rect->SetAnchoredPosition(position);
        return;
    }
    Vec3 position = object.GetLocalPosition();
    position[axis] = value;
    object.SetLocalPosition(position);
}

void SetChannel(SceneObject& object, float Color::* channel, float value)
{
    const auto change = [&](auto& target) {
        Color color = target.GetColor();
        color.*channel = value;
        target.SetColor(color);
    };
    // A canvas group takes alpha alone; the colour channels pass it by for the graphic, or else
    // the world renderer.
    if (auto* group = object.GetComponent<CanvasGroup>(); group && channel == &Color::A) {
        group->SetAlpha(value);
    } else if (auto* graphic = object.GetComponent<Graphic>()) {
        change(*graphic);
    } else {
        change(object.RequireComponent<WorldRenderer>());
    }
}

void SetProperty(SceneObject& object, ClipProperty property, float value)
{
    const Vec3 scale = object.GetLocalScale();
    switch (property) {
    case ClipProperty::X:
    case ClipProperty::Y:
    case ClipProperty::Z:
        // X, Y and Z are neighbours in the enum, so the difference is the axis: Y gives 1.
        return SetCoordinate(object, static_cast<int>(property) - static_cast<int>(ClipProperty::X), value);
    case ClipProperty::Scale:
        return object.SetLocalScale({value, value, scale.z});
    case ClipProperty::ScaleX:
        return object.SetLocalScale({value, scale.y, scale.z});
    case ClipProperty::ScaleY:
        return object.SetLocalScale({scale.x, value, scale.z});
    case ClipProperty::Rotation:
        return object.SetLocalRotation(value);
    case ClipProperty::Alpha:
        return SetChannel(object, &Color::A, value);
    case ClipProperty::Red:
        return SetChannel(object, &Color::R, value);
    case ClipProperty::Green:
        return SetChannel(object, &Color::G, value);
    case ClipProperty::Blue:
        return SetChannel(object, &Color::B, value);
    case ClipProperty::Overlay:
        object.RequireComponent<SpriteRenderer>().Overlay.A = value;
        return;
    case ClipProperty::Active:
        return object.SetActive(value >= 0.5f);
    // MakeSetter gives Custom tracks a bound value instead, so none arrives here.
    case ClipProperty::Custom:
        return;
    }
}

template <class Map>
const auto& Require(const Map& map, const std::string& name, std::string_view kind, const SceneObject& player)
{
    const auto found = map.find(name);
    if (found == map.end()) {
        throw AssetError(fmt::format("{} has no {} \"{}\"", player.GetPath(), kind, name));
    }
    return found->second;
}

} // namespace

void ClipPlayer::AddClip(AnimationClip clip, std::string name)
{
    if (name.empty()) {
        name = clip.Name;
    }
    // Has to be asked before the insertion below, or no clip would become the default.
    if (Clips.empty()) {
        DefaultName = name;
    }
    // A running playback shares ownership of its clip, so replacing a name leaves it on the old
    // one.
    Clips[name] = std::make_shared<AnimationClip>(std::move(clip));
}

const AnimationClip* ClipPlayer::GetClip(std::string_view name) const
{
    const auto found = Clips.find(name);
    return found != Clips.end() ? found->second.get() : nullptr;
}

void ClipPlayer::Play(std::string_view name)
{
    // Throws before anything changes, so an unknown clip or target leaves the current clip
    // playing.
    const std::shared_ptr<Playback> playback = Prepare(name.empty() ? DefaultName : name);
    Playing = nullptr;
    // Only poses: a cue at time 0 waits for the next Update.
    playback->Show();
    Playing = playback;
}

void ClipPlayer::Stop(std::string_view name)
{
    if (IsPlaying(name)) {
        Playing = nullptr;
    }
}

bool ClipPlayer::IsPlaying(std::string_view name) const
{
    return Playing && (name.empty() || Playing->Name == name);
}

void ClipPlayer::JumpToEnd(std::string_view name)
{
    if (IsPlaying(name)) {
        Finish(Playing);
    } else if (!name.empty()) {
        // This playback never becomes Playing, so it calls no cues and does not emit Finished.
        const std::shared_ptr<Playback> still = Prepare(name);
        still->Time = still->Clip->Length;
        still->Show();
    }
}

void ClipPlayer::OnEnabled()
{
    if (PlayOnEnabled && !Playing) {
        Play();
    }
}

void ClipPlayer::Update()
{
    const std::shared_ptr<Playback> playback = Playing;
    if (!playback) {
        return;
    }
    const float length = playback->Clip->Length;
    const float time = playback->Time + Time::Delta(Clock);
    if (time < length) {
        PlayTo(playback, time);
    } else if (playback->Clip->Loop && length > 0) {
        // With a length of 2 and a time of 2.15, the first call shows the last pose and calls the
        // cues left up to 2; the second starts over and goes to 0.15. A loop of length 0 finishes
        // instead, as fmod by 0 gives NaN.
        PlayTo(playback, length);
        playback->NextCue = 0;
        PlayTo(playback, std::fmod(time, length));
    } else {
        Finish(playback);
    }
}

void ClipPlayer::Playback::Show() const
{
    for (std::size_t i = 0; i < Setters.size(); ++i) {
        Setters[i](Clip->Tracks[i].Curve.Evaluate(Time));
    }
}

std::shared_ptr<ClipPlayer::Playback> ClipPlayer::Prepare(std::string_view name)
{
    const auto playback = std::make_shared<Playback>();
    playback->Name = name;
    playback->Clip = Require(Clips, playback->Name, "clip", GetObject());
    for (const AnimationClip::Track& track : playback->Clip->Tracks) {
        playback->Setters.push_back(MakeSetter(track));
    }
    return playback;
}

Callback<float> ClipPlayer::MakeSetter(const AnimationClip::Track& track)
{
    if (track.Property == ClipProperty::Custom) {
        // Returns a copy, so a later Bind counts from the next Play.
        return Require(Bindings, track.Target, "bound value", GetObject());
    }
    const Ref<SceneObject> target = track.Target.empty() ? &GetObject() : GetObject().Find(track.Target);
    if (!target) {
        throw AssetError(fmt::format("{} has no \"{}\" to animate", GetObject().GetPath(), track.Target));
    }
    return {*this, [target, property = track.Property](float value) {
                // The target is looked up once, in Prepare. If it has gone since, the track does
                // nothing.
                if (target) {
                    SetProperty(*target, property, value);
                }
            }};
}

void ClipPlayer::PlayTo(std::shared_ptr<Playback> playback, float time)
{
    if (playback != Playing) {
        return;
    }
    playback->Time = time;
    playback->Show();
    const std::vector<AnimationClip::CuePoint>& cues = playback->Clip->Cues;
    while (playback == Playing && playback->NextCue < cues.size() && cues[playback->NextCue].Time <= time) {
        // Steps past the cue before calling it: a handler that jumps to the end comes back into
        // PlayTo with this same playback, and would meet the cue again.
        const AnimationClip::CuePoint& cue = cues[playback->NextCue++];
        Require(CueHandlers, cue.Name, "handler for the cue", GetObject())(cue.Argument);
    }
}

void ClipPlayer::Finish(std::shared_ptr<Playback> playback)
{
    PlayTo(playback, playback->Clip->Length);
    // A cue handler may have stopped or replaced this playback, and then it does not count as
    // finished.
    if (playback == Playing) {
        // Cleared before the signal, so that a clip started by a listener is not wiped out.
        Playing = nullptr;
        Finished.Emit(playback->Name);
    }
}

} // namespace Qel
