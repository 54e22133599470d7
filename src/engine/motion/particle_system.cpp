/*
 * Emits, moves and draws the particles of one emitter. Update gathers time and hands it to
 * Simulate, which moves the existing particles, lets Emit spawn new ones and then drops the
 * expired. RoundTime, Owed and IsBurstDue carry the emission from step to step, and Begin resets
 * them. Play, Stop, Clear, Restart and SetTime act on the whole family, whereas enabling,
 * disabling and updating concern this system alone.
 */
#include "engine/motion/particle_system.h"

#include "engine/motion/effects_random.h"
#include "foundation/frame_time.h"
#include "foundation/numbers.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Qel {
namespace {

// Limits the steps of FastForward only; one from Update can be longer.
constexpr float LongestStep = 0.05f;
constexpr float FullTurn = 360;

float Roll(Between range)
{
    return EffectsRandom().Range(range.Min, range.Max);
}

Vec2 Heading(float degrees)
{
    return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
}

} // namespace

void ParticleSystem::Play()
{
    for (ParticleSystem* system : GetFamily()) {
        if (!system->Emitting) {
            system->Begin();
        }
    }
}

void ParticleSystem::Stop()
{
    for (ParticleSystem* system : GetFamily()) {
        system->Emitting = false;
    }
}

void ParticleSystem::Clear()
{
    for (ParticleSystem* system : GetFamily()) {
        system->Particles.clear();
    }
}

void ParticleSystem::Restart()
{
    // Play skips a system that is still emitting, so Stop has to come first.
    Stop();
    Clear();
    Play();
}

void ParticleSystem::SetTime(float seconds)
{
    Restart();
    for (ParticleSystem* system : GetFamily()) {
        // With Prewarm, Begin has already run the delay and a round, and these seconds come on
        // top.
        system->FastForward(seconds);
    }
}

void ParticleSystem::OnEnabled()
{
    if (Settings.PlayOnEnabled && !Emitting) {
        Begin();
    }
}

void ParticleSystem::OnDisabled()
{
    // Lets the next OnEnabled begin afresh, as it skips a system that is emitting.
    Emitting = false;
    Particles.clear();
}

void ParticleSystem::Update()
{
    // A spray that loops is slow motion that never ends, and moves on with the endless tweens once it shows anything.
    Unsimulated += Time::Delta(Settings.Clock);
    // Skipped time is kept: three frames of 0.02 seconds that wait and a fourth that steps are
    // simulated as one step of 0.08.
    if (!Settings.Loop || Particles.empty() || Time::IsEndlessStep()) {
        Simulate(std::exchange(Unsimulated, 0.0f));
    }
}

void ParticleSystem::Draw(DrawList& list, const Placement& placement) const
{
    if (Particles.empty()) {
        return;
    }
    const Rect bounds = BoundsOf(Picture);
    const Transform worldToLocal = GetObject().GetWorldTransform().Inverse();
    // One degree of detail for all keeps them in one batch, and the picture from being rasterised at every size.
    const float detail = glm::length(placement.ToScreen.XAxis) * Settings.Size.Max / bounds.Width;
    const Paint paint{.Sprite = Picture, .Scale = detail, .Effect = placement.Effect, .Blend = Settings.Blend};

    for (const Particle& particle : Particles) {
        const float age = particle.Age / particle.Life;
        const float growth = Settings.SizeOverLifetime.IsEmpty() ? 1 : Settings.SizeOverLifetime.Evaluate(age);
        const float heading =
            Settings.FaceMotion ? glm::degrees(std::atan2(particle.Velocity.y, particle.Velocity.x)) : 0;
        // Taking the birthplace into the object's present space cancels the emitter's movement
        // since the birth. Other particles start from the object's origin and move along with it.
        const Vec3 origin =
            Settings.LeaveBehind ? worldToLocal.Apply(particle.Birthplace) * placement.PixelsPerUnit : Vec3(0);
        // Size is a width, so a picture 64 wide at Size 32 is scaled by 0.5 on both axes.
        const Transform pose = Transform::From(origin + Vec3(particle.Position, 0), particle.Rotation + heading,
                                               Vec3(particle.Size * growth / bounds.Width));
        list.AddQuad(paint, QuadOf(bounds, placement.ToScreen * pose),
                     placement.Tint * particle.Tint * Settings.ColorOverLifetime.Evaluate(age));
    }
}

std::vector<ParticleSystem*> ParticleSystem::GetFamily() const
{
    return GetObject().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Begin()
{
    Picture = Sprite::Load(Settings.Picture);
    Emitting = true;
    IsBurstDue = true;
    // A delay of 0.5 starts the round at -0.5, and Emit holds back until zero.
    RoundTime = -Settings.StartDelay;
    Owed = 0;
    Unsimulated = 0;
    if (Settings.Prewarm) {
        FastForward(Settings.StartDelay + Settings.Duration);
    }
}

void ParticleSystem::FastForward(float seconds)
{
    // Equal steps within the limit: 0.12 seconds become three of 0.04. Zero seconds give no step,
    // hence no division by zero.
    const int steps = CeilToInt(seconds / LongestStep);
    for (int i = 0; i < steps && IsAlive(); ++i) {
        Simulate(seconds / static_cast<float>(steps));
    }
}

void ParticleSystem::Simulate(float seconds)
{
    // Exponential, so the loss does not depend on the step: Drag 1 keeps 0.37 of the speed over
    // one second, and 0.61 twice over two halves.
    const float keptSpeed = std::exp(-Settings.Drag * seconds);
    for (Particle& particle : Particles) {
        particle.Age += seconds;
        particle.Velocity = (particle.Velocity + Settings.Gravity * seconds) * keptSpeed;
        particle.Position += particle.Velocity * seconds;
        particle.Rotation += particle.Spin * seconds;
    }
    // After the loop above, so that newborn particles are not aged or moved in their first step.
    if (Emitting) {
        Emit(seconds);
    }
    // Also removes particles born with a life of zero, by which Draw would divide.
    std::erase_if(Particles, [](const Particle& particle) { return particle.Age >= particle.Life; });
}

void ParticleSystem::Emit(float seconds)
{
    // Time within the delay earns nothing: a step of 0.05 from -0.02 counts as 0.03.
    const float from = std::max(RoundTime, 0.0f);
    RoundTime += seconds;
    if (RoundTime < 0) {
        return;
    }
    if (std::exchange(IsBurstDue, false)) {
        Spawn(Settings.Burst);
    }
    // Time past the end counts for a loop, as it belongs to the next round. A rate of 30 over 0.05
    // seconds earns 1.5: one particle now, and 0.5 stays owed.
    Owed += Settings.Rate * ((Settings.Loop ? RoundTime : std::min(RoundTime, Settings.Duration)) - from);
    const int count = FloorToInt(Owed);
    Owed -= static_cast<float>(count);
    Spawn(count);

    if (RoundTime >= Settings.Duration) {
        Emitting = Settings.Loop;
        IsBurstDue = true;
        // The excess carries over, so 1.03 in a round of 1 goes on at 0.03. The remainder by a
        // zero duration would be NaN.
        RoundTime = Settings.Duration > 0 ? std::fmod(RoundTime, Settings.Duration) : 0;
    }
}

void ParticleSystem::Spawn(int count)
{
    // Particles over the limit are lost, not postponed, since Emit has already taken them off
    // Owed.
    for (int i = 0; i < count && GetParticleCount() < MaxParticles; ++i) {
        // The root spreads them evenly over the area rather than crowding its middle.
        const float reach = std::sqrt(EffectsRandom().Value()) / 2;
        const float speed = Roll(Settings.Speed);
        Particles.push_back({.Birthplace = GetObject().GetPosition(),
                             .Position = Heading(Roll({0, FullTurn})) * reach * Settings.Area,
                             .Velocity = Heading(Roll(Settings.Direction)) * speed,
                             .Life = Roll(Settings.Life),
                             .Size = Roll(Settings.Size),
                             .Rotation = Roll(Settings.Rotation),
                             .Spin = Roll(Settings.Spin),
                             .Tint = Settings.StartColor.Evaluate(EffectsRandom().Value())});
    }
}

} // namespace Qel
