"""The things that are played, struck and swung in Qel."""
import numpy as np

from synth import (band, clock, edges, glide, mix, noise, scatter, struck, swell, swept_noise, tone, uniform, vibrato)


def modes(frequency, seconds, ratios):
    """A struck body. Higher modes are quieter and die sooner."""
    return mix(*(struck(tone(seconds / n ** 0.7, frequency * ratio)) / n ** 1.2 for n, ratio in enumerate(ratios, 1)))


def harp(frequency, seconds=1.6):
    return modes(frequency, seconds, (1, 2, 3, 4, 5, 6, 7))


def chime(frequency, seconds=0.7):
    return modes(frequency, seconds, (1, 2.76, 5.4))


def bell(frequency, seconds=2.2):
    return modes(frequency, seconds, (1, 2, 2.4, 3, 4.1, 5.3))


def wood(frequency, seconds=0.14):
    return mix(modes(frequency, seconds, (1, 3.9)), 0.3 * struck(noise(0.02, 2500)))


def metal(frequency, seconds=0.5):
    return mix(modes(frequency, seconds, (1, 1.47, 2.09, 2.56, 3.39, 4.18)), 0.8 * struck(noise(0.05, 5000)))


def flute(frequency, seconds=0.5):
    body = tone(seconds, frequency * vibrato(seconds, 0.005 * np.minimum(clock(seconds) * 2, 1)), (1, 0.25, 0.1, 0.03))
    return edges(body + 0.06 * noise(seconds, frequency * 2, 0.5), 0.05, 0.12)


def horn(frequency, seconds=0.4):
    body = sum(tone(seconds, frequency * detune, (1, 0.7, 0.5, 0.3, 0.18, 0.1, 0.05)) for detune in (0.998, 1.002))
    return edges(body / 3, 0.03, 0.1)


def strings(frequency, seconds):
    body = sum(tone(seconds, frequency * detune, (1, 0.4, 0.2, 0.1)) for detune in (0.996, 1, 1.004))
    return edges(body / 3, seconds / 3, seconds / 3)


def drum(frequency, seconds=0.4):
    skin = tone(seconds, frequency * (1 + np.exp(-30 * clock(seconds))), (1, 0.4, 0.15))
    return mix(struck(skin), 0.5 * struck(noise(0.06, 900)))


def shaker():
    return swell(noise(0.08, 7000, 0.6), 0.2)


def blip(start, end, seconds=0.12):
    return struck(tone(seconds, glide(seconds, start, end), (1, 0.2)))


def whoosh(seconds, *centres):
    return swell(swept_noise(seconds, *centres), 0.55)


def burst(seconds, centre):
    return struck(noise(seconds, centre, 1.6))


def boom(seconds):
    return mix(drum(55, seconds), 1.5 * burst(seconds, 250), 0.7 * burst(seconds / 3, 1800))


def sparkle(seconds, count=8, low=2000):
    return scatter(seconds, count, lambda: chime(uniform(low, low * 2), 0.3))


def bubbles(seconds, count, low=300):
    return scatter(seconds, count, lambda: blip(start := uniform(low, low * 2), start * 2.2, 0.09))


def clatter(seconds, count, low=250):
    return scatter(seconds, count, lambda: wood(uniform(low, low * 2)))


def crackle(seconds, count):
    return scatter(seconds, count, lambda: burst(0.02, uniform(1500, 5000)))


def rustle(seconds, centre=3000):
    return scatter(seconds, 6, lambda: swell(noise(0.1, centre * uniform(0.7, 1.3)), 0.3))


def cry(seconds, *pitches, roughness=0.0):
    """An open vowel, sung along the pitches."""
    cords = tone(seconds, glide(seconds, *pitches) * vibrato(seconds, 0.02, 9), [1 / n for n in range(1, 24)])
    cords *= 1 + roughness * noise(seconds, 60)
    return swell(band(cords, 700, 0.5) + 0.6 * band(cords, 1200, 0.3) + 0.2 * band(cords, 2600, 0.2), 0.15)


def birdcall():
    high = uniform(2400, 3800)
    return mix(*((0.11 * i, swell(tone(0.08, glide(0.08, high, high * 1.3, high * 0.9)))) for i in range(3)))
