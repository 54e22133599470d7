"""The building blocks of every sound: tones, noises, envelopes and mixing. A sound is an array of samples."""
import numpy as np

RATE = 32000
NOTE_STEPS = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}

_random = np.random.default_rng(0)


def reseed(name):
    """Makes the noise that follows depend on the sound's name alone, so adding a sound changes no other."""
    global _random
    _random = np.random.default_rng(list(name.encode()))


def uniform(low, high):
    return _random.uniform(low, high)


def pitch(note):
    """The frequency of a note such as "A4", "F#5" or "Bb3"."""
    steps = NOTE_STEPS[note[0]] + note.count("#") - note.count("b") + 12 * (int(note[-1]) - 4)
    return 440 * 2 ** (steps / 12)


def samples(seconds):
    return round(seconds * RATE)


def clock(seconds):
    return np.arange(samples(seconds)) / RATE


def glide(seconds, *values):
    """Moves through the values at even spacing, evenly to the ear."""
    return np.exp(np.interp(clock(seconds), np.linspace(0, seconds, len(values)), np.log(values)))


def tone(seconds, frequency, partials=(1,)):
    """`frequency` is a number or a glide; `partials` are the strengths of the harmonics."""
    frequency = np.broadcast_to(frequency, samples(seconds))
    phase = 2 * np.pi * np.cumsum(frequency) / RATE
    return sum(level * np.sin(n * phase) * (n * frequency < RATE / 2) for n, level in enumerate(partials, 1))


def vibrato(seconds, depth, rate=5.5):
    return 1 + depth * np.sin(2 * np.pi * rate * clock(seconds))


def band(sound, centre, octaves):
    """Keeps a soft-edged band. The filter wraps around, so a loop stays a loop."""
    frequencies = np.maximum(np.fft.rfftfreq(len(sound), 1 / RATE), 1)
    return np.fft.irfft(np.fft.rfft(sound) * np.exp(-(np.log2(frequencies / centre) / octaves) ** 2), len(sound))


def noise(seconds, centre, octaves=1.0):
    sound = band(_random.standard_normal(samples(seconds)), centre, octaves)
    return sound / (3 * sound.std())


def swept_noise(seconds, *centres):
    return noise(seconds, min(centres) / 4, 1.2) * tone(seconds, glide(seconds, *centres))


def edges(sound, attack=0.002, release=0.01):
    """Fades both ends, which would otherwise click."""
    time = np.arange(len(sound)) / RATE
    return sound * np.minimum(time / attack, 1) * np.minimum(time[::-1] / release, 1)


def struck(sound):
    """Loud at once, and dying away over its length."""
    return edges(sound * np.exp(-6 * np.linspace(0, 1, len(sound))))


def swell(sound, peak=0.5):
    """Rises until `peak`, a share of its length, and falls again."""
    return sound * np.interp(np.linspace(0, 1, len(sound)), [0, peak, 1], [0, 1, 0]) ** 2


def mix(*layers):
    """Each layer is a sound, or (start in seconds, sound)."""
    placed = [(samples(layer[0]), layer[1]) if isinstance(layer, tuple) else (0, layer) for layer in layers]
    result = np.zeros(max(start + len(sound) for start, sound in placed))
    for start, sound in placed:
        result[start:start + len(sound)] += sound
    return result


def run(instrument, notes, gap):
    return mix(*((i * gap, instrument(pitch(note))) for i, note in enumerate(notes.split())))


def scatter(seconds, count, make):
    return mix(*((uniform(0, seconds), uniform(0.4, 1) * make()) for _ in range(count)))


def room(sound, seconds=0.8, wet=0.25):
    response = struck(noise(seconds, 1500, 2.2))
    length = len(sound) + len(response)
    echo = np.fft.irfft(np.fft.rfft(sound, length) * np.fft.rfft(response, length), length)
    return mix(sound, (0.015, echo * wet * np.sqrt(np.sum(sound ** 2) / np.sum(echo ** 2))))


def loop(sound, seconds):
    """Folds whatever rings past the end back onto the start."""
    length = samples(seconds)
    return np.pad(sound, (0, -len(sound) % length)).reshape(-1, length).sum(axis=0)
