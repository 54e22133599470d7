// Shows a rig in one of its skins and plays its animations.
#pragma once

#include "engine/motion/figure.h"
#include "engine/motion/rig.h"
#include "foundation/signal.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Qel {

/// Follows the time scale. An animation that does not loop holds its last pose. Unknown names throw AssetError.
class Skeleton : public Figure {
public:
    /// Of this skeleton alone; 0 freezes it.
    float TimeScale = 1;

    /// With the animation's name: at its end, and at the end of every loop.
    Signal<const std::string&> Completed;

    /// Shows the rig at rest, in its first skin.
    void SetRig(std::shared_ptr<const Rig> rig);
    /// Throws when there is none.
    const Rig& GetRig() const;

    void SetSkin(std::string_view name);
    std::string GetSkin() const { return Skin ? Skin->Name : ""; }

    /// From its beginning. Where two tracks move the same thing, the higher one wins.
    void SetAnimation(int track, std::string_view name, bool loop);
    /// Empty when the track has none.
    std::string GetAnimation(int track = 0) const;
    void ClearTracks() { Tracks.clear(); }

    void Update() override;
    void Draw(DrawList& list, const Placement& placement) const override;
    Rect GetFrame() const override { return Data ? Data->Canvas : Rect{}; }

private:
    struct Track {
        const Rig::Animation* Animation = nullptr;
        float Time = 0;
        bool Loop = false;
        bool IsFinished = false;
    };

    std::vector<Transform> PoseBones() const;
    std::vector<float> PoseAlphas() const;

    std::shared_ptr<const Rig> Data;
    const Rig::Skin* Skin = nullptr;
    std::vector<Track> Tracks;
};

} // namespace Qel
