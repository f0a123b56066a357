#!/usr/bin/env python3
"""Writes the tower table (data/DB_Vantor/TowerDB.json), one template per tower (data/DB_Vantor/Towers/) and its
art (data/art/towers/). Run from the repository root after changing the numbers below; the output is committed."""
import json
import os

LINES = {
    # name: (English, Maori, shot, damage type, colour, shape, base stats)
    "Pa_Forest": ("Forest Pā", "Pā Ngahere", "Arrow", 1, "#3f7d3a", "tri",
                  "Archers in a palisade of tōtara: quick, light shots."
                  " They bring down the quick and the cloaked, but barely scratch armour.",
                  "He kaikōpere i roto i te pā tōtara: he pere tere, he māmā."
                  " Ka hinga i a rātou te hunga tere me te hunga kākahu, engari kāore e tino whara te hunga pukupuku."),
    "Pa_Rock": ("Rock Pā", "Pā Toka", "Stone", 3, "#7d7468", "square",
                "Slingers hurl heavy stones that break on the ground around the target."
                " Stones break armour, but cannot reach fliers and fly wide of the quick.",
                "Ka whiua e ngā kaiwhiu he kōhatu taumaha e pakaru ana ki te whenua."
                " Ka pakaru te pukupuku i te kōhatu, engari kāore e tae ki ngā manu, ā, ka hapa i te hunga tere."),
    "Pa_Poison": ("Poison Pā", "Pā Paihana", "PoisonGlob", 2, "#7a3f8f", "circle",
                  "Tohunga cast globs of karaka poison that burn over time."
                  " It eats through armour and spirits, but the mist folk shrug it off.",
                  "Ka maka e ngā tohunga he paihana karaka e tahu haere ana."
                  " Ka kai i te pukupuku me te wairua, engari kāore te iwi o te kohu e aro ki a ia."),
    "Pa_Wind": ("Wind Pā", "Pā Hau", "Gust", 0, "#4f8fb8", "diamond",
                "Callers of Tāwhirimātea send gusts that slow attackers."
                " The gusts hurt little, and fliers ride them unslowed.",
                "Ka tukuna e ngā kaikaranga o Tāwhirimātea he hau e pōturi ai te hoariri."
                " He iti te whara o te hau, ā, ka eke ngā manu i te hau, kāore e pōturi."),
}

LEVEL_NAMES = {"_1": ("", ""), "_2": (" II", " II"), "_3": (" III", " III"),
               "_4A": (" of the Warrior", " o te Toa"), "_4B": (" of the Chief", " o te Rangatira")}


def level_stat(line, suffix, step):
    # step 0.. for stat levels within one tower; the tower's own tier multiplies the numbers.
    tier = {"_1": 1.0, "_2": 1.6, "_3": 2.4, "_4A": 3.4, "_4B": 3.4}[suffix] + 0.3 * step
    dmg = {"Pa_Forest": 6, "Pa_Rock": 10, "Pa_Poison": 4, "Pa_Wind": 3}[line] * tier
    cd = {"Pa_Forest": 0.8, "Pa_Rock": 1.6, "Pa_Poison": 1.2, "Pa_Wind": 1.0}[line]
    if suffix == "_4A":
        cd *= 0.75
    rng = {"Pa_Forest": 4.5, "Pa_Rock": 4.0, "Pa_Poison": 4.0, "Pa_Wind": 3.5}[line] + 0.25 * (tier - 1)
    cost = {"_1": 40, "_2": 50, "_3": 70, "_4A": 100, "_4B": 110}[suffix] + 30 * step
    stat = {
        "projectileDamageMin": round(dmg * 0.8), "projectileDamageMax": round(dmg * 1.2),
        "meleeDamageMin": round(dmg * 0.8), "meleeDamageMax": round(dmg * 1.2),
        "projectileCoolDown": round(cd, 2), "meleeCoolDown": round(cd, 2),
        "projectileRange": round(rng, 2), "cost": [cost],
        "buildDuration": 1.0 + 0.5 * step, "unBuildDuration": 0.5,
        "shootObjectRanged": {"template": "DB_Vantor/ShootObjects/" + LINES[line][2]},
    }
    if line == "Pa_Rock":
        stat["aoeRadius"] = 1.0 + 0.2 * tier
    if line == "Pa_Poison":
        stat["dot"] = {"duration": 3, "interval": 1, "value": round(dmg * 0.5)}
    if line == "Pa_Wind":
        stat["slow"] = {"duration": round(1.0 + 0.3 * tier, 1), "slowMultiplier": 0.6}
    if suffix == "_4B":
        stat["crit"] = {"chance": 0.15, "dmgMultiplier": 2}
    return stat


def shooter(art):
    return {
        "name": "Shooter", "position": [0, 0.9, 0],
        "components": [{"type": "UnitAnimation", "attackRangedDelay": 0.15}, {"type": "AnimatedDefender"}],
        "children": [{"name": "Sprite", "components": [
            {"type": "SpriteRenderer", "sprite": "art/units/shooter.svg", "pivot": [0.5, 0.04], "pixelsPerUnit": 110},
            {"type": "Animator", "defaultState": "Idle", "states": [
                {"name": "Idle", "length": 1, "loop": True, "frames": ["art/units/shooter.svg"]},
                {"name": "AttackRanged", "length": 0.3,
                 "frames": ["art/units/shooter_draw.svg", "art/units/shooter.svg"]}]}]}],
    }


def tower(name, fields, art, with_shooter):
    unit = {"type": "UnitTower", "unitName": fields.pop("unitName"), **fields}
    children = [{"name": "Base", "components": [
        {"type": "SpriteRenderer", "sprite": art, "pivot": [0.5, 0.05], "pixelsPerUnit": 64}]}]
    if with_shooter:
        unit["shootPoints"] = [{"ref": name + "/Shooter"}]
        children.append(shooter(art))
    return {"name": name, "components": [unit, {"type": "UnitAudio", "_clipsRangedLaunch": ["sounds/arrow.json"]}],
            "children": children}


SHAPES = {
    "tri": '<polygon points="32,6 58,58 6,58" fill="{c}" stroke="#1d1d1d" stroke-width="3"/>',
    "square": '<rect x="8" y="14" width="48" height="44" rx="4" fill="{c}" stroke="#1d1d1d" stroke-width="3"/>',
    "circle": '<circle cx="32" cy="36" r="24" fill="{c}" stroke="#1d1d1d" stroke-width="3"/>',
    "diamond": '<polygon points="32,6 58,36 32,62 6,36" fill="{c}" stroke="#1d1d1d" stroke-width="3"/>',
    "hex": '<polygon points="18,10 46,10 60,36 46,62 18,62 4,36" fill="{c}" stroke="#1d1d1d" stroke-width="3"/>',
    "house": '<polygon points="32,4 62,30 56,30 56,60 8,60 8,30 2,30" fill="{c}" stroke="#1d1d1d" stroke-width="3"/>'
             '<rect x="26" y="40" width="12" height="20" fill="#3a2418"/>',
}
MARKS = {"_1": 1, "_2": 2, "_3": 3, "_4A": 4, "_4B": 4}


def svg(shape, colour, marks, branch=""):
    dots = "".join(f'<circle cx="{20 + 8 * i}" cy="40" r="3" fill="#f4e9c8"/>' for i in range(marks))
    flag = ""
    if branch == "A":
        flag = '<polygon points="32,0 40,8 24,8" fill="#c8302a"/>'
    elif branch == "B":
        flag = '<rect x="26" y="0" width="12" height="8" fill="#e0b020"/>'
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">'
            '<ellipse cx="32" cy="60" rx="22" ry="3" fill="#000" opacity="0.25"/>'
            + SHAPES[shape].format(c=colour) + dots + flag + "</svg>\n")


def main():
    os.makedirs("data/DB_Vantor/Towers", exist_ok=True)
    os.makedirs("data/art/towers", exist_ok=True)
    entries = []
    template_id = 0
    for line, (en, mi, _shot, dmg_type, colour, shape, desp, desp_mi) in LINES.items():
        for suffix in ["_1", "_2", "_3", "_4A", "_4B"]:
            name = line + suffix
            art = f"art/towers/{name.lower()}.svg"
            with open("data/" + art, "w") as f:
                f.write(svg(shape, colour, MARKS[suffix], suffix[-1] if suffix.startswith("_4") else ""))
            stat_count = 2 if suffix.startswith("_4") else 1
            nxt = {"_1": ["_2"], "_2": ["_3"], "_3": ["_4A", "_4B"]}.get(suffix, [])
            fields = {
                "unitName": en + LEVEL_NAMES[suffix][0], "nameMaori": mi + LEVEL_NAMES[suffix][1],
                "desp": desp, "despMaori": desp_mi, "iconSprite": art,
                "templateID": template_id, "towerType": 0, "damageType": dmg_type, "defaultHP": 100, "HP": 100,
                "targetPriority": 3, "disableInBuildManager": suffix != "_1",
                # A sling's stone falls to the ground: it never reaches a flier.
                **({"targetMode": 2} if line == "Pa_Rock" else {}),
                "nextLevelTowerList": [{"template": f"DB_Vantor/Towers/{line}{n}"} for n in nxt],
                "stats": [level_stat(line, suffix, s) for s in range(stat_count)],
            }
            write(name, tower(name, fields, art, True))
            entries.append(name)
            template_id += 1
    others = [
        ("Support", "Tūāpapa Tautoko", "Support Post", 2, "#d8a040", "hex",
         "A carved post that lifts the spirit of nearby towers.", "He pou whakairo e hāpai ana i ngā pourewa tata.",
         {"cost": [60]}),
        ("Resource", "Pātaka Kai", "Food Store", 3, "#b07a3a", "square",
         "A raised store house that gathers kura over time.", "He pātaka e kohikohi ana i te kura i roto i te wā.",
         {"cost": [80], "rscGain": [2]}),
        ("Mine", "Rua Mahanga", "Snare Pit", 4, "#5a4a3a", "circle",
         "A hidden pit laid in the path; attackers walk over it.", "He rua huna i te ara; ka hīkoi te hoariri ki runga.",
         {"cost": [30], "meleeDamageMin": 20, "meleeDamageMax": 30, "aoeRadius": 1}),
        ("Block", "Taiapa", "Palisade", 5, "#8a6a4a", "square",
         "A wooden palisade that closes a way across a platform.", "He taiapa rākau e kati ana i tētahi ara.",
         {"cost": [10]}),
    ]
    for key, mi, en, type_id, colour, shape, desp, desp_mi, stat in others:
        name = key
        art = f"art/towers/{name.lower()}.svg"
        with open("data/" + art, "w") as f:
            f.write(svg(shape, colour, 0))
        base = {"buildDuration": 1.0, "unBuildDuration": 0.5, "projectileDamageMax": 0, "projectileDamageMin": 0,
                "meleeDamageMin": 0, "meleeDamageMax": 0, "meleeCoolDown": 0}
        base.update(stat)
        fields = {"unitName": en, "nameMaori": mi, "desp": desp, "despMaori": desp_mi, "iconSprite": art,
                  "templateID": template_id, "towerType": type_id, "defaultHP": 100, "HP": 100, "stats": [base]}
        write(name, tower(name, fields, art, False))
        entries.append(name)
        template_id += 1
    # The barracks: a whare that fields warriors and an archer who hold the path at its rally point.
    name = "Whare_Toa"
    art = f"art/towers/{name.lower()}.svg"
    with open("data/" + art, "w") as f:
        f.write(svg("house", "#9a5a3a", 0))
    fields = {"unitName": "Warriors' House", "nameMaori": "Whare Toa",
              "desp": "Warriors and an archer who stand on the path at the rally point and fight attackers hand to hand. "
                      "They cannot stop fliers.",
              "despMaori": "He toa me tētahi kaikōpere e tū ana i te ara, ka whawhai ki te hoariri ā-ringa. Kāore "
                           "rātou e aukati i ngā manu.",
              "iconSprite": art, "templateID": template_id, "towerType": 2, "defaultHP": 100, "HP": 100,
              "unitTemplate": {"template": "DB_Vantor/Defenders/Warrior"}, "defenderCount": 2,
              "defenderRespawnTime": 8, "defenderRallyRadius": 4, "defenderOffsetRadius": 0.8,
              "secondUnit": {"template": "DB_Vantor/Defenders/Archer"}, "secondUnitCount": 1, "secondUnitTimer": 10,
              "stats": [{"buildDuration": 1.0, "unBuildDuration": 0.5, "projectileDamageMax": 0,
                         "projectileDamageMin": 0, "meleeDamageMin": 0, "meleeDamageMax": 0, "projectileRange": 0,
                         "cost": [70]}]}
    write(name, tower(name, fields, art, False))
    entries.append(name)
    template_id += 1
    table = {"name": "TowerDB", "components": [
        {"type": "TowerDB", "towerList": [{"template": "DB_Vantor/Towers/" + n} for n in entries]}]}
    with open("data/DB_Vantor/TowerDB.json", "w") as f:
        json.dump(table, f, indent=2, ensure_ascii=False)
        f.write("\n")


def write(name, obj):
    with open(f"data/DB_Vantor/Towers/{name}.json", "w") as f:
        json.dump(obj, f, indent=2, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
