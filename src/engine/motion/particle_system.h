// Sparks, smoke and glitter: many short-lived copies of one sprite.
#pragma once

#include "engine/motion/curve.h"
#include "engine/motion/figure.h"
#include "engine/motion/gradient.h"
#include "foundation/frame_time.h"

#include <string>
#include <vector>

namespace Qel {

/// A number that is drawn afresh for each particle.
struct Between {
    float Min = 0;
    float Max = 0;

    Between() = default;
    Between(float value) : Min(value), Max(value) {}
    Between(float min, float max) : Min(min), Max(max) {}
};

/// In art pixels (y up), seconds and degrees anticlockwise from the right. Made for designated initialisers:
///
///     {.Picture = "particles/spark", .Burst = 12, .Life = {0.3f, 0.6f}, .Speed = {200, 400}}
struct ParticleSettings {
    std::string Picture;
    BlendMode Blend = BlendMode::Normal;

    /// How long one round of emitting lasts.
    float Duration = 1;
    bool Loop = false;
    /// Starts as though a round had already passed.
    bool Prewarm = false;
    bool PlayOnEnabled = true;
    float StartDelay = 0;
    /// Unscaled for the interface, which moves on while the game's time is held.
    TimeMode Clock = TimeMode::Scaled;

    /// Particles at the start of each round, and each second during it.
    int Burst = 0;
    float Rate = 0;
    /// They are born within an ellipse of this size.
    Vec2 Area{0, 0};
    /// They stay where they were born when the emitter moves on: a trail.
    bool LeaveBehind = false;

    Between Life = 1;
    Between Speed = 0;
    Between Direction{0, 360};
    /// Pixels a second squared.
    Vec2 Gravity{0, 0};
    /// How fast they slow down: at 1 they lose about two thirds of their speed in a second.
    float Drag = 0;

    /// The width of the picture.
    Between Size = 32;
    /// A factor over the particle's life from 0 to 1; none when empty.
    AnimationCurve SizeOverLifetime;
    Between Rotation = 0;
    /// Degrees a second.
    Between Spin = 0;
    /// Points the picture's right along the flight.
    bool FaceMotion = false;

    /// Each particle takes its colour from a random place in this.
    Gradient StartColor;
    Gradient ColorOverLifetime{Color::White(), Color::White().WithAlpha(0)};
};

/// Follows the time scale, unless its clock is unscaled. Every operation also acts on the systems below this one.
/// Disabling a system clears it.
class ParticleSystem : public Figure {
public:
    static constexpr int MaxParticles = 1000;

    ParticleSettings Settings;

    /// Starts emitting from the beginning, unless it is emitting already.
    void Play();
    /// Stops emitting; the particles live out their time.
    void Stop();
    void Clear();
    /// Clear, then Play from the beginning.
    void Restart();
    /// Jumps to how it looks this long after a restart.
    void SetTime(float seconds);

    /// Emitting, or with particles left.
    bool IsAlive() const { return Emitting || !Particles.empty(); }
    int GetParticleCount() const { return static_cast<int>(Particles.size()); }

    void OnEnabled() override;
    void OnDisabled() override;
    void Update() override;
    void Draw(DrawList& list, const Placement& placement) const override;

private:
    struct Particle {
        /// The emitter's place in the world at the birth.
        Vec3 Birthplace;
        Vec2 Position;
        Vec2 Velocity;
        float Life;
        float Size;
        float Rotation;
        float Spin;
        Color Tint;
        float Age = 0;
    };

    std::vector<ParticleSystem*> GetFamily() const;
    void Begin();
    void FastForward(float seconds);
    void Simulate(float seconds);
    void Emit(float seconds);
    void Spawn(int count);

    Sprite Picture;
    std::vector<Particle> Particles;
    /// Within the round; negative during the start delay.
    float RoundTime = 0;
    /// The fraction of a particle that the rate has earned so far.
    float Owed = 0;
    /// The time that a looping spray has yet to move on by.
    float Unsimulated = 0;
    bool Emitting = false;
    bool IsBurstDue = false;
};

} // namespace Qel
