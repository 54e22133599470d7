// Holds animation clips by name and plays one at a time on its object.
#pragma once

#include "engine/motion/animation_clip.h"
#include "engine/scene/component.h"
#include "foundation/frame_time.h"
#include "foundation/signal.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Qel {

/// A clip that ends or is stopped leaves things as they are; disabling the player stops it. An unknown clip, target or
/// cue throws. A handler may play or stop anything, which drops the cues that were still to come.
class ClipPlayer : public Component {
public:
    /// Plays the default clip whenever it is enabled.
    bool PlayOnEnabled = false;
    TimeMode Clock = TimeMode::Scaled;

    /// With the name that the clip was played by, after its last cue. A loop ends only by a jump.
    Signal<const std::string&> Finished;

    /// Under `name`, or else its own. The first one added is the default clip.
    void AddClip(AnimationClip clip, std::string name = {});
    /// Null when there is none.
    const AnimationClip* GetClip(std::string_view name) const;

    /// The handler gets the cue's argument.
    void OnCue(const std::string& name, Callback<int> handler) { CueHandlers[name] = std::move(handler); }
    /// Receives the Custom tracks of this target.
    void Bind(const std::string& target, Callback<float> set) { Bindings[target] = std::move(set); }

    /// From its beginning, which shows at once. No name means the default clip.
    void Play(std::string_view name = {});
    /// No name means whichever is playing.
    void Stop(std::string_view name = {});
    bool IsPlaying(std::string_view name = {}) const;

    /// Finishes the playing clip now, with every cue that it had still to pass. A clip that is named but is not playing
    /// only shows its last pose.
    void JumpToEnd(std::string_view name = {});

    void OnEnabled() override;
    void OnDisabled() override { Stop(); }
    void Update() override;

private:
    struct Playback {
        std::string Name;
        std::shared_ptr<const AnimationClip> Clip;
        /// One for each track.
        std::vector<Callback<float>> Setters;
        float Time = 0;
        std::size_t NextCue = 0;

        void Show() const;
    };

    std::shared_ptr<Playback> Prepare(std::string_view name);
    Callback<float> MakeSetter(const AnimationClip::Track& track);
    void PlayTo(std::shared_ptr<Playback> playback, float time);
    void Finish(std::shared_ptr<Playback> playback);

    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> Clips;
    std::string DefaultName;
    std::map<std::string, Callback<int>> CueHandlers;
    std::map<std::string, Callback<float>> Bindings;
    std::shared_ptr<Playback> Playing;
};

} // namespace Qel
