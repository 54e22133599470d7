"""The two pieces of music. A tune is bars of `note:beats`, with "-" for a rest; a harmony is one chord a bar."""
from instruments import chime, drum, flute, harp, horn, shaker, strings, wood
from synth import loop, mix, pitch, room, uniform

BEATS_A_BAR = 4
CHORDS = {
    "D": "D3 A3 D4 F#4", "G": "G2 D3 B3 D4", "A": "A2 E3 A3 C#4", "Bm": "B2 F#3 B3 D4", "Em": "E3 B3 E4 G4",
    "F#m": "F#2 F#3 A3 C#4", "Dm": "D3 A3 D4 F4", "Bb": "Bb2 F3 Bb3 D4", "C": "C3 G3 C4 E4", "Gm": "G2 D3 G3 Bb3",
    "F": "F2 F3 A3 C4",
}


class Score:
    def __init__(self, tempo, harmony):
        self.beat = 60 / tempo
        self.chords = [[pitch(note) for note in CHORDS[name].split()] for name in harmony.split()]
        self.layers = []

    def play(self, bar, beat, level, sound):
        """Nobody plays two notes quite alike."""
        self.layers.append(((bar * BEATS_A_BAR + beat) * self.beat, level * uniform(0.85, 1) * sound))

    def tune(self, bar, level, instrument, text):
        beat = 0
        for note, beats in (word.split(":") for word in text.split() if word != "|"):
            if note != "-":
                self.play(bar, beat, level, instrument(pitch(note), float(beats) * self.beat + 0.08))
            beat += float(beats)

    def render(self, room_seconds):
        return loop(room(mix(*self.layers), room_seconds, 0.45), len(self.chords) * BEATS_A_BAR * self.beat)


def ringing(frequency, seconds):
    return harp(frequency, seconds + 1.5)


def golden_afternoon():
    verse, bridge = "D Bm G A D F#m G D ", "G A F#m Bm G D Em A "
    score = Score(84, verse + verse + bridge + verse)
    theme = ("F#5:1.5 A5:.5 B5:1 A5:1 | F#5:1.5 E5:.5 D5:2 | B4:1 D5:1 E5:1 F#5:.5 D5:.5 | E5:3 -:1 |"
             " F#5:1.5 A5:.5 B5:1 D6:1 | C#6:1.5 B5:.5 A5:2 | B5:1 A5:.5 F#5:.5 E5:1.5 F#5:.5 | D5:3 -:1")
    answer = ("B5:2 A5:1 G5:1 | A5:2 E5:2 | F#5:1 A5:1 C#6:1.5 B5:.5 | B5:3 -:1 |"
              " D6:1.5 B5:.5 A5:1 G5:1 | F#5:1.5 A5:.5 D5:2 | E5:1 G5:1 B5:1 A5:.5 G5:.5 | E5:3 -:1")
    score.tune(0, 0.5, ringing, theme)
    score.tune(8, 0.3, flute, theme)
    score.tune(16, 0.3, flute, answer)
    score.tune(24, 0.28, flute, theme)
    score.tune(24, 0.1, lambda frequency, _: chime(frequency * 2, 1.2), theme)
    for bar, chord in enumerate(score.chords):
        score.play(bar, 0, 0.35, harp(chord[0] / 2, 4))
        for step, voice in enumerate((0, 1, 2, 3, 2, 3, 1, 2)):
            score.play(bar, step / 2, 0.22, harp(chord[voice], 2.2))
        for frequency in chord[1:]:
            score.play(bar, 0, 0.05, strings(frequency, 5 * score.beat))
        if bar >= 8:
            for beat in (1, 2.5, 3):
                score.play(bar, beat, 0.06, shaker())
            score.play(bar, 2, 0.05, wood(700))
    return score.render(2.2)


def against_the_gloam():
    verse, bridge = "Dm Dm Bb C Dm Dm Gm A ", "Bb C F Dm Bb C A A "
    score = Score(132, verse + verse + bridge + verse)
    theme = ("D4:1.5 A4:.5 A4:1 G4:.5 F4:.5 | G4:.5 A4:.5 F4:1 D4:2 | F4:1.5 G4:.5 Bb4:1 A4:1 | G4:3 -:1 |"
             " D4:1.5 A4:.5 A4:1 C5:1 | D5:1.5 C5:.5 A4:2 | Bb4:1 A4:.5 G4:.5 F4:1 G4:1 | E4:3 -:1")
    answer = ("F5:2 D5:1 F5:1 | G5:2 E5:1 G5:1 | A5:1.5 G5:.5 F5:1 C5:1 | D5:3 -:1 |"
              " F5:1 G5:1 Bb5:1.5 A5:.5 | G5:1 E5:1 C6:2 | A5:2 E5:1 G5:1 | A5:3 -:1")
    score.tune(8, 0.4, horn, theme)
    score.tune(16, 0.3, flute, answer)
    score.tune(24, 0.38, horn, theme)
    score.tune(24, 0.16, lambda frequency, seconds: flute(frequency * 2, seconds), theme)
    for bar, chord in enumerate(score.chords):
        for step, voice in enumerate((0, 0, 2, 0, 1, 3, 2, 1)):
            score.play(bar, step / 2, 0.3, harp(chord[voice] * 2, 0.6))
            score.play(bar, step / 2, 0.12 if step % 2 else 0.05, shaker())
        for beat in (0, 1.5, 3):
            score.play(bar, beat, 0.5, drum(62 if beat == 0 else 78))
            score.play(bar, beat, 0.3, harp(chord[0] / 2, 1))
        for frequency in chord[1:]:
            score.play(bar, 0, 0.07, strings(frequency, 5 * score.beat))
        score.play(bar, 2, 0.18, wood(900))
        if bar % 4 == 3:
            for step in range(4):
                score.play(bar, 3 + step / 4, 0.22, drum(150 - 15 * step, 0.2))
    return score.render(1.3)


MUSIC = {"base": golden_afternoon, "combat": against_the_gloam}
