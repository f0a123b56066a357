#!/usr/bin/env python3
"""Writes the fighters' data: the defenders a barracks fields (data/DB_Vantor/Defenders/), the attackers with special
abilities (data/DB_Vantor/Creeps/), their abilities and effects (data/DB_Vantor/UnitAbilities/, Effects/), their art
(data/art/units/, creeps/, effects/) and their sounds (data/sounds/). Run from the repository root after changing the
numbers below; the output is committed."""
import json

# A tween from one value to another over a state; values are [x, y, z, w].
def tween(prop, frm, to, ease="smooth"):
    return {"property": prop, "from": frm, "to": to, "ease": ease}


def state(name, length, loop=False, tweens=None, frames=None):
    s = {"name": name, "length": length}
    if loop:
        s["loop"] = True
    if frames:
        s["frames"] = frames
    if tweens:
        s["tweens"] = tweens
    return s


BOB = [tween("position", [0, 0, 0, 0], [0, 0.03, 0, 0])]
SWAY = [tween("rotation", [0, 0, -5, 0], [0, 0, 5, 0])]
LUNGE = [tween("position", [0, 0, 0, 0], [0.15, 0.05, 0, 0])]
FLASH = [tween("color", [1, 0.45, 0.45, 1], [1, 1, 1, 1], "linear")]
FALL = [tween("rotation", [0, 0, 0, 0], [0, 0, 80, 0]), tween("color", [1, 1, 1, 1], [1, 1, 1, 0])]
RISE = [tween("position", [0, 0, 0, 0], [0, 1.0, 0, 0])]
SINK = [tween("position", [0, 1.0, 0, 0], [0, 0, 0, 0])]
GLIDE = [tween("position", [0, 1.0, 0, 0], [0, 1.1, 0, 0]), tween("rotation", [0, 0, -4, 0], [0, 0, 4, 0])]
DROP = [tween("position", [0, 1.0, 0, 0], [0, 0, 0, 0], "linear"), tween("color", [1, 1, 1, 1], [1, 1, 1, 0])]


def base_states(art, attack_art=None):
    """Idle, Move, AttackMelee, Hit and Die: the states every fighter's animation names."""
    strike = state("AttackMelee", 0.4, tweens=LUNGE, frames=[attack_art, art] if attack_art else None)
    return [state("Idle", 1.2, True, BOB), state("Move", 0.5, True, SWAY), strike, state("Hit", 0.2, tweens=FLASH),
            state("Die", 1.0, tweens=FALL)]


def sprite(art, states, y=0.0, ppu=75):
    return {"name": "Sprite", "position": [0, y, 0], "components": [
        {"type": "SpriteRenderer", "sprite": art, "pivot": [0.5, 0.04], "pixelsPerUnit": ppu},
        {"type": "Animator", "defaultState": "Idle", "states": states}]}


def creep(name, fields, stat, art, states, animation=None, audio=None, extra=None, scale=None, sprite_y=0.0):
    unit = {"type": "UnitCreep", **fields, "stats": [stat]}
    components = [unit, {"type": "UnitAnimation", **(animation or {})},
                  {"type": "UnitAudio", "_clipsDeath": ["sounds/hit.json"], **(audio or {})}]
    components += extra or []
    made = {"name": name, "components": components, "children": [sprite(art, states, sprite_y)]}
    if scale:
        made["scale"] = [scale, scale, scale]
    return made


def ability(name, fields):
    return {"name": name, "components": [{"type": "Unit_Ability", **fields}]}


def effect(name, art, states):
    return {"name": name, "components": [], "children": [sprite(art, states, 0.2, 90)]}


def write(path, obj):
    with open(path, "w") as f:
        json.dump(obj, f, indent=2, ensure_ascii=False)
        f.write("\n")


def write_text(path, text):
    with open(path, "w") as f:
        f.write(text)


def figure(body, head, trim, weapon="", extra="", w=56, h=88):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<ellipse cx="28" cy="84" rx="17" ry="3.5" fill="#000" fill-opacity="0.25"/>'
            f'<rect x="19" y="56" width="7" height="27" rx="3" fill="{head}"/>'
            f'<rect x="30" y="56" width="7" height="27" rx="3" fill="{head}"/>'
            f'<path d="M14 30 L42 30 L46 64 L10 64 Z" fill="{body}"/>'
            f'<path d="M12 44 L44 44 M11 52 L45 52" stroke="{trim}" stroke-width="2"/>'
            f'<circle cx="28" cy="20" r="11" fill="{head}"/>'
            f'<circle cx="33" cy="19" r="2" fill="#fff"/><circle cx="33.6" cy="19" r="1" fill="#000"/>'
            f'{weapon}{extra}</svg>\n')


TAIAHA_UP = '<path d="M44 8 L48 70" stroke="#6b4226" stroke-width="3"/><path d="M42 6 L50 6 L46 14 Z" fill="#c9a96e"/>'
TAIAHA_SWING = '<path d="M20 34 L54 24" stroke="#6b4226" stroke-width="3"/><path d="M52 20 L56 28 L50 27 Z" fill="#c9a96e"/>'
BOW = '<path d="M44 24 Q54 44 44 64" stroke="#6b4226" stroke-width="2.5" fill="none"/><path d="M44 24 L44 64" stroke="#eee" stroke-width="1"/>'
BOW_DRAWN = '<path d="M46 24 Q56 44 46 64" stroke="#6b4226" stroke-width="2.5" fill="none"/><path d="M46 24 L36 44 L46 64" stroke="#eee" stroke-width="1"/><path d="M36 44 L56 44" stroke="#3a2a1a" stroke-width="1.5"/>'
STAFF = '<path d="M44 10 L44 80" stroke="#5a3a20" stroke-width="3"/><circle cx="44" cy="10" r="4" fill="#7fd0a0"/>'
STAFF_GLOW = STAFF + '<circle cx="44" cy="10" r="9" fill="#bff5d0" fill-opacity="0.6"/>'
HORN = '<path d="M36 24 Q50 20 52 12" stroke="#e8dcc0" stroke-width="4" fill="none"/>'
HORN_CALL = HORN + '<path d="M54 8 Q60 4 62 10 M54 14 Q62 14 62 18" stroke="#f4e9c8" stroke-width="1.5" fill="none"/>'


def lizard(jaw_open):
    jaw = ('<path d="M40 46 L62 40 L60 50 Z" fill="#c8302a"/>' if jaw_open
           else '<path d="M40 46 L60 44 L40 50 Z" fill="#3e5a2a"/>')
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="72" height="64" viewBox="0 0 72 64">'
            '<ellipse cx="34" cy="60" rx="26" ry="3" fill="#000" fill-opacity="0.25"/>'
            '<path d="M4 44 Q18 30 40 36 L58 40 Q60 50 40 54 Q18 58 4 44 Z" fill="#4f7a34"/>'
            '<path d="M12 54 L10 60 M24 56 L24 61 M36 55 L38 61" stroke="#3e5a2a" stroke-width="3"/>'
            '<path d="M10 40 L14 34 L18 39 L22 33 L26 38 L30 33 L34 38" stroke="#a8c070" stroke-width="2" fill="none"/>'
            '<circle cx="50" cy="40" r="2" fill="#ffd040"/>' + jaw + '</svg>\n')


def bird(wings_up, grounded):
    wing = ('<path d="M30 40 L8 10 L40 30 Z" fill="#5a4632"/><path d="M36 40 L64 12 L44 34 Z" fill="#5a4632"/>'
            if wings_up else
            '<path d="M30 42 L4 52 L36 48 Z" fill="#5a4632"/><path d="M38 42 L66 54 L42 48 Z" fill="#5a4632"/>')
    legs = '<path d="M30 58 L28 70 M40 58 L42 70" stroke="#d8a040" stroke-width="3"/>' if grounded else ''
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="72" height="76" viewBox="0 0 72 76">'
            '<ellipse cx="36" cy="72" rx="18" ry="3" fill="#000" fill-opacity="0.2"/>' + legs + wing +
            '<ellipse cx="36" cy="46" rx="12" ry="14" fill="#6e5a40"/>'
            '<circle cx="46" cy="30" r="8" fill="#7a6448"/><path d="M52 28 L62 32 L52 34 Z" fill="#e0b040"/>'
            '<circle cx="48" cy="28" r="1.6" fill="#000"/></svg>\n')


CLUB = '<path d="M42 30 L50 72" stroke="#5a3a20" stroke-width="5" stroke-linecap="round"/><circle cx="42" cy="28" r="6" fill="#6b4a2a"/>'
CLUB_SWING = '<path d="M18 36 L52 22" stroke="#5a3a20" stroke-width="5" stroke-linecap="round"/><circle cx="52" cy="20" r="6" fill="#6b4a2a"/>'
BARB = '<path d="M44 14 L46 76" stroke="#3e4a48" stroke-width="2.5"/><path d="M40 12 L48 6 L48 18 Z" fill="#b8d0c8"/>'
BARB_THRUST = '<path d="M24 40 L58 36" stroke="#3e4a48" stroke-width="2.5"/><path d="M56 31 L64 36 L56 41 Z" fill="#b8d0c8"/>'
WEED = '<path d="M14 34 Q10 46 16 58 M42 34 Q48 46 40 60" stroke="#5f8f4a" stroke-width="3" fill="none"/>'
HAIR = '<path d="M16 14 Q28 0 40 14 L44 34 L12 34 Z" fill="#4a3424"/>'
STONE = '<path d="M16 34 L22 30 M34 40 L40 44 M20 54 L26 50" stroke="#4e4e56" stroke-width="2"/>'


def swift(wings_up):
    """The hakawai: a small dark bird, always on the wing."""
    wing = ('<path d="M26 34 L4 8 L34 28 Z" fill="#2e3440"/><path d="M34 34 L62 10 L40 30 Z" fill="#2e3440"/>'
            if wings_up else
            '<path d="M26 36 L2 44 L32 40 Z" fill="#2e3440"/><path d="M36 36 L64 46 L40 40 Z" fill="#2e3440"/>')
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="66" height="60" viewBox="0 0 66 60">'
            '<ellipse cx="33" cy="57" rx="12" ry="2.5" fill="#000" fill-opacity="0.15"/>' + wing +
            '<ellipse cx="32" cy="38" rx="9" ry="10" fill="#3c4452"/>'
            '<path d="M30 46 L24 56 L32 50 L40 56 L34 46 Z" fill="#2e3440"/>'
            '<circle cx="40" cy="28" r="6" fill="#444c5a"/><path d="M45 27 L54 29 L45 31 Z" fill="#e8d070"/>'
            '<circle cx="42" cy="27" r="1.4" fill="#fff"/></svg>\n')


def serpent(jaw_open):
    """The taniwha of the tide: a long finned water creature with a crest."""
    jaw = ('<path d="M70 40 L98 32 L94 46 Z" fill="#b02a2a"/><path d="M74 36 L92 34 M76 44 L90 42" stroke="#fff" stroke-width="1.5"/>'
           if jaw_open else '<path d="M70 40 L96 38 L70 46 Z" fill="#1e4a52"/>')
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="100" height="72" viewBox="0 0 100 72">'
            '<ellipse cx="50" cy="68" rx="40" ry="3.5" fill="#000" fill-opacity="0.25"/>'
            '<path d="M4 54 Q20 36 44 44 Q60 30 74 34 L88 40 Q86 54 68 56 Q46 66 24 62 Q10 62 4 54 Z" fill="#2a6a74"/>'
            '<path d="M18 46 L24 34 L30 44 L38 30 L44 42 L52 28 L58 38 L64 26 L68 34" stroke="#8ad0c8" stroke-width="3" fill="none"/>'
            '<path d="M30 60 L26 68 M48 62 L48 69 M62 58 L66 67" stroke="#1e4a52" stroke-width="4"/>'
            '<path d="M20 56 Q40 60 66 52" stroke="#c8e8d8" stroke-width="2" fill="none"/>'
            '<circle cx="80" cy="36" r="2.6" fill="#ffe060"/>' + jaw + '</svg>\n')


GLOW_SVG = ('<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">'
            '<circle cx="24" cy="24" r="20" fill="#8ff0b0" fill-opacity="0.35"/>'
            '<path d="M24 12 L24 36 M12 24 L36 24" stroke="#e8fff0" stroke-width="5" stroke-linecap="round"/></svg>\n')
SWEEP_SVG = ('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32" viewBox="0 0 64 32">'
             '<path d="M4 28 Q32 -8 60 28" stroke="#f4e9c8" stroke-width="4" fill="none" stroke-opacity="0.8"/></svg>\n')
MIST_SVG = ('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="40" viewBox="0 0 64 40">'
            '<ellipse cx="32" cy="26" rx="28" ry="10" fill="#c8d8e0" fill-opacity="0.5"/>'
            '<ellipse cx="22" cy="18" rx="14" ry="8" fill="#e0ecf0" fill-opacity="0.5"/></svg>\n')

SOUNDS = {
    "wings": {"duration": 0.45, "volume": 0.6, "envelope": {"attack": 0.05, "decay": 0.2, "sustain": 0.4, "release": 0.15},
              "layers": [{"wave": "noise", "volume": 0.7}, {"wave": "sine", "frequency": 90, "frequencyEnd": 140,
                                                              "volume": 0.3}]},
    "thud": {"duration": 0.25, "volume": 0.8, "envelope": {"attack": 0.002, "decay": 0.12, "sustain": 0.2, "release": 0.1},
             "layers": [{"wave": "sine", "frequency": 110, "frequencyEnd": 45, "volume": 0.9},
                        {"wave": "noise", "volume": 0.3, "end": 0.04}]},
    "taiaha": {"duration": 0.22, "volume": 0.7, "envelope": {"attack": 0.01, "decay": 0.1, "sustain": 0.3, "release": 0.08},
               "layers": [{"wave": "noise", "volume": 0.6}, {"wave": "triangle", "frequency": 400, "frequencyEnd": 150,
                                                               "volume": 0.4}]},
    "heal": {"duration": 0.6, "volume": 0.5, "envelope": {"attack": 0.05, "decay": 0.2, "sustain": 0.5, "release": 0.3},
             "layers": [{"wave": "sine", "frequency": 660, "frequencyEnd": 990, "volume": 0.6},
                        {"wave": "sine", "frequency": 880, "volume": 0.3}]},
    "splash": {"duration": 0.35, "volume": 0.6, "envelope": {"attack": 0.005, "decay": 0.15, "sustain": 0.3, "release": 0.15},
               "layers": [{"wave": "noise", "volume": 0.8}, {"wave": "sine", "frequency": 300, "frequencyEnd": 120,
                                                              "volume": 0.3}]},
    "growl": {"duration": 0.5, "volume": 0.7, "envelope": {"attack": 0.03, "decay": 0.2, "sustain": 0.5, "release": 0.2},
              "layers": [{"wave": "square", "frequency": 70, "frequencyEnd": 55, "volume": 0.5},
                         {"wave": "noise", "volume": 0.3}]},
    "screech": {"duration": 0.3, "volume": 0.45, "envelope": {"attack": 0.01, "decay": 0.1, "sustain": 0.4, "release": 0.1},
                "layers": [{"wave": "triangle", "frequency": 1400, "frequencyEnd": 900, "volume": 0.7}]},
    "rumble": {"duration": 0.9, "volume": 0.8, "envelope": {"attack": 0.05, "decay": 0.3, "sustain": 0.6, "release": 0.3},
               "layers": [{"wave": "sine", "frequency": 55, "frequencyEnd": 35, "volume": 0.8},
                          {"wave": "noise", "volume": 0.4}]},
    "karanga": {"duration": 0.8, "volume": 0.5, "envelope": {"attack": 0.1, "decay": 0.2, "sustain": 0.6, "release": 0.3},
                "layers": [{"wave": "triangle", "frequency": 520, "frequencyEnd": 440, "volume": 0.7}]},
}


def main():
    for name, desc in SOUNDS.items():
        write(f"data/sounds/{name}.json", desc)

    art = {
        "units/warrior.svg": figure("#8a3b2a", "#b07a52", "#f4e9c8", TAIAHA_UP),
        "units/warrior_swing.svg": figure("#8a3b2a", "#b07a52", "#f4e9c8", TAIAHA_SWING),
        "units/archer.svg": figure("#3f6d3a", "#b07a52", "#e0d0a0", BOW),
        "units/archer_draw.svg": figure("#3f6d3a", "#b07a52", "#e0d0a0", BOW_DRAWN),
        "creeps/tohunga.svg": figure("#e8e0d0", "#d9d2c0", "#7a3f8f", STAFF),
        "creeps/tohunga_cast.svg": figure("#e8e0d0", "#d9d2c0", "#7a3f8f", STAFF_GLOW),
        "creeps/caller.svg": figure("#5a6a8a", "#ebe5d6", "#c8d8e0", HORN),
        "creeps/caller_call.svg": figure("#5a6a8a", "#ebe5d6", "#c8d8e0", HORN_CALL),
        "creeps/ngarara.svg": lizard(False),
        "creeps/ngarara_feed.svg": lizard(True),
        "creeps/pouakai.svg": bird(False, True),
        "creeps/pouakai_fly.svg": bird(True, False),
        "creeps/pouakai_flap.svg": bird(False, False),
        "creeps/ponaturi.svg": figure("#3f5f5c", "#9cbcb2", "#d8eee6", BARB, WEED),
        "creeps/ponaturi_thrust.svg": figure("#3f5f5c", "#9cbcb2", "#d8eee6", BARB_THRUST, WEED),
        "creeps/ponaturi_young.svg": figure("#557a72", "#b4d4ca", "#e8f4ee", "", WEED),
        "creeps/maero.svg": figure("#5a4030", "#8a6a50", "#c0a080", CLUB, HAIR),
        "creeps/maero_swing.svg": figure("#5a4030", "#8a6a50", "#c0a080", CLUB_SWING, HAIR),
        "creeps/hakawai.svg": swift(False),
        "creeps/hakawai_flap.svg": swift(True),
        "creeps/taniwha.svg": serpent(False),
        "creeps/taniwha_bite.svg": serpent(True),
        "creeps/kopuwai.svg": figure("#6a6a72", "#9a9aa2", "#d0d0d8", CLUB, STONE),
        "creeps/kopuwai_swing.svg": figure("#6a6a72", "#9a9aa2", "#d0d0d8", CLUB_SWING, STONE),
        "effects/heal_glow.svg": GLOW_SVG,
        "effects/taiaha_sweep.svg": SWEEP_SVG,
        "effects/summon_mist.svg": MIST_SVG,
    }
    for path, text in art.items():
        write_text("data/art/" + path, text)

    # Effects shown by abilities.
    write("data/DB_Vantor/Effects/HealGlow.json", effect("HealGlow", "art/effects/heal_glow.svg", [
        state("Idle", 0.8, True, [tween("scale", [0.8, 0.8, 1, 0], [1.1, 1.1, 1, 0])])]))
    write("data/DB_Vantor/Effects/SummonMist.json", effect("SummonMist", "art/effects/summon_mist.svg", [
        state("Idle", 1.5, True, [tween("color", [1, 1, 1, 0.9], [1, 1, 1, 0.3])])]))
    write("data/DB_Vantor/Effects/TaiahaSweep.json", effect("TaiahaSweep", "art/effects/taiaha_sweep.svg", [
        state("Idle", 0.3, tweens=[tween("color", [1, 1, 1, 1], [1, 1, 1, 0])])]))

    # Abilities.
    stun = {"stunLength": 1.0, "reducedHealth": -6}
    write("data/DB_Vantor/UnitAbilities/TaiahaSweep.json", ability("TaiahaSweep", {
        "EffectTiming": "AttackReplacement", "EffectTargetType": "Attacker", "EffectCoolDown": 4,
        "AttackAnimName": "Sweep", "AttackAnimLength": 0.6, "AttackAnimHitTime": 0.3,
        "EffectAudio": "sounds/taiaha.json", "AbilityBuff": stun}))
    write("data/DB_Vantor/UnitAbilities/TohungaHeal.json", ability("TohungaHeal", {
        "EffectTiming": "PeriodicAOE", "EffectTargetType": "Attacker", "IncludeFlyingUnits": True,
        "EffectSizeAsRadius": [3, 0, 0], "TargetRange": 3, "TargetRequired": True, "MinimumHealthLost": 5,
        "EffectCoolDown": 5, "EffectAreaDuration": 1, "EffectUnitDuration": 0.8,
        "AttackAnimName": "Cast", "AttackAnimLength": 0.8, "AttackAnimHitTime": 0.4,
        "EffectUnitTemplate": {"template": "DB_Vantor/Effects/HealGlow"}, "EffectAudio": "sounds/heal.json",
        "AbilityBuff": {"bonusHealth": 12}}))
    write("data/DB_Vantor/UnitAbilities/CallRunners.json", ability("CallRunners", {
        "EffectTiming": "PeriodicAOE", "EffectTargetType": "Attacker", "EffectSizeAsRadius": [1, 0, 0],
        "EffectCoolDown": 9, "EffectAreaDuration": 2, "UnitTemplate": {"template": "DB_Vantor/Creeps/Runner"},
        "UnitCount": 3, "SpawnDuration": 1.5, "AttackAnimName": "Cast", "AttackAnimLength": 1.0,
        "AttackAnimHitTime": 0.5, "EffectAreaTemplate": {"template": "DB_Vantor/Effects/SummonMist"},
        "EffectUnitDuration": 0.5, "EffectAudio": "sounds/karanga.json"}))

    # Defenders.
    defender_fields = {"creepType": "Defense", "stopToAttack": True, "lifeCost": 0, "pounamuRewardChance": 0}
    write("data/DB_Vantor/Defenders/Warrior.json", creep("Warrior", {
        **defender_fields, "unitName": "Toa with Taiaha", "nameMaori": "Toa Taiaha",
        "desp": "A warrior who holds the path with his taiaha and sweeps attackers off their feet.",
        "despMaori": "He toa e pupuri ana i te ara ki tana taiaha, ka hiki i te hoariri i ōna waewae.",
        "templateID": 100, "defaultHP": 60, "HP": 60, "moveSpeed": 2.6, "armorType": 1, "HPRegenRate": 1},
        {"meleeDamageMin": 4, "meleeDamageMax": 6, "meleeCoolDown": 1.0, "projectileRange": 0,
         "meleeTargetingRange": 2.5, "meleeCombatRange": 0.6,
         "unitAbilities": [{"template": "DB_Vantor/UnitAbilities/TaiahaSweep"}]},
        "art/units/warrior.svg",
        base_states("art/units/warrior.svg", "art/units/warrior_swing.svg") + [
            state("Sweep", 0.6, tweens=LUNGE, frames=["art/units/warrior_swing.svg", "art/units/warrior.svg"])],
        {"attackMeleeDelay": 0.2}, {"_clipsMeleeLaunch": ["sounds/taiaha.json"]}))
    write("data/DB_Vantor/Defenders/Archer.json", creep("Archer", {
        **defender_fields, "unitName": "Kaikōpere Archer", "nameMaori": "Kaikōpere",
        "desp": "An archer who stands behind the warriors and shoots at attackers, even those on the wing.",
        "despMaori": "He kaikōpere e tū ana i muri i ngā toa, ka pere i te hoariri, tae noa ki ngā mea rere.",
        "templateID": 101, "defaultHP": 35, "HP": 35, "moveSpeed": 2.6, "armorType": 0},
        {"meleeDamageMin": 2, "meleeDamageMax": 3, "meleeCoolDown": 1.2, "projectileRange": 3.5,
         "projectileDamageMin": 3, "projectileDamageMax": 5, "meleeTargetingRange": 1.5, "meleeCombatRange": 0.6,
         "shootObjectRanged": {"template": "DB_Vantor/ShootObjects/Arrow"}},
        "art/units/archer.svg",
        base_states("art/units/archer.svg") + [
            state("AttackRanged", 0.4, frames=["art/units/archer_draw.svg", "art/units/archer.svg"])],
        {"attackMeleeDelay": 0.2, "attackRangedDelay": 0.2}, {"_clipsRangedLaunch": ["sounds/arrow.json"]}))

    # Attackers.
    attacker = {"creepType": "Offense", "stopToAttack": True, "lifeCost": 1}
    write("data/DB_Vantor/Creeps/Tohunga.json", creep("Tohunga", {
        **attacker, "unitName": "Tohunga Healer", "nameMaori": "Tohunga Whakaora",
        "desp": "A priest who walks among the attackers and heals their wounds with karakia.",
        "despMaori": "He tohunga e hīkoi ana i waenga i te hoariri, ka whakaora i ō rātou taotū ki te karakia.",
        "templateID": 5, "defaultHP": 40, "HP": 40, "moveSpeed": 1.8, "valueRscMin": [10], "valueRscMax": [14],
        "experienceReward": 4, "pounamuReward": 1, "pounamuRewardChance": 0.1},
        {"meleeDamageMin": 2, "meleeDamageMax": 3, "projectileRange": 0,
         "unitAbilities": [{"template": "DB_Vantor/UnitAbilities/TohungaHeal"}]},
        "art/creeps/tohunga.svg",
        base_states("art/creeps/tohunga.svg") + [
            state("Cast", 0.8, frames=["art/creeps/tohunga_cast.svg", "art/creeps/tohunga.svg"])]))
    write("data/DB_Vantor/Creeps/Caller.json", creep("Caller", {
        **attacker, "unitName": "Patupaiarehe Caller", "nameMaori": "Kaikaranga Patupaiarehe",
        "desp": "Her call brings runners out of the mist to join the attack. Born of the mist, she shrugs off poison.",
        "despMaori": "Mā tana karanga ka puta mai he kaioma i te kohu ki te whakaeke. He uri nō te kohu, kāore te "
                     "paihana e mau ki a ia.",
        "templateID": 6, "defaultHP": 45, "HP": 45, "moveSpeed": 1.6, "armorType": 4, "immuneToDot": True, "valueRscMin": [12], "valueRscMax": [16],
        "experienceReward": 5, "pounamuReward": 1, "pounamuRewardChance": 0.1},
        {"meleeDamageMin": 2, "meleeDamageMax": 4, "projectileRange": 0,
         "unitAbilities": [{"template": "DB_Vantor/UnitAbilities/CallRunners"}]},
        "art/creeps/caller.svg",
        base_states("art/creeps/caller.svg") + [
            state("Cast", 1.0, frames=["art/creeps/caller_call.svg", "art/creeps/caller.svg"])]))
    write("data/DB_Vantor/Creeps/Ngarara.json", creep("Ngarara", {
        **attacker, "unitName": "Ngārara Devourer", "nameMaori": "Ngārara Kai Tūpāpaku",
        "desp": "A great lizard that feeds on the fallen to heal itself. Its scales turn arrows.",
        "despMaori": "He ngārara nui e kai ana i te hunga kua hinga hei whakaora i a ia anō. Ka karo ōna unahi i ngā "
                     "pere.",
        "templateID": 7, "defaultHP": 70, "HP": 70, "moveSpeed": 1.7, "armorType": 2,
        "CannibalLifeDrain": 6, "CannibalismEffectDuration": 0.6,
        "CannibalismEffect": {"template": "DB_Vantor/Effects/HealGlow"},
        "valueRscMin": [14], "valueRscMax": [18], "experienceReward": 6, "pounamuReward": 1,
        "pounamuRewardChance": 0.12},
        {"meleeDamageMin": 5, "meleeDamageMax": 7, "meleeCoolDown": 1.2, "projectileRange": 0,
         "meleeTargetingRange": 2, "meleeCombatRange": 0.7},
        "art/creeps/ngarara.svg",
        base_states("art/creeps/ngarara.svg", "art/creeps/ngarara_feed.svg") + [
            state("Feed", 0.6, frames=["art/creeps/ngarara_feed.svg", "art/creeps/ngarara.svg"])],
        {"clipAttackCannibalism": "Feed", "attackMeleeDelay": 0.2, "attackCannibalismDelay": 0.3}))
    write("data/DB_Vantor/Creeps/Pouakai.json", creep("Pouakai", {
        **attacker, "unitName": "Pouākai Stalker", "nameMaori": "Pouākai Kaiwhaiwhai",
        "desp": "A giant eagle that flies over the defenders, then lands to walk and fight.",
        "despMaori": "He ekara nui e rere ana ki runga i ngā kaitiaki, kātahi ka tau ki te hīkoi, ki te whawhai.",
        "templateID": 8, "defaultHP": 38, "HP": 38, "moveSpeed": 2.4, "armorType": 3,
        "valueRscMin": [11], "valueRscMax": [15], "experienceReward": 5, "pounamuReward": 1,
        "pounamuRewardChance": 0.1},
        {"meleeDamageMin": 3, "meleeDamageMax": 5, "projectileRange": 0},
        "art/creeps/pouakai.svg",
        base_states("art/creeps/pouakai.svg") + [
            state("Fly", 0.4, True, GLIDE, ["art/creeps/pouakai_fly.svg", "art/creeps/pouakai_flap.svg"]),
            state("FlyDie", 1.0, tweens=DROP, frames=["art/creeps/pouakai_flap.svg"]),
            state("TakeOff", 1.0, tweens=RISE, frames=["art/creeps/pouakai_fly.svg", "art/creeps/pouakai_flap.svg"]),
            state("Land", 1.0, tweens=SINK, frames=["art/creeps/pouakai_flap.svg", "art/creeps/pouakai.svg"])],
        extra=[{"type": "Unit_FlyingTransition", "flightTime": 8, "walkTime": 6,
                "flyingAnimationName": "Fly", "flyingDeathAnimationName": "FlyDie",
                "walkingAnimationName": "Move", "walkingDeathAnimationName": "Die",
                "takeOffTransitionAnimationName": "TakeOff", "takeOffTransitionTime": 1.0,
                "takeOffTransitionAudio": "sounds/wings.json",
                "landingTransitionAnimationName": "Land", "landingTransitionTime": 1.0,
                "landingTransitionAudio": "sounds/thud.json"}]))

    write("data/DB_Vantor/UnitAbilities/CallMaero.json", ability("CallMaero", {
        "EffectTiming": "PeriodicAOE", "EffectTargetType": "Attacker", "EffectSizeAsRadius": [1.5, 0, 0],
        "EffectCoolDown": 12, "EffectAreaDuration": 2, "UnitTemplate": {"template": "DB_Vantor/Creeps/Maero"},
        "UnitCount": 2, "SpawnDuration": 2, "AttackAnimName": "Cast", "AttackAnimLength": 1.2,
        "AttackAnimHitTime": 0.6, "EffectAreaTemplate": {"template": "DB_Vantor/Effects/SummonMist"},
        "EffectUnitDuration": 0.5, "EffectAudio": "sounds/rumble.json"}))
    for name, desc in ROSTER.items():
        write(f"data/DB_Vantor/Creeps/{name}.json", desc())
    write_attacker_table()


def ponaturi_young():
    return creep("PonaturiYoung", {
        **ATTACKER, "unitName": "Ponaturi Spawn", "nameMaori": "Kāhui Ponaturi",
        "desp": "Small sea goblins that spill out of a fallen elder and scurry on. Stones fly wide of them.",
        "despMaori": "He ponaturi iti e maringi mai ana i te kaumātua kua hinga, ka oma tonu. Ka hapa ngā kōhatu i a "
                     "rātou.",
        "templateID": 10, "defaultHP": 10, "HP": 10, "moveSpeed": 1.1, "armorType": 1,
        "valueRscMin": [2], "valueRscMax": [4], "experienceReward": 1, "pounamuReward": 1,
        "pounamuRewardChance": 0.03},
        {"meleeDamageMin": 1, "meleeDamageMax": 2, "projectileRange": 0},
        "art/creeps/ponaturi_young.svg", base_states("art/creeps/ponaturi_young.svg"),
        audio={"_clipsDeath": ["sounds/splash.json"]}, scale=0.7)


def ponaturi():
    return creep("Ponaturi", {
        **ATTACKER, "unitName": "Ponaturi Elder", "nameMaori": "Kaumātua Ponaturi",
        "desp": "A sea goblin of the mudflats. Strike it down and its brood spills out and runs on. Salt water "
                "washes poison from its skin.",
        "despMaori": "He ponaturi o te tahuna. Patua ia, ka maringi mai tana kāhui, ka oma tonu. Ka horoia e te wai "
                     "tai te paihana i tōna kiri.",
        "templateID": 9, "defaultHP": 60, "HP": 60, "moveSpeed": 1.7, "armorType": 0, "immuneToDot": True,
        "spawnUponDestroyed": {"template": "DB_Vantor/Creeps/PonaturiYoung"}, "spawnUponDestroyedCount": 2,
        "spawnUnitHPMultiplier": 0.15, "valueRscMin": [8], "valueRscMax": [12], "experienceReward": 4,
        "pounamuReward": 1, "pounamuRewardChance": 0.08},
        {"meleeDamageMin": 3, "meleeDamageMax": 5, "projectileRange": 0},
        "art/creeps/ponaturi.svg", base_states("art/creeps/ponaturi.svg", "art/creeps/ponaturi_thrust.svg"),
        {"attackMeleeDelay": 0.2}, {"_clipsDeath": ["sounds/splash.json"], "_clipsMeleeLaunch": ["sounds/hit.json"]})


def maero():
    return creep("Maero", {
        **ATTACKER, "unitName": "Maero Wild Man", "nameMaori": "Maero",
        "desp": "A hairy wild man of the high ranges with a heavy club and a hide that turns blades. Arrows barely "
                "scratch it.",
        "despMaori": "He tangata mohoao huruhuru o ngā pae maunga, he patu taumaha tōna, he kiri mārō. Kāore ngā pere "
                     "e tino whara i a ia.",
        "templateID": 11, "defaultHP": 120, "HP": 120, "defaultShield": 30, "shield": 30, "moveSpeed": 1.3,
        "armorType": 2, "lifeCost": 2, "valueRscMin": [14], "valueRscMax": [19], "experienceReward": 7,
        "pounamuReward": 2, "pounamuRewardChance": 0.12},
        {"meleeDamageMin": 7, "meleeDamageMax": 10, "meleeCoolDown": 1.5, "projectileRange": 0,
         "meleeTargetingRange": 2, "meleeCombatRange": 0.7},
        "art/creeps/maero.svg", base_states("art/creeps/maero.svg", "art/creeps/maero_swing.svg"),
        {"attackMeleeDelay": 0.3}, {"_clipsDeath": ["sounds/growl.json"], "_clipsMeleeLaunch": ["sounds/thud.json"]},
        scale=1.2)


def hakawai():
    states = base_states("art/creeps/hakawai.svg")
    states[1] = state("Move", 0.3, True, GLIDE, ["art/creeps/hakawai.svg", "art/creeps/hakawai_flap.svg"])
    return creep("Hakawai", {
        **ATTACKER, "unitName": "Hakawai Night Bird", "nameMaori": "Hakawai",
        "desp": "A swift bird of the mountain night, heard before it is seen. It flies fast and low over everything: "
                "stones and warriors cannot reach it, and the wind does not slow it.",
        "despMaori": "He manu tere o te pō maunga, ka rangona i mua i te kitenga. He tere tana rere ki runga i ngā mea "
                     "katoa: kāore e tae ngā kōhatu me ngā toa ki a ia, ā, kāore te hau e whakapōturi i a ia.",
        "templateID": 12, "defaultHP": 22, "HP": 22, "moveSpeed": 3.4, "armorType": 3, "flying": True,
        "immuneToSlow": True,
        "valueRscMin": [6], "valueRscMax": [9], "experienceReward": 3, "pounamuReward": 1,
        "pounamuRewardChance": 0.06},
        {}, "art/creeps/hakawai.svg", states,
        audio={"_clipsDeath": ["sounds/screech.json"], "_clipToPlayOnSpawn": "sounds/screech.json"}, sprite_y=1.2)


def taniwha():
    states = base_states("art/creeps/taniwha.svg", "art/creeps/taniwha_bite.svg") + [
        state("Feed", 0.6, frames=["art/creeps/taniwha_bite.svg", "art/creeps/taniwha.svg"])]
    return creep("Taniwha", {
        **ATTACKER, "unitName": "Taniwha of the Tide", "nameMaori": "Taniwha o te Tai",
        "desp": "The guardian of the estuary rises with the tide and feeds on the fallen. Slay it and the mudflats are free.",
        "despMaori": "Ka ara ake te kaitiaki o te wahapū i te tai, ka kai i te hunga kua hinga. Patua, ā, ka wātea te tahuna.",
        "templateID": 13, "defaultHP": 1400, "HP": 1400, "defaultShield": 120, "shield": 120, "moveSpeed": 0.9,
        "armorType": 2, "lifeCost": 10, "_isBoss": True, "CannibalLifeDrain": 40,
        "CannibalismEffectDuration": 0.6, "CannibalismEffect": {"template": "DB_Vantor/Effects/HealGlow"},
        "valueRscMin": [90], "valueRscMax": [121], "experienceReward": 60, "pounamuReward": 15,
        "pounamuRewardChance": 1.0},
        {"meleeDamageMin": 12, "meleeDamageMax": 18, "meleeCoolDown": 1.4, "projectileRange": 0,
         "meleeTargetingRange": 2.5, "meleeCombatRange": 0.9},
        "art/creeps/taniwha.svg", states,
        {"clipAttackCannibalism": "Feed", "attackMeleeDelay": 0.3, "attackCannibalismDelay": 0.3},
        {"_clipsDeath": ["sounds/rumble.json"], "_clipsMeleeLaunch": ["sounds/growl.json"],
         "_clipCannibalism": "sounds/splash.json", "_clipToPlayOnSpawn": "sounds/splash.json"}, scale=1.5)


def kopuwai():
    states = base_states("art/creeps/kopuwai.svg", "art/creeps/kopuwai_swing.svg") + [
        state("Cast", 1.2, tweens=LUNGE, frames=["art/creeps/kopuwai_swing.svg", "art/creeps/kopuwai.svg"])]
    return creep("Kopuwai", {
        **ATTACKER, "unitName": "Kōpūwai, the Stone Giant", "nameMaori": "Kōpūwai",
        "desp": "The giant of the gorges, half stone, who calls the maero down from the peaks. Bring him down to end the war.",
        "despMaori": "Te tupua o ngā kapiti, he kōhatu tētahi wāhanga, e karanga ana i ngā maero mai i ngā tihi. Turakina ia kia mutu te pakanga.",
        "templateID": 14, "defaultHP": 1300, "HP": 1300, "defaultShield": 120, "shield": 120, "moveSpeed": 0.7,
        "armorType": 2, "lifeCost": 12, "_isBoss": True, "valueRscMin": [150], "valueRscMax": [201],
        "experienceReward": 100, "pounamuReward": 25, "pounamuRewardChance": 1.0},
        {"meleeDamageMin": 18, "meleeDamageMax": 26, "meleeCoolDown": 1.6, "projectileRange": 0,
         "meleeTargetingRange": 2.5, "meleeCombatRange": 1.0,
         "unitAbilities": [{"template": "DB_Vantor/UnitAbilities/CallMaero"}]},
        "art/creeps/kopuwai.svg", states, {"attackMeleeDelay": 0.35},
        {"_clipsDeath": ["sounds/rumble.json"], "_clipsMeleeLaunch": ["sounds/thud.json"],
         "_clipToPlayOnSpawn": "sounds/rumble.json"}, scale=1.9)


ATTACKER = {"creepType": "Offense", "stopToAttack": True, "lifeCost": 1}
# Attackers of the later lands, by template name.
ROSTER = {"PonaturiYoung": ponaturi_young, "Ponaturi": ponaturi, "Maero": maero, "Hakawai": hakawai,
          "Taniwha": taniwha, "Kopuwai": kopuwai}
# The "Attackers" info table in the order the lands introduce them.
TABLE_ORDER = ["Walker", "Runner", "Armoured", "Flyer", "Boss", "Tohunga", "Caller", "Ngarara", "Pouakai",
               "Ponaturi", "PonaturiYoung", "Taniwha", "Maero", "Hakawai", "Kopuwai"]


def write_attacker_table():
    """Keeps the entries already in the table as they are (their texts were worded for it) and adds every
    attacker it lacks from the attacker's own template."""
    path = "data/Info/Attackers.json"
    with open(path) as f:
        doc = json.load(f)
    table = doc["components"][0]
    lists = ["EnglishNames", "EnglishDescriptions", "MaoriNames", "MaoriDescriptions", "ImagesAssociated"]
    have = {key: [table[name][i] for name in lists] for i, key in enumerate(table["Keys"])}
    for key in TABLE_ORDER:
        if key in have:
            continue
        with open(f"data/DB_Vantor/Creeps/{key}.json") as f:
            unit = json.load(f)
        fields = unit["components"][0]
        sprite_art = unit["children"][0]["components"][0]["sprite"]
        have[key] = [fields["unitName"], fields["desp"], fields["nameMaori"], fields["despMaori"], sprite_art]
    table["Keys"] = TABLE_ORDER
    for i, name in enumerate(lists):
        table[name] = [have[key][i] for key in TABLE_ORDER]
    with open(path, "w") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
