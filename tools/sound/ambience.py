"""The ambient loops: a bed of air or water, with the sounds of a place scattered over it."""
import numpy as np

from instruments import bell, birdcall, blip, bubbles, chime, clatter, crackle, cry, drum, metal, rustle, wood
from synth import clock, loop, mix, noise, pitch, room, scatter, swell, uniform

SECONDS = 12


def bed(centre, gusts=2):
    return noise(SECONDS, centre, 1.3) * (0.7 + 0.3 * np.sin(2 * np.pi * gusts * clock(SECONDS) / SECONDS))


def now_and_then(level, count, make):
    return level * room(scatter(SECONDS, count, make), 1.2, 0.5)


def place(*layers):
    return loop(mix(*layers), SECONDS)


def wind_chime():
    return chime(pitch(("D6", "E6", "F#6", "A6", "B6")[int(uniform(0, 5))]), 1.8)


def murmur():
    voice = uniform(110, 260)
    return cry(uniform(0.2, 0.4), voice, voice * uniform(0.8, 1.2))


def blows(make):
    return lambda: mix(*((0.4 * i, make()) for i in range(3)))


def sawing():
    return mix(*((0.35 * i, swell(noise(0.33, 1500 + 500 * (i % 2), 0.5))) for i in range(5)))


AMBIENCE = {
    "meadow": lambda: place(0.3 * bed(400), 0.04 * bed(3000, 3), now_and_then(0.15, 6, birdcall)),
    "farm": lambda: place(0.3 * bed(500), now_and_then(0.2, 8, lambda: rustle(0.6)), now_and_then(0.15, 5, birdcall)),
    "heights": lambda: place(0.5 * bed(600, 3), now_and_then(0.1, 7, wind_chime)),
    "hearth": lambda: place(0.3 * bed(180), 0.4 * crackle(SECONDS, 70)),
    "hall": lambda: place(0.2 * bed(220), now_and_then(0.25, 2, lambda: bell(pitch("D4"), 4)),
                          now_and_then(0.15, 3, lambda: rustle(0.3))),
    "building_site": lambda: place(0.2 * bed(400), now_and_then(0.4, 4, blows(lambda: wood(340))),
                                   now_and_then(0.3, 2, sawing)),
    "forge": lambda: place(0.3 * bed(200, 4), 0.2 * crackle(SECONDS, 40), now_and_then(0.25, 3, blows(lambda: metal(1100)))),
    "yard": lambda: place(0.2 * bed(450), now_and_then(0.3, 9, lambda: clatter(0.4, 2)),
                          now_and_then(0.2, 4, lambda: drum(110, 0.2))),
    "tavern": lambda: place(0.2 * bed(200), now_and_then(0.4, 110, murmur),
                            now_and_then(0.1, 6, lambda: chime(uniform(2200, 3000), 0.3))),
    "market": lambda: place(0.2 * bed(500), now_and_then(0.35, 70, murmur), now_and_then(0.08, 6, wind_chime)),
    "fountain": lambda: place(0.08 * bed(2200), 0.15 * bubbles(SECONDS, 160, 500), now_and_then(0.08, 4, wind_chime)),
    "cavern": lambda: place(0.5 * bed(130, 1), now_and_then(0.25, 8, lambda: blip(900, uniform(1500, 2200), 0.07))),
    "gloam": lambda: place(0.5 * bed(260, 3), 0.05 * bed(1400), now_and_then(0.06, 2, lambda: bell(pitch("D3"), 5))),
}
