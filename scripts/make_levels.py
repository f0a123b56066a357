#!/usr/bin/env python3
"""Writes the level scenes Level03 to Level15 (data/scenes/), their pictures for the level details panel
(data/art/levels/), the ground and props of the three lands, and the "Levels" info table (data/Info/Levels.json,
all fifteen entries with each level's two challenges spelled out).

Every level is built from the same parts below, so a change to all levels is one edit here: run
`scripts/make_levels.py` from the repository root and check the result with `vantor validate data` and
`vantor texts check data`. Level01 and Level02 were made by hand; only their table entries come from here.

A level is described by its land, its paths (lists of ground points; a point may be the name of a maze platform
the path crosses), its maze platforms, its build platforms (placed beside the paths by a fixed rule), its waves
(one short line per wave, see parse_wave) and its two challenges.
"""
import json
import math
import os
import random

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
GRID = 1.5

# Templates of the attacker kinds, by the letter the wave lines use.
KINDS = {"W": "Walker", "R": "Runner", "A": "Armoured", "F": "Flyer", "B": "Boss", "H": "Tohunga", "C": "Caller",
         "N": "Ngarara", "P": "Pouakai", "O": "Ponaturi", "Y": "PonaturiYoung", "T": "Taniwha", "M": "Maero",
         "K": "Hakawai", "G": "Kopuwai"}
BOSSES = {"B", "T", "G"}

# templateIDs of the tower lines (data/DB_Vantor/Towers), for challenges and platform rules.
TOWER_LINES = {"Pa_Forest": list(range(0, 5)), "Pa_Rock": list(range(5, 10)), "Pa_Poison": list(range(10, 15)),
               "Pa_Wind": list(range(15, 20)), "Support": [20], "Resource": [21], "Mine": [22], "Block": [23],
               "Whare_Toa": [24]}
TOWER_NAMES = {"Pa_Forest": ("Forest Pā", "Pā Ngahere"), "Pa_Rock": ("Rock Pā", "Pā Toka"),
               "Pa_Poison": ("Poison Pā", "Pā Paihana"), "Pa_Wind": ("Wind Pā", "Pā Hau"),
               "Whare_Toa": ("Warriors' House", "Whare Toa"), "Resource": ("Food Store", "Pātaka Kai")}
# A snare pit belongs in a path and a palisade across a maze: neither on a plain platform beside the path. A maze
# takes no store house and no warriors' house (their defenders need a path beside them, not under them).
PLAIN_PLATFORM_EXCLUDES = TOWER_LINES["Mine"] + TOWER_LINES["Block"]
MAZE_EXCLUDES = TOWER_LINES["Resource"] + TOWER_LINES["Whare_Toa"]

LANDS = {
    "Forest": {"sky": "#30507a", "ground": "art/levels/ground_forest.svg", "props": ["forest_tree", "forest_fern"],
               "rock": "forest_stump", "tile": "art/levels/maze_forest.svg", "picture": "#2f5d34",
               "picture_ground": "#6f8f3f", "trail": "#c8b27a"},
    "Mudflats": {"sky": "#3a5a6a", "ground": "art/levels/ground_mudflats.svg",
                 "props": ["mudflats_mangrove", "mudflats_reeds"], "rock": "mudflats_shells",
                 "tile": "art/levels/maze_mudflats.svg", "picture": "#5a5a44", "picture_ground": "#8a8060",
                 "trail": "#d8c8a0"},
    "Mountains": {"sky": "#4a5a7a", "ground": "art/levels/ground_mountains.svg",
                  "props": ["mountains_rock", "mountains_tussock"], "rock": "mountains_boulder",
                  "tile": "art/levels/maze_mountains.svg", "picture": "#5a6470", "picture_ground": "#8c9aa0",
                  "trail": "#e8e4d8"},
}

CHALLENGE_TEXTS = {
    "NoLifeLost": ("Win without losing a life.", "Kia toa, kaua e ngaro tētahi ora."),
    "NoAbility": ("Win without using an ability or an item.",
                  "Kia toa, kaua e whakamahi i tētahi pūmanawa, i tētahi taonga rānei."),
    "MaxTowers": ("Win with at most {n} towers built.", "Kia toa, kia {n} noa iho ngā pourewa ka hangaia."),
    "LifeAtLeast": ("Win with at least {n} life left.", "Kia toa, kia {n} neke atu te ora e toe ana."),
    "WithoutTowers": ("Win without building a {en}.", "Kia toa, kaua e hanga i tētahi {mi}."),
}


# ---------------------------------------------------------------------------------------------------- the levels

def level(key, land, names, descriptions, life, kura, paths, waves, challenges, mazes=(), platforms=9, hp=1.0,
          obstacles=(), loops=None, gain=30, size=1.0):
    """`loops` names the looping paths: each ends on a ring of its last three points, returning to the first of
    them, so that a creep that reached the village walks the ring and costs life again."""
    return {"key": key, "land": land, "names": names, "descriptions": descriptions, "life": life, "kura": kura,
            "paths": paths, "waves": waves, "challenges": challenges, "mazes": list(mazes), "platforms": platforms,
            "hp": hp, "obstacles": list(obstacles), "loops": list(loops or []), "gain": gain, "size": size}


def maze(name, centre, cells):
    """A walkable build platform of cells[0] x cells[1] grid cells centred on `centre`."""
    return {"name": name, "centre": centre, "cells": cells}


LEVELS = [
    level("Level03", "Forest", ("The Tōtara Grove", "Te Uru Tōtara"),
          ("Two trails wind between the old tōtara and join before the village. Healers walk with the scouts now.",
           "E rua ngā ara e kōpikopiko ana i waenga i ngā tōtara tawhito, ka hono i mua i te kāinga. Kei te hīkoi "
           "ngā tohunga i te taha o ngā tūtei ināianei."),
          24, 360,
          {"PathNorth": [(-11, 4.5), (-7, 3.6), (-3, 4.6), (1, 2.6), (5, 2.2), (9, 1.5)],
           "PathSouth": [(-11, -4.5), (-6, -3.4), (-2, -4.6), (2, -2.2), (5.5, 0.2), (9, 1.0)]},
          ["7W/1.4>0", "6W/1.4>0 6W/1.4@1>1", "8R/0.8>1 4W/1.2@3>0", "3A/3>0 6W/1.2@2>1",
           "8F/1.2>0 2H/4@3>1 6W/1.1@3>1", "4A/2.5>1 8R/0.7@4>0", "2N/5>0 8W/1>1 4P/2.5@5>0",
           "2C/6>1 6F/1.2@2>0 6A/2.4@4>1", "10R/0.6>0 10W/0.9@2>1 3H/4@4>0",
           "6A/2>0 6A/2@1>1 10F/0.9@6>0 2N/4@8>1"],
          (("NoLifeLost",), ("WithoutTowers", "Pa_Rock")), hp=1.0),
    level("Level04", "Forest", ("The Fern Clearing", "Te Wāhi Ponga"),
          ("The trail crosses an open clearing. Build your pā on it and make the attackers walk the long way round.",
           "Ka whakawhiti te ara i tētahi wāhi wātea. Hangaia ō pā ki runga, kia roa te hīkoi a te hoariri."),
          20, 310,
          {"PathMain": [(-11, 0.5), (-6.5, 0.2), "Clearing", (4.5, 0.2), (9, 1.5)],
           "PathSide": [(-11, -5.2), (-5, -4.6), (0, -5.4), (5, -3.6), (9, 1.0)]},
          ["8W/1.3>0", "10W/1.1>0", "8R/0.8>0 4W/1.2@4>1", "4A/2.6>0 5W/1.2@2>0", "8F/1.1>1 8W/1@2>0",
           "2H/4>0 8W/1>0 6R/0.8@5>1", "5A/2.2>0 2N/5@3>1", "4P/2.5>0 2C/6@3>0 8W/1@5>1",
           "12R/0.6>0 6A/2@4>0", "8A/1.8>0 10F/0.9@3>1 3H/3.5@5>0 2N/4@8>0"],
          (("MaxTowers", 8), ("NoAbility",)),
          mazes=[maze("Clearing", (-1, 0.2), (5, 4))], hp=1.2, obstacles=[(-1.75, 0.95)]),
    level("Level05", "Forest", ("Huarau's Den", "Te Rua o Huarau"),
          ("Three trails lead out of the deep bush, and at their end waits the lizard chief himself.",
           "E toru ngā ara ka puta mai i te ngahere matotoru, ā, kei tōna pito te rangatira ngārara tonu e tatari ana."),
          26, 410,
          {"PathNorth": [(-11, 5), (-6, 4.2), (-1, 5.2), (3.5, 3.4), (9, 1.6)],
           "PathMiddle": [(-11, 0), (-6.5, -0.4), (-2, 0.6), (3, 0.2), (9, 1.3)],
           "PathSouth": [(-11, -5), (-6, -4.2), (-1, -5.2), (3.5, -3.2), (9, 1.0)]},
          ["8W/1.2>1", "6W/1.3>0 6W/1.3@1>2", "8R/0.7>1 6R/0.7@3>0", "4A/2.4>2 2H/4@2>2 6W/1@1>1",
           "6F/1.2>0 6F/1.2@2>2", "2N/5>1 4A/2.4@2>0 8R/0.7@4>2", "4P/2.2>0 2C/6@2>2 8W/1@3>1",
           "6A/2>1 3H/3.5@2>1 10R/0.6@5>0", "8F/1>2 6P/2@2>0 8W/0.9@4>1",
           "3N/4>0 3N/4@2>2 6A/2@3>1 2C/5@6>1", "10W/0.8>0 10R/0.6@2>2 6A/2@4>1 4H/3@6>1",
           "1B/1@4>1 8A/2>0 8A/2@1>2 8F/1@8>1"],
          (("LifeAtLeast", 15), ("WithoutTowers", "Pa_Wind")), hp=1.1),
    level("Level06", "Mudflats", ("The Estuary Mouth", "Te Ngutu Awa"),
          ("The tide has turned. Ponaturi crawl out of the mud, and those on the shell bank circle back again and "
           "again.", "Kua huri te tai. Ka ngōki mai ngā ponaturi i te paru, ā, ko ērā i te tahuna pipi ka hoki "
           "porohita mai anō, anō."),
          22, 430,
          {"PathLoop": [(-11, 3.2), (-6, 3.8), (-2, 2.6), (3, 1.4), (6, 4.6), (9, 1.6)],
           "PathSouth": [(-11, -4), (-5, -3), (0, -4.6), (5, -2.2), (9, 1.0)]},
          ["8W/1.2>1", "3O/3>1 6W/1.2@1>0", "8R/0.7>1 3O/3@3>1", "8A/2>1 6F/1.2@2>0",
           "5O/2.4>1 2H/4@3>1", "6W/1>0 2N/5@2>1 4P/2.4@4>1", "6O/2>1 8R/0.7@3>1", "2C/6>1 6A/2.2@2>1 4F/1.2@4>0",
           "8O/1.8>1 3H/3.5@4>1 6W/1@2>0", "8A/2>1 5O/2.2@2>1 6F/1.1@5>0",
           "8O/1.6>1 6R/0.7@3>0 4P/2.2@5>0"],
          (("NoLifeLost",), ("WithoutTowers", "Pa_Poison")), hp=1.25, size=0.75, loops=["PathLoop"]),
    level("Level07", "Mudflats", ("The Mangrove Maze", "Te Nekeneke Mānawa"),
          ("Both channels cross the wide mudflat. Raise your pā on the mud and lead the attackers through the "
           "mangroves.", "Ka whakawhiti ngā awa e rua i te tahuna whānui. Whakatūria ō pā ki runga i te paru, ārahina "
           "te hoariri mā roto i ngā mānawa."),
          20, 370,
          {"PathNorth": [(-11, 2.6), (-6.5, 2.2), "Mudflat", (6.5, 0.8), (9, 1.5)],
           "PathSouth": [(-11, -3.8), (-6.5, -2.4), "Mudflat", (6.5, 0.4), (9, 1.0)]},
          ["8W/1.2>0", "4O/2.6>0 4O/2.6@1>1", "10R/0.7>1", "5A/2.2>0 6W/1@2>1", "8F/1>0 2H/4@2>1 4O/2.4@3>1",
           "6O/2>0 6O/2@1>1", "3N/4>0 6W/1@2>1 4P/2.2@4>0", "8R/0.6>1 2C/5@2>0 5A/2@4>1",
           "8O/1.6>0 3H/3.5@3>1 8W/0.9@5>1", "6A/1.8>0 6A/1.8@1>1 10F/0.9@4>0", "10O/1.4>1 6P/2@3>0 3N/3.5@5>1",
           "12R/0.5>0 8O/1.4@3>1 8A/1.6@5>0 4H/3@7>1"],
          (("MaxTowers", 10), ("WithoutTowers", "Whare_Toa")),
          mazes=[maze("Mudflat", (0, -0.4), (6, 5))], hp=1.3, size=0.75, obstacles=[(0.75, 0.35), (-2.25, -1.15)]),
    level("Level08", "Mudflats", ("The Shell Banks", "Ngā Tahuna Pipi"),
          ("Three channels run between the shell banks. The flocks fly in low over the water.",
           "E toru ngā awa e rere ana i waenga i ngā tahuna pipi. Ka rere iho ngā manu ki runga i te wai."),
          20, 400,
          {"PathNorth": [(-11, 5), (-6, 4.4), (-1.5, 5.2), (3, 3.2), (9, 1.6)],
           "PathMiddle": [(-11, 0.4), (-6, -0.2), (-1.5, 0.8), (3, 0.4), (9, 1.3)],
           "PathSouth": [(-11, -5), (-6, -4.2), (-1.5, -5.2), (3, -3), (9, 1.0)]},
          ["8W/1.2>1", "4O/2.6>0 4O/2.6@1>2", "6F/1.2>0 6F/1.2@2>2", "5A/2.4>1 6R/0.8@2>0",
           "6O/2>2 3H/3.5@2>2 6W/1@3>1", "6P/2>0 6P/2@2>2", "3N/4>1 8O/1.6@2>0 2C/5@4>2",
           "10R/0.6>0 10R/0.6@2>2 6A/2@4>1", "8F/0.9>1 8O/1.5@3>0 4H/3@5>2",
           "8A/1.8>0 8A/1.8@1>2 3N/3.5@4>1", "10O/1.2>1 8P/1.8@3>0 3C/4@5>2",
           "12W/0.7>0 12R/0.5@2>2 8A/1.6@4>1 4H/3@6>1", "6O/1.6>0 6O/1.6@1>2 12F/0.8@4>1 5N/3@6>1"],
          (("LifeAtLeast", 16), ("WithoutTowers", "Pa_Forest")), hp=1.4, size=0.6),
    level("Level09", "Mudflats", ("The Eel Weirs", "Ngā Pā Tuna"),
          ("The old eel weirs make a maze of the channel, and the attackers on the outer bank go round and round.",
           "Nā ngā pā tuna tawhito i kōpikopiko ai te awa, ā, ka āmio haere tonu te hoariri i te tahataha o waho."),
          24, 520,
          {"PathWeir": [(-11, 1.2), (-6.5, 1.0), "Weirs", (5.5, 0.8), (9, 1.4)],
           "PathLoop": [(-11, -4.6), (-5, -4), (0, -5.2), (4, -2.2), (7, -4.8), (9, 1.0)]},
          ["8W/1.1>0", "6O/2.2>0 6W/1.2@1>1", "10R/0.6>0 4A/2.4@3>1", "6F/1>1 6O/2@2>0", "3H/3.5>0 8W/0.9@1>0 2N/5@3>1",
           "8O/1.6>0 4P/2.2@2>1", "6A/2>0 2C/5@2>1 8R/0.6@4>0", "8F/0.9>1 8O/1.5@2>0", "4N/3.5>0 6A/2@2>1 3H/3@4>0",
           "12O/1.2>0 8R/0.5@3>1", "8P/1.8>1 6A/1.8@2>0 3C/4@4>0", "14W/0.7>0 10F/0.8@2>1 4H/3@4>0",
           "12O/1.1>0 8A/1.6@2>1 4N/3@5>0", "14R/0.45>0 10O/1.1@2>1 8P/1.6@4>0 6A/1.6@6>0"],
          (("NoLifeLost",), ("MaxTowers", 11)),
          mazes=[maze("Weirs", (-0.5, 1.0), (6, 4))], hp=1.3, size=0.7, obstacles=[(1.75, 0.25)], loops=["PathLoop"]),
    level("Level10", "Mudflats", ("The Taniwha's Channel", "Te Awa o te Taniwha"),
          ("The guardian of the estuary rises with the spring tide. Both channels circle the village: hold them "
           "until it falls.", "Ka ara ake te kaitiaki o te wahapū i te tai nui. Ka porohita ngā awa e rua i te kāinga: "
           "puritia kia hinga rā anō ia."),
          30, 540,
          {"PathNorth": [(-11, 4.2), (-6, 3.4), (-1.5, 4.6), (3, 2.6), (6.5, 4.8), (9, 1.8)],
           "PathSouth": [(-11, -4.2), (-6, -3.2), (-1.5, -4.6), (3, -2.4), (6.5, -4.4), (9, 0.8)]},
          ["8W/1.2>0", "4O/2.4>0 4O/2.4@1>1", "8R/0.7>1 3A/2.6@2>0", "8F/1>0 3H/3.5@2>1 6W/1@2>1",
           "8O/1.6>1 4P/2.2@2>0", "3N/4>0 6A/2@2>1 2C/5@3>0", "12R/0.5>0 8O/1.5@2>1", "8F/0.9>0 8P/1.8@2>1",
           "8A/1.8>0 8A/1.8@1>1 4H/3@4>0", "12O/1.2>0 4N/3.5@3>1", "10W/0.8>1 10R/0.5@2>0 3C/4@4>1",
           "10P/1.6>0 10F/0.8@2>1 6A/1.8@4>0", "14O/1>1 8A/1.6@2>0 5H/2.8@4>1",
           "12R/0.45>0 12O/1@2>1 5N/3@4>0 10F/0.8@6>1", "1T/1@6>0 10A/1.6>1 10O/1.1@2>0 8P/1.6@8>1"],
          (("LifeAtLeast", 14), ("WithoutTowers", "Pa_Rock")), hp=1.25, size=0.6, gain=40,
          loops=["PathNorth", "PathSouth"]),
    level("Level11", "Mountains", ("The Foothills", "Ngā Hiwi Raro"),
          ("The trails climb out of the river flats into the tussock. The maero come down from the ranges.",
           "Ka piki ngā ara i ngā papa awa ki te tussock. Ka heke iho ngā maero i ngā pae maunga."),
          20, 500,
          {"PathNorth": [(-11, 3.6), (-6.5, 4.4), (-2, 3), (2.5, 4.2), (6, 2.4), (9, 1.6)],
           "PathSouth": [(-11, -3.8), (-6.5, -4.6), (-2, -3), (2.5, -4.2), (6, -1.6), (9, 1.0)]},
          ["10W/1>0", "2M/4>0 8W/1@1>1", "10R/0.6>1 6O/2@2>0", "3M/3.5>1 3H/4@2>1", "8F/1>0 4P/2.2@2>1",
           "4M/3>0 8R/0.6@3>1", "8O/1.5>1 3N/4@2>0", "4A/2>0 4M/3@2>1 2C/5@4>0", "10P/1.8>0 8F/0.9@2>1",
           "5M/2.6>1 4H/3@2>1 10W/0.8@3>0", "14R/0.45>0 10O/1.2@2>1", "6M/2.4>0 6A/2@1>1 4N/3.5@4>0",
           "10F/0.8>1 10P/1.6@2>0 4C/4@4>1", "6M/2.4>0 6M/2.4@1>1 4H/3@4>0 12R/0.5@6>1"],
          (("NoLifeLost",), ("NoAbility",)), hp=1.7, size=0.7),
    level("Level12", "Mountains", ("The Scree Slopes", "Ngā Tahataha Kōhatu"),
          ("Three trails cross the loose scree. The night birds are on the wing, and the upper trail circles the "
           "crag.", "E toru ngā ara e whakawhiti ana i te kōhatu tātare. Kei te rere ngā hakawai, ā, ka porohita te "
           "ara o runga i te toka."),
          20, 480,
          {"PathUpper": [(-11, 5), (-6, 4.4), (-1.5, 5.2), (3, 3.4), (6.5, 5.4), (9, 1.8)],
           "PathMiddle": [(-11, 0.2), (-6.5, 0.8), (-2, -0.4), (3, 0.6), (9, 1.3)],
           "PathLower": [(-11, -5), (-6, -4.2), (-1.5, -5.2), (3, -3), (9, 1.0)]},
          ["10W/1>1", "8K/0.9>0 6W/1@2>2", "3M/3.5>1 8R/0.6@2>2", "8O/1.5>0 8K/0.8@2>1", "4M/3>2 3H/3.5@2>2",
           "10F/0.9>0 6P/2@2>1", "12K/0.6>1 4A/2.2@2>2", "5M/2.6>0 3N/4@2>2 2C/5@3>1",
           "12O/1.2>1 8R/0.5@2>0", "10K/0.6>2 8P/1.8@2>0 4H/3@3>1", "6M/2.4>1 6M/2.4@1>2 10W/0.8@3>0",
           "14K/0.5>0 10F/0.8@2>2", "8A/1.8>1 4N/3.5@2>0 12O/1.1@3>2",
           "8M/2.2>0 14R/0.45@2>1 6H/2.6@4>2", "16K/0.45>1 8M/2@2>0 8M/2@3>2 3C/4@6>1"],
          (("LifeAtLeast", 15), ("WithoutTowers", "Pa_Wind")), hp=1.55, size=0.65, gain=45, loops=["PathUpper"]),
    level("Level13", "Mountains", ("The High Pass", "Te Ara Teitei"),
          ("Both trails squeeze through the high pass. Wall it with your pā and make them climb.",
           "Ka kuhu ngā ara e rua i te kapiti teitei. Taiepatia ki ō pā, kia piki rātou."),
          20, 550,
          {"PathNorth": [(-11, 3), (-6.5, 2.4), "Pass", (6.5, 1.2), (9, 1.6)],
           "PathSouth": [(-11, -3.6), (-6.5, -2.2), "Pass", (6.5, 0.6), (9, 1.0)]},
          ["8W/1.2>0", "2M/4>0 6W/1@2>1", "8R/0.6>1 6O/1.6@2>0", "5M/2.6>0 3H/3.5@2>1", "10F/0.8>1 8P/1.8@2>0",
           "10O/1.3>0 10W/0.8@1>1", "6M/2.4>1 4A/2@2>0 3N/4@3>1", "14K/0.5>0 2C/5@2>1",
           "8M/2.2>0 8O/1.3@2>1", "12R/0.45>1 10P/1.6@2>0 4H/3@3>0", "8A/1.8>0 8M/2.2@1>1 4N/3.5@4>0",
           "14O/1>1 12K/0.5@2>0", "10M/2>0 5H/2.6@2>1 10F/0.8@3>1", "16R/0.4>0 10A/1.6@2>1 4C/4@4>0",
           "12M/1.8>1 12O/1@2>0 6N/3@4>1", "10M/1.8>0 10M/1.8@1>1 14K/0.45@4>0 6H/2.4@6>1"],
          (("MaxTowers", 12), ("WithoutTowers", "Pa_Poison")),
          mazes=[maze("Pass", (0, -0.2), (7, 5))], platforms=8, hp=1.65, size=0.55, gain=45, obstacles=[(-2.25, 1.3), (2.25, -1.7)]),
    level("Level14", "Mountains", ("The Frozen Tarn", "Te Roto Huka"),
          ("Around the frozen tarn three trails meet. The lakeside trail circles the ice, and the middle one crosses "
           "the snowfield.", "E toru ngā ara ka tūtaki i te taha o te roto huka. Ka porohita te ara i te taha roto, "
           "ā, ka whakawhiti te ara waenga i te mania hukarere."),
          28, 680,
          {"PathLake": [(-11, 5), (-6, 4.2), (-1.5, 5.2), (3.5, 3.4), (6.8, 5.4), (9, 2)],
           "PathMiddle": [(-11, 0.4), (-7, 0.4), "Snowfield", (5, 0.6), (9, 1.3)],
           "PathLower": [(-11, -5), (-6, -4.4), (-1.5, -5.4), (3.5, -3.4), (9, 1.0)]},
          ["12W/0.9>1", "8K/0.8>2 4M/3@2>2", "12R/0.5>1 8O/1.4@2>2", "6M/2.4>1 4H/3.5@2>1", "10F/0.8>0 8P/1.8@2>2",
           "12O/1.2>1 10K/0.6@2>2", "6A/2>2 6M/2.4@1>1 3N/4@3>1", "14R/0.45>0 3C/4.5@2>1", "8M/2.2>1 8M/2.2@1>2",
           "12K/0.5>2 10P/1.6@2>2 4H/3@3>1", "14O/1.1>1 8A/1.8@2>2", "10M/2>1 5N/3.5@2>0 12W/0.7@3>2",
           "16K/0.45>2 12F/0.7@2>2", "10M/2>1 10M/2@1>2 6H/2.6@4>1", "16R/0.4>0 14O/1@2>1 4C/4@4>2",
           "12A/1.5>1 12P/1.5@2>2 6N/3@4>0", "12M/1.8>1 16K/0.45@2>2 6H/2.4@4>2",
           "14M/1.6>1 14O/1@2>2 18K/0.4@4>2 8A/1.6@6>1"],
          (("LifeAtLeast", 16), ("MaxTowers", 13)),
          mazes=[maze("Snowfield", (-1, 0.4), (5, 3))], hp=1.3, size=0.6, gain=45, obstacles=[(0.5, 1.15)], loops=["PathLake"]),
    level("Level15", "Mountains", ("Kōpūwai's Gorge", "Te Kapiti o Kōpūwai"),
          ("At the head of the gorge the stone giant calls his maero to the last battle. Bring him down and the land "
           "is free.", "Kei te pūtake o te kapiti e karanga ana te tupua kōhatu i ōna maero ki te pakanga whakamutunga. "
           "Turakina ia, ā, ka wātea te whenua."),
          40, 720,
          {"PathNorth": [(-11, 5), (-6, 4.4), (-1.5, 5.4), (3.5, 3.8), (9, 1.7)],
           "PathMiddle": [(-11, 0.2), (-7, 0.2), "Gorge", (5, 0.4), (9, 1.3)],
           "PathSouth": [(-11, -5), (-6, -4.4), (-1.5, -5.4), (3.5, -3.6), (9, 1.0)]},
          ["10W/1>1", "4M/2.8>0 8K/0.8@2>2", "10R/0.6>1 8O/1.4@2>0", "5M/2.6>2 3H/3.5@2>2",
           "12F/0.8>0 10P/1.7@2>1", "14O/1.1>1 12K/0.5@2>2", "8M/2.2>0 6A/2@1>1 4N/3.5@3>2", "16R/0.4>2 3C/4.5@2>0",
           "10M/2>1 10M/2@1>0", "14K/0.45>0 12P/1.5@2>2 5H/3@3>1", "16O/1>1 10A/1.6@2>0",
           "12M/1.8>2 6N/3.5@2>1 14W/0.6@3>0", "18K/0.4>0 14F/0.7@2>2", "12M/1.8>1 12M/1.8@1>0 6H/2.4@4>2",
           "18R/0.35>0 16O/0.9@2>1 5C/4@4>2", "14A/1.4>1 14P/1.4@2>0 8N/2.8@4>2", "12M/1.6>0 12K/0.5@2>1 6H/2.4@4>2",
           "12M/1.6>1 12O/1@2>0 10K/0.6@4>2", "12M/1.6>0 12M/1.6@1>2 16R/0.4@4>1 6N/2.8@6>1",
           "1G/1@6>1 10M/1.6>0 10M/1.6@1>2 14K/0.5@8>1 6H/2.4@10>1"],
          (("NoLifeLost",), ("WithoutTowers", "Pa_Forest")),
          mazes=[maze("Gorge", (-1, 0.2), (4, 3))], platforms=9, hp=2.1, size=0.65, gain=60, obstacles=[(-0.25, -0.55)]),
]

# Objects every level shares with Level01, taken from its scene as they are whenever it holds them (the in-level
# interface, the hero manager, ...): a change to them in Level01 reaches every level at the next run of this script.
SHARED_WITH_LEVEL01 = ["HeroManager", "LevelOverlays", "Interface", "CameraRig", "GroundBeyond"]

# Entries of the levels made by hand (their scenes are not written here): names, descriptions and the challenges
# their scenes are to carry.
HAND_MADE = [
    {"key": "Level01", "names": ("The Forest Edge", "Te Tapa o te Ngahere"),
     "descriptions": ("Scouts of the patupaiarehe come down the forest trail. Hold the edge of the bush.",
                      "Ka heke mai ngā tūtei patupaiarehe i te ara ngahere. Puritia te tapa o te ngahere."),
     "challenges": (("NoLifeLost",), ("MaxTowers", 6)), "picture": "art/levels/level01.svg"},
    {"key": "Level02", "names": ("The River Crossing", "Te Whakawhitinga Awa"),
     "descriptions": ("Two trails meet at the ford. Guard both before the lizard chief arrives.",
                      "Ka tūtaki ngā ara e rua ki te kauranga. Tiakina ngā mea e rua i mua i te taenga mai o te "
                      "rangatira ngārara."),
     "challenges": (("LifeAtLeast", 18), ("WithoutTowers", "Pa_Rock")), "picture": "art/levels/level02.svg"},
]


# ------------------------------------------------------------------------------------------------------- waves

def parse_wave(line, path_count):
    """One wave from a line of sub-waves "8W/1.2@3>1": eight Walkers, 1.2 s apart, 3 s after the wave's start, on
    path 1. Interval, delay and path are optional (1 s, 0 s, path 0)."""
    subs = []
    for part in line.split():
        path = 0
        if ">" in part:
            part, path = part.split(">")
            path = int(path)
        delay = 0.0
        if "@" in part:
            part, delay = part.split("@")
            delay = float(delay)
        interval = 1.0
        if "/" in part:
            part, interval = part.split("/")
            interval = float(interval)
        count, kind = int(part[:-1]), part[-1]
        assert kind in KINDS, line
        assert path < path_count, line
        subs.append({"kind": kind, "count": count, "interval": interval, "delay": delay, "path": path})
    return subs


def base_hp(kind):
    with open(os.path.join(DATA, "DB_Vantor", "Creeps", KINDS[kind] + ".json")) as f:
        return json.load(f)["components"][0]["defaultHP"]


def waves(lv, path_names):
    made = []
    count = len(lv["waves"])
    for i, line in enumerate(lv["waves"]):
        subs = parse_wave(line, len(path_names))
        sub_list = []
        for s in subs:
            # A level's `size` thins or swells every sub-wave at once, which keeps the lines comparable while the
            # balance is tuned.
            count_here = s["count"] if s["kind"] in BOSSES else max(1, round(s["count"] * lv["size"]))
            s["count"] = count_here
            sub = {"unit": {"template": "DB_Vantor/Creeps/" + KINDS[s["kind"]]}, "count": count_here,
                   "interval": s["interval"], "delay": s["delay"], "path": {"ref": path_names[s["path"]]}}
            # Attackers grow tougher wave by wave, up to the level's own factor in its last wave; a boss keeps the
            # strength it was made with.
            factor = 1 + (lv["hp"] - 1) * i / max(1, count - 1)
            if s["kind"] not in BOSSES and factor != 1.0:
                sub["overrideHP"] = round(base_hp(s["kind"]) * factor)
            sub_list.append(sub)
        release = max(s["delay"] + s["interval"] * (s["count"] - 1) for s in subs)
        wave = {"subWaveList": sub_list, "duration": round(max(18.0, release + 14.0)),
                "rscGainList": [0 if i == count - 1 else lv["gain"] + 4 * i]}
        if i % 4 == 3:
            wave["lifeGain"] = 1
        made.append(wave)
    return made


# ------------------------------------------------------------------------------------------------------ layout

def sorting(z):
    """Sprites in front are lower on the screen: their order falls with z."""
    return int(round(-z * 100))


def quad(name, position, scale, texture, order, rotation=(90, 0, 0)):
    return {"name": name, "position": list(position), "rotation": list(rotation), "scale": list(scale),
            "components": [{"type": "MeshFilter", "primitive": "Quad"},
                           {"type": "MeshRenderer", "sortingOrder": order, "material": {"texture": texture}}]}


def prop(name, art, x, z, pivot_y=0.03, size=1.5):
    return {"name": name, "position": [x, 0, z], "scale": [size, size, size], "components": [
        {"type": "SpriteRenderer", "sprite": art, "sortingOrder": sorting(z), "pivot": [0.5, pivot_y]}]}


def route(lv, points):
    """The ground points of a path, a maze platform standing for its centre."""
    centres = {m["name"]: m["centre"] for m in lv["mazes"]}
    return [centres[p] if isinstance(p, str) else p for p in points]


def segment_distance(p, a, b):
    ax, az = a
    bx, bz = b
    px, pz = p
    dx, dz = bx - ax, bz - az
    length = dx * dx + dz * dz
    t = 0 if length == 0 else max(0.0, min(1.0, ((px - ax) * dx + (pz - az) * dz) / length))
    return math.hypot(px - (ax + t * dx), pz - (az + t * dz))


def distance_to_paths(p, lv):
    best = 1e9
    for points in lv["paths"].values():
        pts = route(lv, points)
        for a, b in zip(pts, pts[1:]):
            best = min(best, segment_distance(p, a, b))
    return best


def in_maze(p, lv, margin):
    for m in lv["mazes"]:
        half_x = m["cells"][0] * GRID / 2 + margin
        half_z = m["cells"][1] * GRID / 2 + margin
        if abs(p[0] - m["centre"][0]) <= half_x and abs(p[1] - m["centre"][1]) <= half_z:
            return True
    return False


def place_platforms(lv):
    """Build platforms on a half-cell lattice: beside a path (in reach of a tower's shot, off its trail), clear of
    the mazes, the village and each other. The spots nearest the paths come first; ties keep the lattice order."""
    candidates = []
    for ix in range(-20, 17):
        for iz in range(-11, 12):
            p = (ix * 0.5, iz * 0.5)
            d = distance_to_paths(p, lv)
            if 1.5 <= d <= 3.3 and not in_maze(p, lv, 1.0) and math.hypot(p[0] - 9.5, p[1] - 1.5) > 1.8 \
                    and -9.8 < p[0] < 10 and abs(p[1]) < 5.4:
                candidates.append((round(d, 2), ix, iz, p))
    candidates.sort()
    chosen = []
    for _, _, _, p in candidates:
        if all(math.hypot(p[0] - q[0], p[1] - q[1]) >= 2.4 for q in chosen):
            chosen.append(p)
        if len(chosen) == lv["platforms"]:
            break
    return sorted(chosen)


def place_props(lv, platforms, count=7):
    rng = random.Random(lv["key"])
    spots = []
    for _ in range(400):
        p = (round(rng.uniform(-10.5, 10.5), 1), round(rng.uniform(-5.5, 5.5), 1))
        if distance_to_paths(p, lv) < 1.4 or in_maze(p, lv, 0.8):
            continue
        if any(math.hypot(p[0] - q[0], p[1] - q[1]) < 1.6 for q in platforms + spots):
            continue
        if math.hypot(p[0] - 9.5, p[1] - 1.5) < 2:
            continue
        spots.append(p)
        if len(spots) == count:
            break
    return spots


def platform_object(i, p):
    name = f"Platform{i}"
    return {"name": name, "position": [p[0], 0, p[1]], "scale": [1.4, 1, 1.4],
            "components": [{"type": "PlatformTD", "unavailableTowerIDList": PLAIN_PLATFORM_EXCLUDES,
                            "_towerImage": {"ref": name + "/Marker"}}],
            "children": [quad("Marker", (0, 0, 0), (1, 1, 1), "art/towers/platform.svg", -29000)]}


def maze_objects(m, land, obstacles):
    name = m["name"]
    w, d = m["cells"][0] * GRID, m["cells"][1] * GRID
    cx, cz = m["centre"]
    platform = {"name": name, "layer": 27, "position": [cx, 0, cz], "scale": [w, 1, d], "components": [
        {"type": "BoxCollider", "size": [1, 0.1, 1], "center": [0, -0.05, 0]},
        {"type": "PlatformTD", "unavailableTowerIDList": MAZE_EXCLUDES, "_towerImage": {"ref": name + "/Tile"}}],
        "children": [quad("Tile", (0, 0.01, 0), (0.98, 0.98, 1), LANDS[land]["tile"], -29500)]}
    rocks = []
    for j, (x, z) in enumerate(obstacles):
        rock = prop(f"{name}Rock{j}", f"art/levels/{LANDS[land]['rock']}.svg", x, z)
        rock["components"].insert(0, {"type": "BoxCollider", "size": [0.8, 1, 0.8], "center": [0, 0.5, 0]})
        rock["components"][-1]["sortingOrder"] = sorting(z) + 75
        rocks.append(rock)
    return [platform] + rocks


def path_object(name, lv, points):
    wps, children = [], []
    for j, p in enumerate(points):
        if isinstance(p, str):
            wps.append({"ref": p})
            continue
        children.append({"name": f"WP{j}", "position": [p[0], 0, p[1]]})
        wps.append({"ref": f"{name}/WP{j}"})
    path = {"type": "PathTD", "createPathLine": True, "pointMarker": {"template": "DB_Vantor/Paths/WaypointMarker"},
            "dynamicOffset": 0.4, "wpList": wps}
    if name in lv["loops"]:
        path["loop"] = True
        path["loopPoint"] = len(points) - 3
    return {"name": name, "components": [path], "children": children}


def challenge_component(challenges):
    def one(c):
        if c[0] == "WithoutTowers":
            return {"kind": c[0], "towerIDs": TOWER_LINES[c[1]]}
        if c[0] in ("MaxTowers", "LifeAtLeast"):
            return {"kind": c[0], "count": c[1]}
        return {"kind": c[0]}
    return {"name": "LevelChallenges", "components": [
        {"type": "LevelChallenges", "challengeA": one(challenges[0]), "challengeB": one(challenges[1])}]}


def scene(lv, index, next_scene):
    land = LANDS[lv["land"]]
    platforms = place_platforms(lv)
    assert len(platforms) >= 7, (lv["key"], len(platforms))
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 10, -10],
         "components": [{"type": "Camera", "orthographicSize": 6, "backgroundColor": land["sky"]},
                        {"type": "BlurEffect", "enabled": False}]},  # the pause screen blurs the level
        quad("Ground", (0, 0, 0), (24, 14, 1), land["ground"], -30000),
        prop("Whare", "art/sample/whare.svg", 9.5, 1.5, 0.04, 1),
    ]
    objects[-1]["components"][0]["sortingOrder"] = -150
    for j, p in enumerate(place_props(lv, platforms)):
        objects.append(prop(f"Prop{j}", f"art/levels/{land['props'][j % 2]}.svg", p[0], p[1]))
    # A maze and its rocks come before the level controller: their colliders must be in place when the grid is laid.
    for m in lv["mazes"]:
        objects += maze_objects(m, lv["land"], lv["obstacles"])
    objects += [
        {"name": "ResourceManager", "components": [{"type": "ResourceManager", "startingValueList": [lv["kura"]]}]},
        {"name": "GameControl", "components": [
            {"type": "GameControl", "levelID": index, "playerLife": lv["life"], "nextScene": next_scene,
             "loadAudioManager": True}]},
        {"name": "DamageTable", "components": [{"type": "DamageTable"}]},
    ]
    if lv["mazes"]:
        objects += [{"name": "NodeGenerator", "components": [{"type": "NodeGenerator",
                                                              "connectDiagonalNeighbour": False}]},
                    {"name": "PathFinder", "components": [{"type": "PathFinder", "pathSmoothing": 1,
                                                           "ScanNodeLimitPerFrame": 1000}]}]
    objects += [
        {"name": "BuildManager", "components": [{"type": "BuildManager", "gridSize": GRID}]},
        {"name": "PerkManager", "components": [{"type": "PerkManager", "enableSave": True, "enableLoad": True}]},
        {"name": "AbilityManager", "components": [
            {"type": "AbilityManager", "startWithFullEnergy": False, "energy": 40, "fullEnergy": 100,
             "defaultIndicator": {"template": "DB_Vantor/Effects/TargetMarker"}}]},
    ]
    objects += [platform_object(i, p) for i, p in enumerate(platforms)]
    names = list(lv["paths"])
    objects += [path_object(name, lv, points) for name, points in lv["paths"].items()]
    objects.append({"name": "SpawnManager", "components": [
        {"type": "SpawnManager", "spawnMode": "Continous", "spawnLimit": "Finite", "allowSkip": True,
         "autoStart": True, "autoStartDelay": 3, "defaultPath": {"ref": names[0]}, "waveList": waves(lv, names)}]})
    objects += shared_objects(lv)
    objects.append({"name": "Music", "components": [
        {"type": "PlayMusicOnAwake", "MusicArea": lv["land"], "TrackNumber": (index - 1) % 3}]})
    objects.append(challenge_component(lv["challenges"]))
    objects += tutorial_objects(lv, objects)
    return {"objects": objects}, platforms


def shared_objects(lv):
    """Level01's shared objects, made to fit this level: its last wave for the banner, its land's ground beyond."""
    with open(os.path.join(DATA, "scenes", "Level01.json")) as f:
        first = json.load(f)["objects"]
    shared = [o for o in first if o["name"] in SHARED_WITH_LEVEL01]
    for o in shared:
        for c in o.get("components", []):
            if c.get("type") == "UILevelOverlays":
                c["finalWave"] = len(lv["waves"])
            if o["name"] == "GroundBeyond" and c.get("type") == "MeshRenderer":
                c["material"]["texture"] = LANDS[lv["land"]]["ground"]
    return shared


# ------------------------------------------------------------------------------------------ tutorials and gating

# What each level teaches and what it still holds back, so that the player meets the towers, the abilities and the
# backpack one at a time (Level01 and Level02, made by hand, hold back more). A card is (wave, order, Hints key); a
# wave given as a letter of KINDS is the first wave that brings that kind. `towers` and `abilities` are the IDs the
# level leaves out (data/DB_Vantor/TowerDB, AbilityDB); `backup` and `backpack` the wave each returns at.
TUTORIALS = {
    "Level03": {"cards": [(1, 0, "MorePa"), (1, 1, "Perks"), (2, 0, "Backpack"), (5, 0, "Backup")],
                "towers": TOWER_LINES["Resource"], "abilities": [4, 5], "backup": 5, "backpack": 2},
    "Level04": {"cards": [(1, 0, "FoodStore")]},
    "Level05": {"cards": [("B", 0, "Boss")]},
    "Level06": {"cards": [(1, 0, "Loops"), ("O", 0, "Splitters")]},
    "Level10": {"cards": [("T", 0, "Boss")]},
    "Level11": {"cards": [(1, 0, "Mountains")]},
    "Level15": {"cards": [("G", 0, "Boss")]},
}


def first_wave(lv, kind):
    """The 1-based number of the first wave of `lv` that brings attackers of the letter `kind`."""
    for i, line in enumerate(lv["waves"]):
        if any(part.lstrip("0123456789").startswith(kind) for part in line.split()):
            return i + 1
    raise ValueError(f"{lv['key']} has no wave with {KINDS[kind]}")


def tutorial_objects(lv, objects):
    """The level's cards and gates, and the tower and ability IDs it leaves out set on its managers."""
    plan = TUTORIALS.get(lv["key"], {})
    for o in objects:
        for c in o.get("components", []):
            if c.get("type") == "BuildManager" and plan.get("towers"):
                c["unavailableTowerIDList"] = plan["towers"]
            if c.get("type") == "AbilityManager" and plan.get("abilities"):
                c["unavailableIDList"] = plan["abilities"]
    made = []
    if plan.get("cards"):
        cards = [{"WaveNumber": first_wave(lv, w) if isinstance(w, str) else w, "Order": order, "hint": hint}
                 for w, order, hint in plan["cards"]]
        made.append({"name": "Tutorials", "components": [
            {"type": "LevelTutorials", "cardsTemplate": {"template": "ui/TutorialCards"}, "cards": cards}]})
    gates = []
    if "backup" in plan:
        gates.append({"type": "Disable_Abilites", "disableBackup": True, "backupReactivateWave": plan["backup"]})
    if "backpack" in plan:
        gates.append({"type": "Disable_BackPack", "disabledAtBeginning": True, "enableOnWave": plan["backpack"]})
    if gates:
        made.append({"name": "Gates", "components": gates})
    return made


# ------------------------------------------------------------------------------------------------------- texts

def challenge_text(c, language):
    en, mi = CHALLENGE_TEXTS[c[0]]
    text = en if language == 0 else mi
    if c[0] == "WithoutTowers":
        return text.format(en=TOWER_NAMES[c[1]][0], mi=TOWER_NAMES[c[1]][1])
    if len(c) > 1:
        return text.format(n=c[1])
    return text


def description(entry, language):
    heading = ("Challenges", "Ngā Wero")[language]
    a, b = (challenge_text(c, language) for c in entry["challenges"])
    return f"{entry['descriptions'][language]}\n{heading}: A. {a} B. {b}"


def write_table(entries):
    table = {"type": "InfoDB", "Title": "Levels", "Keys": [], "EnglishNames": [], "EnglishDescriptions": [],
             "MaoriNames": [], "MaoriDescriptions": [], "ImagesAssociated": []}
    for e in entries:
        table["Keys"].append(e["key"])
        table["EnglishNames"].append(e["names"][0])
        table["MaoriNames"].append(e["names"][1])
        table["EnglishDescriptions"].append(description(e, 0))
        table["MaoriDescriptions"].append(description(e, 1))
        table["ImagesAssociated"].append(e["picture"])
    write_json("Info/Levels.json", {"name": "Levels", "components": [table]}, indent=1)


# --------------------------------------------------------------------------------------------------------- art

def picture(lv, platforms):
    """The details panel's picture: the level seen from above, its trails, mazes, platforms and village."""
    land = LANDS[lv["land"]]

    def px(p):
        return round((p[0] + 12) / 24 * 320, 1), round((7 - p[1]) / 14 * 180, 1)

    parts = [f'<rect width="320" height="180" fill="{land["picture"]}"/>',
             f'<rect x="8" y="8" width="304" height="164" rx="10" fill="{land["picture_ground"]}"/>']
    for m in lv["mazes"]:
        (x0, y0) = px((m["centre"][0] - m["cells"][0] * GRID / 2, m["centre"][1] + m["cells"][1] * GRID / 2))
        w, h = m["cells"][0] * GRID / 24 * 320, m["cells"][1] * GRID / 14 * 180
        parts.append(f'<rect x="{x0}" y="{y0}" width="{w:.1f}" height="{h:.1f}" rx="4" fill="{land["trail"]}" '
                     f'fill-opacity="0.45" stroke="{land["trail"]}" stroke-width="2" stroke-dasharray="5 3"/>')
    for points in lv["paths"].values():
        pts = " ".join(f"{x},{y}" for x, y in (px(p) for p in route(lv, points)))
        parts.append(f'<polyline points="{pts}" stroke="{land["trail"]}" stroke-width="7" fill="none" '
                     f'stroke-linecap="round" stroke-linejoin="round"/>')
    for p in platforms:
        x, y = px(p)
        parts.append(f'<rect x="{x - 5}" y="{y - 5}" width="10" height="10" rx="2" fill="#c9b68a" '
                     f'stroke="#6b5a3a" stroke-width="1.5"/>')
    x, y = px((9.5, 1.5))
    parts.append(f'<path d="M{x - 10} {y + 6} L{x} {y - 8} L{x + 10} {y + 6} Z" fill="#8a3b2a" stroke="#3a2418" '
                 f'stroke-width="1.5"/>')
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="320" height="180" viewBox="0 0 320 180">\n  '
            + "\n  ".join(parts) + "\n</svg>\n")


def ground(base, patches, speckle, seed, extra=""):
    """A land's ground seen from above: a base colour with soft patches and small specks, as the forest grass."""
    rng = random.Random(seed)
    blobs = "".join(f'<ellipse cx="{rng.randint(0, 1600)}" cy="{rng.randint(0, 960)}" rx="{rng.randint(80, 200)}" '
                    f'ry="{rng.randint(50, 95)}"/>' for _ in range(16))
    dots = "".join(f'<circle cx="{rng.randint(0, 1600)}" cy="{rng.randint(0, 960)}" r="{rng.randint(3, 7)}"/>'
                   for _ in range(60))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="1600" height="960" viewBox="0 0 1600 960">'
            f'<rect width="1600" height="960" fill="{base}"/><g fill="{patches}" fill-opacity="0.55">{blobs}</g>'
            f'{extra}<g fill="{speckle}" fill-opacity="0.6">{dots}</g></svg>\n')


def tile(base, edge, mark):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">'
            f'<rect x="4" y="4" width="248" height="248" rx="14" fill="{base}" stroke="{edge}" stroke-width="8" '
            f'stroke-dasharray="22 10"/>'
            f'<g fill="{mark}" fill-opacity="0.45"><circle cx="50" cy="60" r="6"/><circle cx="180" cy="40" r="4"/>'
            '<circle cx="120" cy="140" r="7"/><circle cx="210" cy="200" r="5"/><circle cx="70" cy="200" r="4"/>'
            '</g></svg>\n')


SHADOW = '<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="4" fill="#000" fill-opacity="0.25"/>'

PROPS = {
    # The forest: a tree fern, a low fern and a mossy stump.
    "forest_tree": (96, 128, SHADOW.format(cx=48, cy=124, rx=22) +
                    '<path d="M45 124 L46 56 L51 56 L52 124 Z" fill="#5a4030"/>'
                    '<g fill="#2f6b34"><path d="M48 56 Q20 40 4 52 Q22 44 48 60 Z"/><path d="M48 56 Q76 40 92 52 '
                    'Q74 44 48 60 Z"/><path d="M48 54 Q30 24 12 26 Q32 32 48 58 Z"/><path d="M48 54 Q66 24 84 26 '
                    'Q64 32 48 58 Z"/><path d="M48 52 Q46 20 50 8 Q54 24 50 56 Z"/></g>'
                    '<g stroke="#4f9a4a" stroke-width="2" fill="none"><path d="M48 57 Q26 44 10 50"/>'
                    '<path d="M48 57 Q70 44 86 50"/><path d="M48 55 Q34 32 18 29"/><path d="M48 55 Q62 32 78 29"/>'
                    '</g>'),
    "forest_fern": (64, 48, SHADOW.format(cx=32, cy=44, rx=20) +
                    '<g fill="#3f7d3a"><path d="M32 44 Q10 30 4 14 Q20 26 32 40 Z"/><path d="M32 44 Q54 30 60 14 '
                    'Q44 26 32 40 Z"/><path d="M32 44 Q28 20 32 4 Q36 20 32 44 Z"/></g>'
                    '<g stroke="#6fb85a" stroke-width="1.5" fill="none"><path d="M32 42 Q16 30 8 18"/>'
                    '<path d="M32 42 Q48 30 56 18"/></g>'),
    "forest_stump": (56, 56, SHADOW.format(cx=28, cy=52, rx=20) +
                     '<path d="M10 52 L12 22 L44 22 L46 52 Z" fill="#6b4a2a"/>'
                     '<ellipse cx="28" cy="22" rx="16" ry="6" fill="#b08a5a"/>'
                     '<ellipse cx="28" cy="22" rx="9" ry="3" fill="none" stroke="#7b5b3a" stroke-width="1.5"/>'
                     '<path d="M12 40 Q20 36 26 44" stroke="#4f7a34" stroke-width="4" fill="none"/>'),
    # The mudflats: a mangrove on its roots, a clump of reeds and a heap of shells.
    "mudflats_mangrove": (96, 112, SHADOW.format(cx=48, cy=108, rx=26) +
                          '<g stroke="#5a4632" stroke-width="4" fill="none"><path d="M48 70 Q34 86 28 108"/>'
                          '<path d="M48 70 Q62 86 68 108"/><path d="M48 70 Q48 90 48 108"/>'
                          '<path d="M48 72 Q22 84 16 106"/><path d="M48 72 Q74 84 80 106"/></g>'
                          '<path d="M45 72 L46 44 L51 44 L52 72 Z" fill="#5a4632"/>'
                          '<g fill="#4f6f3a"><ellipse cx="48" cy="36" rx="34" ry="20"/><ellipse cx="28" cy="44" '
                          'rx="18" ry="11"/><ellipse cx="68" cy="44" rx="18" ry="11"/></g>'
                          '<g fill="#6f8f4a"><ellipse cx="40" cy="30" rx="14" ry="7"/>'
                          '<ellipse cx="60" cy="34" rx="12" ry="6"/></g>'),
    "mudflats_reeds": (56, 72, SHADOW.format(cx=28, cy=68, rx=18) +
                       '<g stroke="#8a8a44" stroke-width="3" stroke-linecap="round" fill="none">'
                       '<path d="M28 68 L26 14"/><path d="M22 68 Q16 40 8 24"/><path d="M34 68 Q40 40 48 26"/>'
                       '<path d="M30 68 Q34 44 36 18"/></g>'
                       '<g fill="#6a4a2a"><rect x="23" y="8" width="6" height="16" rx="3"/>'
                       '<rect x="33" y="12" width="6" height="14" rx="3"/></g>'),
    "mudflats_shells": (56, 48, SHADOW.format(cx=28, cy=44, rx=22) +
                        '<path d="M6 44 Q28 14 50 44 Z" fill="#cfc4a8"/>'
                        '<g fill="#f0ead8" stroke="#9a8a6a" stroke-width="1"><path d="M14 40 Q20 28 26 40 Z"/>'
                        '<path d="M28 34 Q34 22 40 34 Z"/><path d="M32 44 Q38 34 44 44 Z"/></g>'),
    # The mountains: a grey crag, a tussock and a boulder.
    "mountains_rock": (96, 96, SHADOW.format(cx=48, cy=92, rx=36) +
                       '<path d="M10 92 L30 36 L46 52 L62 20 L88 92 Z" fill="#7a7e88"/>'
                       '<path d="M62 20 L70 42 L60 40 L54 34 Z" fill="#eef2f6"/>'
                       '<path d="M30 36 L36 50 L26 50 Z" fill="#eef2f6"/>'
                       '<path d="M46 52 L52 92 M62 20 L66 92" stroke="#5a5e68" stroke-width="2"/>'),
    "mountains_tussock": (64, 56, SHADOW.format(cx=32, cy=52, rx=20) +
                          '<g stroke="#c8a860" stroke-width="2.5" stroke-linecap="round" fill="none">'
                          '<path d="M32 52 Q24 30 10 18"/><path d="M32 52 Q40 30 54 18"/><path d="M32 52 L32 10"/>'
                          '<path d="M30 52 Q20 40 6 36"/><path d="M34 52 Q44 40 58 36"/>'
                          '<path d="M31 52 Q28 30 22 12"/><path d="M33 52 Q36 30 42 12"/></g>'),
    "mountains_boulder": (56, 52, SHADOW.format(cx=28, cy=48, rx=22) +
                          '<path d="M6 48 Q4 26 20 18 Q36 10 48 24 Q56 36 50 48 Z" fill="#8a8e96"/>'
                          '<path d="M20 18 Q30 14 40 18 Q30 22 20 22 Z" fill="#eef2f6"/>'
                          '<path d="M14 36 Q24 30 34 38" stroke="#6a6e76" stroke-width="2" fill="none"/>'),
}


def write_art():
    grounds = {
        "ground_forest": ground("#4f7a3a", "#5f8f46", "#3a5e2a", 1,
                               '<g fill="#3a6a30" fill-opacity="0.5"><circle cx="120" cy="110" r="60"/>'
                               '<circle cx="1480" cy="860" r="70"/><circle cx="1500" cy="90" r="55"/></g>'),
        "ground_mudflats": ground("#8a7a5a", "#9a8a68", "#6a5a40", 2,
                                  '<g fill="#5a7a84" fill-opacity="0.55"><ellipse cx="300" cy="880" rx="360" ry="70"/>'
                                  '<ellipse cx="1300" cy="60" rx="320" ry="60"/>'
                                  '<ellipse cx="800" cy="920" rx="200" ry="40"/></g>'),
        "ground_mountains": ground("#8c9a8a", "#a0ac9c", "#6a7468", 3,
                                   '<g fill="#f4f6f8" fill-opacity="0.6"><ellipse cx="200" cy="60" rx="260" ry="70"/>'
                                   '<ellipse cx="1400" cy="40" rx="300" ry="60"/>'
                                   '<ellipse cx="900" cy="930" rx="180" ry="35"/></g>'),
    }
    for name, text in grounds.items():
        write_text(f"art/levels/{name}.svg", text)
    write_text("art/levels/maze_forest.svg", tile("#7a9a50", "#c8b27a", "#4f6f34"))
    write_text("art/levels/maze_mudflats.svg", tile("#a08c64", "#d8c8a0", "#6a5a40"))
    write_text("art/levels/maze_mountains.svg", tile("#a8b0a4", "#e8e4d8", "#6a7468"))
    for name, (w, h, body) in PROPS.items():
        write_text(f"art/levels/{name}.svg", f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                                             f'viewBox="0 0 {w} {h}">{body}</svg>\n')


# ------------------------------------------------------------------------------------------------------ output

def write_json(path, content, indent=2):
    full = os.path.join(DATA, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(content, f, ensure_ascii=False, indent=indent)
        f.write("\n")


def write_text(path, text):
    with open(os.path.join(DATA, path), "w") as f:
        f.write(text)


def main():
    write_art()
    entries = list(HAND_MADE)
    for i, lv in enumerate(LEVELS):
        index = int(lv["key"][5:])
        next_scene = LEVELS[i + 1]["key"] if i + 1 < len(LEVELS) else "Screen_LevelSelect"
        content, platforms = scene(lv, index, next_scene)
        write_json(f"scenes/{lv['key']}.json", content)
        art = f"art/levels/{lv['key'].lower()}.svg"
        write_text(art, picture(lv, platforms))
        entries.append({"key": lv["key"], "names": lv["names"], "descriptions": lv["descriptions"],
                        "challenges": lv["challenges"], "picture": art})
    write_table(entries)


if __name__ == "__main__":
    main()
