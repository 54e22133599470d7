"""The sound effects, by address. content/settings/audio.json says which events play which."""
from instruments import (bell, blip, boom, bubbles, burst, chime, clatter, crackle, cry, drum, flute, harp, horn, metal,
                         rustle, sparkle, whoosh, wood)
from synth import glide, mix, noise, pitch, room, run, scatter, struck, swell, tone, uniform, vibrato


def chord(instrument, notes, seconds):
    return mix(*(instrument(pitch(note), seconds) for note in notes.split()))


def fanfare(lead_in, ending):
    arrival = 0.13 * len(lead_in.split())
    return room(mix(run(lambda frequency: horn(frequency, 0.16), lead_in, 0.13), (arrival, chord(horn, ending, 0.7) / 2),
                    (arrival, drum(80)), (arrival, 0.3 * sparkle(0.6))))


def warble(seconds, start, end, depth):
    return swell(tone(seconds, glide(seconds, start, end) * vibrato(seconds, depth, 11), (1, 0.3, 0.15)), 0.3)


def ultimate(flourish):
    return room(mix(swell(swept_rise(0.7), 0.9), (0.6, boom(0.7)), (0.6, flourish)))


def swept_rise(seconds):
    return 0.4 * tone(seconds, glide(seconds, 150, 700), (1, 0.5, 0.3)) + 0.6 * noise(seconds, 1500, 1.5)


EFFECTS = {
    # Menus
    "tap": lambda: mix(wood(880, 0.09), 0.5 * blip(600, 900, 0.06)),
    "tap_soft": lambda: wood(620, 0.09),
    "tap_refused": lambda: mix(wood(260), (0.09, wood(200))),
    "tab": lambda: mix(wood(1050, 0.06), (0.04, wood(1400, 0.06))),
    "popup": lambda: mix(0.5 * whoosh(0.14, 700, 2200), (0.08, blip(440, 740))),
    "hint": lambda: room(run(chime, "A5 D6", 0.09)),
    "target": lambda: mix(blip(1100, 1500, 0.06), (0.06, blip(1500, 1500, 0.08))),
    "zoom_in": lambda: whoosh(0.4, 400, 1600),
    "zoom_out": lambda: whoosh(0.4, 1600, 400),
    "map_open": lambda: mix(rustle(0.25), (0.12, 0.5 * run(harp, "D4 A4", 0.07))),
    "map_close": lambda: mix(rustle(0.18, 2200), (0.2, wood(300))),
    "slide": lambda: whoosh(0.22, 900, 2800),
    "slides": lambda: mix(*((0.12 * i, whoosh(0.18, 900 + 200 * i, 2800)) for i in range(3))),
    "points": lambda: run(lambda frequency: chime(frequency, 0.25), "A5 B5 D6", 0.05),
    "shuffle": lambda: mix(clatter(0.35, 9, 700), (0.38, 0.6 * chime(pitch("A5")))),
    "equip": lambda: mix(rustle(0.06, 1400), (0.07, metal(900, 0.25))),
    "pickup": lambda: run(lambda frequency: harp(frequency, 0.5), "A4 E5", 0.06),
    # Rewards
    "star": lambda: room(mix(drum(140, 0.2), run(chime, "D6 A6", 0.05), 0.3 * sparkle(0.3))),
    "reward_appear": lambda: room(mix(blip(400, 900), (0.05, 0.7 * chime(pitch("F#6"))))),
    "reward_claim": lambda: room(mix(run(harp, "D5 F#5 A5 D6", 0.06), (0.2, 0.3 * sparkle(0.3)))),
    "purchase": lambda: room(mix(scatter(0.18, 6, lambda: metal(uniform(2200, 3400), 0.2)), (0.2, chord(chime, "D6 A6", 0.8)))),
    "sell": lambda: scatter(0.3, 8, lambda: metal(uniform(2000, 3200), 0.2)),
    "prize_common": lambda: room(run(harp, "D5 A5", 0.1)),
    "prize_rare": lambda: fanfare("A4", "D4 A4 D5"),
    "prize_epic": lambda: fanfare("D4 F#4 A4", "D4 A4 D5 F#5"),
    "level_up": lambda: room(mix(drum(90), run(harp, "D4 A4 D5 F#5 A5 D6", 0.045), (0.25, 0.4 * sparkle(0.5)))),
    "rank_up": lambda: fanfare("A3 D4 E4 F#4 A4", "D4 A4 D5 F#5 A5"),
    "chest_drop": lambda: mix(drum(75), wood(180, 0.25), (0.16, 0.5 * wood(220)), (0.05, 0.2 * metal(1500))),
    "chest_drop_grand": lambda: room(mix(boom(0.6), wood(150, 0.3), (0.05, 0.5 * bell(pitch("D4"))))),
    "chest_open": lambda: room(mix(metal(1300, 0.12), (0.1, run(harp, "A4 D5 E5 A5", 0.06)), (0.3, 0.3 * sparkle(0.4)))),
    "chest_open_grand": lambda: mix(metal(1000, 0.15), (0.1, fanfare("D4 E4 A4", "A3 A4 D5 E5")), (0.5, sparkle(0.9, 14) / 3)),
    "chest_rattle": lambda: clatter(0.25, 5, 200),
    "shimmer": lambda: room(sparkle(0.45)),
    # Currencies
    "bubble": lambda: blip(350, 950, 0.14),
    "bubble_pop": lambda: mix(blip(900, 1800, 0.05), (0.04, 0.6 * chime(pitch("D6"), 0.35))),
    "food": lambda: mix(rustle(0.1, 1800), run(lambda frequency: wood(frequency, 0.25), "D5 F#5 A5", 0.06)),
    "materials": lambda: clatter(0.2, 5),
    "gems": lambda: room(run(chime, "E6 A6 B6", 0.05)),
    "dust": lambda: mix(swell(noise(0.4, 7000, 0.5), 0.2), 0.4 * sparkle(0.25, 6, 3000)),
    "trophy": lambda: mix(metal(700), (0.07, 0.6 * bell(pitch("A5"), 0.7))),
    "book": lambda: mix(rustle(0.16, 3800), (0.18, drum(170, 0.12))),
    "trail": lambda: mix(whoosh(0.5, 700, 2600), (0.2, 0.25 * run(wood, "D5 E5 F#5 A5 B5", 0.06))),
    "trail_bright": lambda: mix(whoosh(0.5, 1500, 5000), (0.2, 0.25 * run(chime, "D6 E6 F#6 A6 B6", 0.06))),
    # Building
    "hammering": lambda: room(mix(*((0.19 * i, mix(wood(330 + 25 * i), 0.3 * metal(1700, 0.1))) for i in range(3))), 0.4),
    "upgrade": lambda: room(mix(wood(330), (0.17, wood(370)), (0.34, run(harp, "D4 A4 D5", 0.07)))),
    "rubble": lambda: mix(boom(1.1), (0.1, 0.6 * clatter(0.8, 14, 150))),
    "set_down": lambda: mix(drum(80, 0.3), 0.6 * burst(0.25, 600)),
    "hurry": lambda: mix(run(lambda frequency: wood(frequency, 0.07), "D5 A4 E5 B4 F#5 D5 A5 F#5", 0.045), (0.38, chime(1175))),
    "finished": lambda: room(run(lambda frequency: bell(frequency, 1.2), "A4 D5", 0.16)),
    # Weapons
    "swing": lambda: whoosh(0.2, 600, 2400, 900),
    "swing_heavy": lambda: whoosh(0.32, 250, 900, 300),
    "swing_double": lambda: mix(whoosh(0.16, 800, 3000, 1200), (0.14, whoosh(0.16, 900, 3400, 1400))),
    "swing_armour": lambda: mix(whoosh(0.28, 300, 1200, 400), 0.15 * scatter(0.2, 4, lambda: metal(uniform(1500, 2500), 0.1))),
    "hit_blade": lambda: mix(0.7 * metal(1900, 0.3), burst(0.14, 3200), drum(130, 0.15)),
    "hit_blunt": lambda: mix(drum(95, 0.25), 0.8 * burst(0.12, 700), 0.5 * wood(240)),
    "hit_hammer": lambda: room(mix(drum(65, 0.45), burst(0.15, 500), 0.5 * metal(420)), 0.4),
    "hit_soft": lambda: mix(drum(120, 0.16), 0.6 * burst(0.08, 1100)),
    "bow": lambda: mix(harp(170, 0.25), (0.02, 0.7 * whoosh(0.16, 3500, 1800))),
    "hit_arrow": lambda: mix(wood(420), burst(0.05, 2500), 0.3 * struck(tone(0.25, 190 * vibrato(0.25, 0.1, 30)))),
    "cracker": lambda: room(mix(burst(0.12, 1800), drum(150, 0.1)), 0.35),
    "crackers": lambda: room(scatter(0.55, 9, lambda: mix(burst(0.09, uniform(1200, 2600)), drum(160, 0.07))), 0.35),
    "rocket": lambda: mix(burst(0.1, 900), whoosh(0.4, 1200, 4000), 0.15 * swell(tone(0.4, glide(0.4, 1400, 2800)))),
    "explosion": lambda: room(mix(boom(0.9), (0.1, 0.4 * crackle(0.6, 16)))),
    "miss": lambda: whoosh(0.28, 2600, 700),
    "immune": lambda: room(mix(metal(1250, 0.6), chime(2500))),
    # Magic
    "fire": lambda: mix(swell(noise(0.6, 450, 1.5), 0.3), 0.4 * crackle(0.5, 14)),
    "lightning": lambda: mix(crackle(0.35, 50), 0.3 * swell(tone(0.4, 110 * vibrato(0.4, 0.2, 47), [1] * 12), 0.7) / 4),
    "thunder": lambda: room(mix(burst(0.12, 4000), (0.02, boom(0.8)))),
    "goo": lambda: mix(bubbles(0.25, 7, 180), 0.5 * whoosh(0.3, 300, 900)),
    "splat": lambda: mix(burst(0.18, 1200), blip(420, 110, 0.16), (0.06, 0.4 * bubbles(0.2, 4))),
    "spell": lambda: room(mix(warble(0.4, 500, 1300, 0.03), 0.5 * sparkle(0.35, 5))),
    "hit_spell": lambda: room(mix(drum(130, 0.2), blip(1500, 400, 0.25), 0.4 * sparkle(0.15, 5))),
    "heal": lambda: room(mix(run(harp, "A4 D5 F#5 A5", 0.08), 0.3 * chord(flute, "D5 A5", 0.7)), 1.2),
    "vanish": lambda: room(mix(burst(0.3, 900), whoosh(0.5, 4000, 500))),
    "ultimate_magic": lambda: ultimate(mix(chord(bell, "D5 A5", 1.2) / 2, sparkle(0.6) / 2)),
    "ultimate_might": lambda: ultimate(chord(horn, "D3 A3", 0.5) / 2),
    "ultimate_fireworks": lambda: ultimate(crackle(0.7, 30)),
    "ultimate_blade": lambda: ultimate(metal(1600, 0.9)),
    # Statuses
    "poison": lambda: mix(bubbles(0.45, 10, 220), 0.3 * swell(noise(0.5, 5000), 0.2)),
    "ward": lambda: room(mix(swell(chord(flute, "D4 A4 E5", 0.5), 0.6), (0.25, metal(1175)))),
    "daze": lambda: mix(wood(300), (0.05, 0.5 * warble(0.6, 1500, 1100, 0.12))),
    "trance": lambda: room(mix(warble(0.7, 440, 520, 0.06), warble(0.7, 622, 560, 0.06))),
    "weaken": lambda: room(warble(0.55, 620, 190, 0.04)),
    "strengthen": lambda: room(mix(drum(100, 0.25), warble(0.45, 200, 600, 0.01))),
    # Voices and the course of a fight
    "hurt_high": lambda: mix(0.5 * drum(110, 0.2), 2 * cry(0.28, 420, 470, 330)),
    "hurt_low": lambda: mix(0.5 * drum(100, 0.2), 3 * cry(0.28, 170, 190, 120)),
    "hurt_beast": lambda: mix(0.5 * drum(80, 0.2), 4 * cry(0.35, 110, 130, 70, roughness=2)),
    "fall_high": lambda: mix(2 * cry(0.6, 440, 400, 220), (0.4, drum(80))),
    "fall_low": lambda: mix(3 * cry(0.6, 180, 160, 90), (0.4, drum(70))),
    "fall_beast": lambda: room(mix(4 * cry(0.8, 130, 100, 45, roughness=2), (0.45, drum(60)), (0.4, 0.4 * whoosh(0.6, 2500, 500)))),
    "fall_spores": lambda: mix(blip(500, 90, 0.4), (0.15, burst(0.5, 1400)), (0.2, 0.4 * bubbles(0.4, 6))),
    "wave": lambda: room(mix(drum(85), (0.16, drum(85)), (0.32, drum(65, 0.6)), (0.32, 0.6 * chord(horn, "D3 A3", 0.5)))),
    "boss": lambda: room(mix(boom(1.2), bell(pitch("D3"), 2.5), (0.3, chord(horn, "D2 D3 Eb3", 1.4) / 2)), 1.5),
    "defeat": lambda: room(mix(run(flute, "A4 G4 F4", 0.38), (1.14, chord(flute, "D4 A3", 1.2) / 1.5), (1.14, bell(pitch("D3"))))),
}
