#!/usr/bin/env python3
"""Writes the music loops of every music area as synthesized sound descriptors (data/sounds/music/*.json).

Each loop is a drone of root and fifth, a pentatonic melody and a pahu drum; the seed of each track fixes its
melody, so running this again writes the same files. Usage: scripts/make_music.py [DATA_DIR]
"""
import json
import os
import random
import sys

PENTATONIC = [0, 2, 4, 7, 9, 12, 14, 16]

# area: (root frequency in Hz, seconds per note) for tracks 0 (start), 1 (waves), 2 (boss)
AREAS = {
    "title": (196.0, [0.45, 0.4, 0.35]),
    "levelselect": (220.0, [0.4, 0.36, 0.32]),
    "forest": (174.6, [0.42, 0.3, 0.22]),
    "mudflats": (164.8, [0.45, 0.32, 0.24]),
    "mountains": (146.8, [0.48, 0.34, 0.25]),
}


def note(root, step):
    return round(root * 2 ** (step / 12), 2)


def loop(root, beat, seed, drums_every, notes=16, wave="triangle"):
    rng = random.Random(seed)
    duration = round(beat * notes, 3)
    layers = [
        {"wave": "sine", "frequency": note(root, -12), "volume": 0.18},
        {"wave": "sine", "frequency": note(root, -5), "volume": 0.12},
    ]
    step = 0
    for i in range(notes):
        step = max(0, min(len(PENTATONIC) - 1, step + rng.choice([-2, -1, 0, 1, 1, 2])))
        start = round(i * beat, 3)
        if rng.random() < 0.15:
            continue  # a rest
        layers.append({"wave": wave, "frequency": note(root * 2, PENTATONIC[step]), "volume": 0.22,
                       "start": start, "end": round(start + beat * 0.85, 3)})
    for i in range(0, notes, drums_every):
        start = round(i * beat, 3)
        layers.append({"wave": "sine", "frequency": 110, "frequencyEnd": 48, "volume": 0.35,
                       "start": start, "end": round(start + min(0.18, beat * 0.8), 3)})
    return {"duration": duration, "volume": 0.6,
            "envelope": {"attack": 0.02, "decay": 0.0, "sustain": 1.0, "release": 0.05}, "layers": layers}


def phrase(root, steps, beat, wave):
    layers = []
    for i, s in enumerate(steps):
        start = round(i * beat, 3)
        layers.append({"wave": wave, "frequency": note(root, s), "volume": 0.3, "start": start,
                       "end": round(start + beat * (2.5 if i == len(steps) - 1 else 0.9), 3)})
    duration = round(beat * (len(steps) + 2), 3)
    layers.append({"wave": "sine", "frequency": note(root, -12), "volume": 0.15})
    return {"duration": duration, "volume": 0.6,
            "envelope": {"attack": 0.02, "decay": 0.0, "sustain": 1.0, "release": 0.4}, "layers": layers}


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    folder = os.path.join(data, "sounds", "music")
    os.makedirs(folder, exist_ok=True)
    tracks = {}
    for seed, (area, (root, beats)) in enumerate(AREAS.items()):
        for track, beat in enumerate(beats):
            drums = [8, 4, 2][track]
            tracks[f"{area}_{track}"] = loop(root, beat, seed * 10 + track, drums, wave="square" if track == 2 else "triangle")
    tracks["end_0"] = phrase(261.6, [0, 4, 7, 12, 7, 12], 0.3, "triangle")  # after a win: rising
    tracks["end_1"] = phrase(220.0, [7, 5, 3, 0, -2, -5], 0.4, "triangle")  # after a loss: falling
    for name, descriptor in tracks.items():
        with open(os.path.join(folder, name + ".json"), "w") as f:
            json.dump(descriptor, f, separators=(",", ":"))
            f.write("\n")


if __name__ == "__main__":
    main()
