#!/usr/bin/env python3
"""Writes the menu scenes (title, level-select map, between levels) and the game-over return panel.

The menus are laid out here in one place, on the 1280 x 720 reference screen, so that their many similar buttons
stay alike; run it again after a change (scripts/make_menu_scenes.py [DATA_DIR]) and check the result with
`vantor texts check` and `vantor validate`.
"""
import json
import os
import sys

DATA = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
INK = "#f4ecd8"
PANEL = "#1d3a40f0"
BUTTON = "#2f6f5eff"
ACCENT = "#c8552fff"
CLICK = "sounds/click.json"

HERO_IDS = ["Tane", "Mahuika", "Tawhirimatea", "Hine", "Whiro", "Ruaumoko"]
ITEM_IDS = ["Life", "Coin", "Wahine", "Assassin", "Tehokioi", "Giant"]
# Where the fifteen levels sit on the map picture (reference units from the centre).
SPOTS = [(-470, -230), (-360, -130), (-250, -210), (-130, -120), (-20, -190), (100, -110), (220, -170), (330, -80),
         (420, 10), (300, 80), (170, 40), (40, 110), (-90, 60), (-220, 120), (-350, 60)]


def rect(size, pos=(0, 0), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "sizeDelta": list(size),
            "pivot": list(pivot)}, [pos[0], pos[1], 0]


def obj(name, size, pos=(0, 0), components=(), children=(), anchor=(0.5, 0.5), active=True, pivot=(0.5, 0.5)):
    r, p = rect(size, pos, anchor, pivot)
    o = {"name": name, "position": p, "components": [r] + list(components)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def stretch(name, components=(), children=(), active=True):
    o = {"name": name, "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                       "sizeDelta": [0, 0]}] + list(components)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def text(english, maori, size=24, align="MiddleCenter", bold=False, color=INK):
    comps = [{"type": "Text", "text": english, "fontSize": size, "alignment": align, "bold": bold, "color": color,
              "minFontSize": 16}]
    if maori is not None:
        comps.append({"type": "MultiLanguageText", "_englishText": english, "_maoriText": maori})
    return comps


def label(name, english, maori, size, pos=(0, 0), box=(300, 40), **kw):
    return obj(name, box, pos, text(english, maori, size, **kw))


def image(name, size, pos=(0, 0), sprite="", color="#ffffffff", active=True, **kw):
    comp = {"type": "Image", "color": color}
    if sprite:
        comp["sprite"] = sprite
        comp["preserveAspect"] = True
    return obj(name, size, pos, [comp], active=active, **kw)


def button(name, english, maori, actions, size=(200, 56), pos=(0, 0), color=BUTTON, font=24, anchor=(0.5, 0.5)):
    clicks = [{"action": "PlaySFXOnButton.PlaySFX"}] + [
        {"action": a[0], "argument": a[1]} if len(a) > 1 else {"action": a[0]} for a in actions]
    return obj(name, size, pos, [{"type": "Image", "color": color}, {"type": "Button", "onClick": clicks}],
               [obj("Label", (size[0] - 12, size[1] - 8), (0, 0), text(english, maori, font))], anchor=anchor)


def icon_button(name, sprite, actions, size=(96, 96), pos=(0, 0), children=()):
    clicks = [{"action": "PlaySFXOnButton.PlaySFX"}] + [
        {"action": a[0], "argument": a[1]} if len(a) > 1 else {"action": a[0]} for a in actions]
    return obj(name, size, pos, [{"type": "Image", "sprite": sprite, "preserveAspect": True},
                                 {"type": "Button", "onClick": clicks}], children)


def cover(canvas):
    """The closing cover: above the screen until "Anim_Loading_Close" slides it down over everything."""
    off = [0, 760, 0, 0]
    return obj("Cover", (1400, 800), (0, 760), [
        {"type": "Image", "color": "#10202aff"},
        {"type": "Animator", "defaultState": "Open", "states": [
            {"name": "Open", "length": 0.01, "tweens": [{"property": "position", "from": off, "to": off}]},
            {"name": "Anim_Loading_Close", "length": 0.45,
             "tweens": [{"property": "position", "from": off, "to": [0, 0, 0, 0], "ease": "smooth"}]}]}],
        [label("Loading", "Kia tatari…", "Taihoa…", 32, (0, 0), (400, 60))])


def canvas(components, children, order=0):
    return {"name": "Canvas", "components": [
        {"type": "Canvas", "sortingOrder": order},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
         "screenMatchMode": "MatchWidthOrHeight", "matchWidthOrHeight": 0.5},
        {"type": "PlaySFXOnButton", "_clipToPlay": CLICK}] + components, "children": children}


def services():
    return {"name": "MenuServices", "dontDestroyOnLoad": True,
            "components": [{"type": "Languages"}, {"type": "LevelLoader"}, {"type": "GameOverReturn"}]}


def music(area):
    return {"name": "Music", "components": [{"type": "PlayMusicOnAwake", "MusicArea": area, "TrackNumber": 0}]}


def toggle(name, english, maori, action, pos, cross=False):
    box_children = [image("Checkmark", (28, 28), (0, 0), color="#f2c744ff")]
    children = [obj("Box", (40, 40), (-150, 0), [{"type": "Image", "color": BUTTON}], box_children),
                obj("Label", (280, 44), (30, 0), text(english, maori, 22, "MiddleLeft"))]
    if cross:
        children.append(obj("Cross", (40, 40), (-150, 0), text("✕", None, 30, color="#e05a4a")))
    return obj(name, (360, 48), pos, [{"type": "Toggle", "isOn": True,
                                       "graphic": {"ref": f"Canvas/Options/{name}/Box/Checkmark"},
                                       "onValueChanged": [{"action": action}]}], children)


def options_panel(active):
    return obj("Options", (520, 380), (0, 0), [{"type": "Image", "color": PANEL}, {
        "type": "VolumeToggle", "UI_SFX": {"ref": "Canvas/Options/SFX"}, "UI_Music": {"ref": "Canvas/Options/Music"},
        "UI_Cross": {"ref": "Canvas/Options/SFX/Cross"}}], [
        label("Heading", "Options", "Kōwhiringa", 30, (0, 150), (440, 48), bold=True),
        toggle("SFX", "Sound effects", "Ngā oro", "VolumeToggle.ToggleSFX", (0, 80), cross=True),
        toggle("Music", "Mute the music", "Whakangū te waiata", "VolumeToggle.ToggleMusic", (0, 20)),
        button("English", "English", "Ingarihi", [("ChangeLanguage.SetLanguage", "English")], (200, 56), (-110, -60)),
        button("Maori", "Māori", "Māori", [("ChangeLanguage.SetLanguage", "Maori")], (200, 56), (110, -60)),
        button("Close", "Close", "Kōpani", [("MenuPanels.Hide", "Options")], (200, 56), (0, -140)),
    ], active=active)


def write(path, content):
    full = os.path.join(DATA, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(content, f, ensure_ascii=False, indent=1)
        f.write("\n")


def title_scene():
    children = [
        image("Background", (1280, 720), sprite="art/menu/map.svg", color="#8a9aa0ff"),
        label("Title", "Vantor", "Vantor", 96, (0, 190), (800, 130), bold=True),
        label("Subtitle", "Defend the land of the ancestors", "Tiakina te whenua o ngā tūpuna", 30, (0, 100),
              (900, 50)),
        button("Play", "Play", "Tākaro", [("LoadScene.LoadLevel", "Screen_LevelSelect")], (280, 72), (0, -20),
               ACCENT, 34),
        button("English", "English", "Ingarihi", [("ChangeLanguage.SetLanguage", "English")], (200, 56), (-110, -130)),
        button("Maori", "Māori", "Māori", [("ChangeLanguage.SetLanguage", "Maori")], (200, 56), (110, -130)),
        button("OptionsButton", "Options", "Kōwhiringa", [("MenuPanels.Toggle", "Options")], (200, 56), (0, -210)),
        options_panel(False),
        cover("Canvas"),
    ]
    comps = [{"type": "ChangeLanguage"}, {"type": "MenuPanels", "exclusive": ["Options"]},
             {"type": "LoadScene", "AnimatorControl": {"ref": "Canvas/Cover"}}]
    setup = {"name": "NewGameSetup", "components": [{"type": "NewGameSetup", "_startingPounamu": 350,
                                                     "_backpackLife": 1, "_backpackKura": 1}]}
    write("scenes/Screen_Title.json", {"objects": [services(), setup, music("Title"), canvas(comps, children)]})


def between_scene():
    children = [image("Background", (1400, 800), color="#10202aff"),
                label("Loading", "Kia tatari…", "Taihoa…", 32, (0, 0), (400, 60))]
    write("scenes/Screen_BetweenLevels.json", {"objects": [services(), canvas([], children)]})


def info_block(prefix, name_pos, desc_pos, pic_pos, pic_size=(200, 120), desc_box=(420, 120)):
    return [label("Name", "", None, 30, name_pos, (420, 44), bold=True),
            obj("Description", desc_box, desc_pos, text("", None, 20, "UpperLeft")),
            image("Picture", pic_size, pic_pos)]


def details_panel():
    stars = [image(f"Star{i + 1}", (48, 48), (-60 + 60 * i, 0), "art/menu/star.svg") for i in range(3)]
    challenges = [image(f"Challenge{c}", (40, 40), (-30 + 60 * i, 0), "art/menu/challenge.svg")
                  for i, c in enumerate("AB")]
    return obj("Details", (560, 520), (280, 0), [{"type": "Image", "color": PANEL}],
               info_block("Details", (0, 215), (0, -30), (0, 120), (320, 140)) + [
                   obj("Stars", (200, 56), (-120, -125), [], stars),
                   obj("Challenges", (140, 48), (150, -125), [], challenges),
                   button("Start", "Start", "Tīmata", [("UI_LevelDetails.StartLevel",)], (220, 60), (-120, -205),
                          ACCENT, 28),
                   button("Close", "Close", "Kōpani", [("UI_LevelDetails.Close",)], (200, 60), (130, -205)),
               ], active=True)


def heroes_panel():
    portraits = []
    for i, hero in enumerate(HERO_IDS):
        portraits.append(icon_button(hero, f"art/heroes/{hero.lower()}.svg", [("UI_HeroStore.SetDisplay", hero)],
                                     (84, 84), (-235 + 94 * i, -150),
                                     [image("Marker", (92, 10), (0, -50), color="#f2c744ff")]))
        portraits[-1]["components"].append({"type": "UI_HeroSelector", "_heroID": hero,
                                            "_selectedIcon": {"ref": f"Canvas/Heroes/Portraits/{hero}/Marker"}})
    return obj("Heroes", (640, 520), (0, 0), [{"type": "Image", "color": PANEL}],
               info_block("Heroes", (120, 200), (120, 40), (-190, 110), (180, 180), (360, 180)) + [
                   button("Select", "Select", None, [("UI_HeroStore.OnSelectButton",)], (220, 56), (-190, -20),
                          ACCENT),
                   obj("Portraits", (600, 100), (0, 0), [], portraits),
                   button("Close", "Close", "Kōpani", [("MenuPanels.Hide", "Heroes")], (200, 56), (0, -225)),
               ], active=False)


def store_panel():
    items = [icon_button(item, f"art/items/{item.lower()}.svg", [("UI_ItemStore.SetDisplay", item)], (80, 80),
                         (-235 + 94 * i, -130)) for i, item in enumerate(ITEM_IDS)]
    return obj("Store", (640, 520), (0, 0), [{"type": "Image", "color": PANEL}],
               info_block("Store", (120, 200), (120, 60), (-190, 120), (160, 160), (360, 140)) + [
                   image("CostIcon", (40, 40), (-230, -10), "art/menu/pounamu.svg"),
                   label("Cost", "", None, 28, (-150, -10), (110, 44), align="MiddleLeft"),
                   label("Count", "", None, 24, (-20, -10), (110, 44)),
                   button("Buy", "Buy", "Hoko", [("UI_ItemStore.Buy",)], (200, 56), (170, -10), ACCENT),
                   obj("Items", (600, 100), (0, 0), [], items),
                   button("Close", "Close", "Kōpani", [("MenuPanels.Hide", "Store")], (200, 56), (0, -225)),
               ], active=False)


def encyclopedia_panel():
    kinds = [("Attackers", "Attackers", "Ngā Hoariri"), ("Defenders", "Defenders", "Ngā Toa"),
             ("Heroes", "Heroes", "Ngā Atua"), ("Towers", "Towers", "Ngā Pā"), ("Levels", "Levels", "Ngā Taumata"),
             ("Hints", "Hints", "Ngā Tohu"), ("Items", "Items", "Ngā Taonga")]
    tables = {k: json.load(open(os.path.join(DATA, "Info", k + ".json")))["components"][0] for k, _, _ in kinds}
    # Entries that open once a level is done: the lizard chief after the first level, the attackers of the later
    # lands after the level that brings them.
    unlock = {("Attackers", "Boss"): 2, ("Attackers", "Ponaturi"): 6, ("Attackers", "PonaturiYoung"): 6,
              ("Attackers", "Taniwha"): 10, ("Attackers", "Maero"): 11, ("Attackers", "Hakawai"): 12,
              ("Attackers", "Kopuwai"): 15}
    tabs = [button(f"Tab{k}", en, mi, [("MenuPanels.Show", f"Page{k}")], (150, 48), (-480 + 160 * i, 250),
                   font=20) for i, (k, en, mi) in enumerate(kinds)]
    pages = []
    for i, (kind, _, _) in enumerate(kinds):
        table = tables[kind]
        entries = []
        for j, key in enumerate(table["Keys"]):
            # A long table takes two narrower columns so that every entry stays on the page.
            if len(table["Keys"]) > 9:
                size, pos = (236, 48), (-460 + 240 * (j // 9), 170 - 52 * (j % 9))
            else:
                size, pos = (300, 44), (-330, 170 - 52 * j)
            entry = button(key, table["EnglishNames"][j], table["MaoriNames"][j],
                           [("UI_Info_Basic.SetDisplay", key)], size, pos, font=18)
            entry["components"].append({"type": "UI_EncyclopediaEntry",
                                        "_minLevelCompleted": unlock.get((kind, key), 0)})
            entries.append(entry)
        base = f"Canvas/Encyclopedia/Page{kind}"
        page = stretch(f"Page{kind}", [{"type": "UI_Info_Basic", "Selected": kind,
                                        "_name": {"ref": base + "/Name"}, "_description": {"ref": base + "/Description"},
                                        "_image": {"ref": base + "/Picture"}}],
                       [label("Name", "", None, 30, (170, 170), (520, 44), bold=True),
                        obj("Description", (520, 160), (170, -110), text("", None, 22, "UpperLeft")),
                        image("Picture", (240, 180), (170, 50))] + entries, active=(i == 0))
        pages.append(page)
    return obj("Encyclopedia", (1180, 600), (0, -10), [
        {"type": "Image", "color": PANEL},
        {"type": "MenuPanels", "exclusive": [f"Page{k}" for k, _, _ in kinds]}],
        tabs + pages + [button("Close", "Close", "Kōpani", [("MenuPanels.Hide", "Encyclopedia")], (200, 52),
                               (0, -260))], active=False)


def level_select_scene():
    levels = []
    for i, (x, y) in enumerate(SPOTS):
        key = f"Level{i + 1:02d}"
        b = icon_button(key, "art/menu/level_button.svg", [("UI_LevelDetails.SetDisplay", key)], (72, 72), (x, y),
                        [label("Number", str(i + 1), None, 24, (0, -48), (60, 36), bold=True)])
        b["children"][0]["components"][1]["bestFit"] = False  # shrinks with its button while it is revealed
        b["components"].append({"type": "Animator", "defaultState": "Shown", "states": [
            {"name": "Shown", "length": 0.01, "tweens": [{"property": "scale", "from": [1, 1, 1, 0], "to": [1, 1, 1, 0]}]},
            {"name": "Anim_LevelNew", "length": 0.8,
             "tweens": [{"property": "scale", "from": [0, 0, 1, 0], "to": [1, 1, 1, 0], "ease": "smooth"}]}]})
        levels.append(b)
    top = obj("TopBar", (1280, 80), (0, -40), [{"type": "Image", "color": "#10202acc"}], [
        image("HuiaIcon", (44, 44), (-600, 0), "art/menu/star.svg"),
        obj("Huia", (110, 44), (-520, 0), text("0/45", None, 26, "MiddleLeft") + [{"type": "UI_HuiaDisplay"}]),
        image("PounamuIcon", (44, 44), (-430, 0), "art/menu/pounamu.svg"),
        obj("Pounamu", (120, 44), (-345, 0), text("0", None, 26, "MiddleLeft") + [{"type": "UI_PounamuDisplay"}]),
        button("HeroesButton", "Heroes", "Ngā Atua", [("MenuPanels.Toggle", "Heroes")], (170, 56), (-150, 0)),
        obj("HeroIcon", (56, 56), (-30, 0), [{"type": "Image", "preserveAspect": True}, {
            "type": "UI_HeroIcon", "_heroIcons": [f"art/heroes/{h.lower()}.svg" for h in HERO_IDS]}]),
        button("StoreButton", "Store", "Toa", [("MenuPanels.Toggle", "Store")], (150, 56), (90, 0)),
        button("EncyclopediaButton", "Encyclopedia", "Pukapuka", [("MenuPanels.Toggle", "Encyclopedia")], (190, 56),
               (270, 0)),
        button("OptionsButton", "Options", "Kōwhiringa", [("MenuPanels.Toggle", "Options")], (150, 56), (445, 0)),
        button("Language", "Māori", "English", [("ChangeLanguage.ToggleLanguage",)], (120, 56), (590, 0)),
    ], anchor=(0.5, 1))
    children = [image("Map", (1280, 720), sprite="art/menu/map.svg", **{}), top]
    children[0]["children"] = levels
    children += [details_panel(), heroes_panel(), store_panel(), encyclopedia_panel(), options_panel(False),
                 cover("Canvas")]
    c = "Canvas"
    comps = [
        {"type": "ChangeLanguage"},
        {"type": "MenuPanels", "exclusive": ["Heroes", "Store", "Encyclopedia", "Options"]},
        {"type": "LoadScene", "AnimatorControl": {"ref": f"{c}/Cover"}},
        {"type": "DisplayAvailableLevels", "_buttons": [{"ref": f"{c}/Map/Level{i + 1:02d}"} for i in range(15)]},
        {"type": "UI_LevelDetails", "_name": {"ref": f"{c}/Details/Name"},
         "_description": {"ref": f"{c}/Details/Description"}, "_image": {"ref": f"{c}/Details/Picture"},
         "_huiaIcons": [{"ref": f"{c}/Details/Stars/Star{i + 1}"} for i in range(3)],
         "_challengeIcons": [{"ref": f"{c}/Details/Challenges/Challenge{x}"} for x in "AB"],
         "_loadScene": {"ref": c, "component": "LoadScene"}, "_panel": {"ref": f"{c}/Details"}},
        {"type": "UI_HeroStore", "_name": {"ref": f"{c}/Heroes/Name"},
         "_description": {"ref": f"{c}/Heroes/Description"}, "_image": {"ref": f"{c}/Heroes/Picture"},
         "_selectButtonObject": {"ref": f"{c}/Heroes/Select"}, "_selectText": {"ref": f"{c}/Heroes/Select/Label"}},
        {"type": "UI_ItemStore", "_name": {"ref": f"{c}/Store/Name"},
         "_description": {"ref": f"{c}/Store/Description"}, "_image": {"ref": f"{c}/Store/Picture"},
         "_itemCost": {"ref": f"{c}/Store/Cost"}, "_itemCount": {"ref": f"{c}/Store/Count"}},
    ]
    write("scenes/Screen_LevelSelect.json", {"objects": [services(), music("LevelSelect"), canvas(comps, children)]})


def game_over_panel():
    panel = obj("Panel", (560, 300), (0, 0), [{"type": "Image", "color": PANEL}], [
        label("Won", "Victory!", "Kua toa koe!", 44, (0, 80), (480, 70), bold=True),
        label("Lost", "Defeat", "Kua hinga koe", 44, (0, 80), (480, 70), bold=True),
        button("Map", "Map", "Mahere", [("LoadScene.LoadLevel", "Screen_LevelSelect")], (220, 64), (-125, -60),
               BUTTON, 28),
        button("Restart", "Restart", "Tīmata anō", [("LoadScene.RestartLevel",)], (220, 64), (125, -60), ACCENT, 28),
    ])
    root = canvas([{"type": "LoadScene", "AnimatorControl": {"ref": "GameOverReturn/Cover"}}], [panel, cover("")], 50)
    root["name"] = "GameOverReturn"
    root["children"][-1]["children"][0]["components"]  # the cover's label is bilingual already
    write("ui/GameOverReturn.json", root)


title_scene()
between_scene()
level_select_scene()
game_over_panel()
