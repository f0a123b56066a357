#!/usr/bin/env python3
"""Writes the menu scenes (title, level-select map, between levels) and the game-over return panel.

The menus are laid out here in one place, on the 1280 x 720 reference screen, so that their many similar buttons
stay alike; run it again after a change (scripts/make_menu_scenes.py [DATA_DIR]) and check the result with
`vantor texts check` and `vantor validate`.

The canvases scale so that the whole reference screen is always in view (a wider or taller screen shows more of the
backgrounds around it). The smallest screen is a phone held sideways, 844 x 390 pixels: there the 720 units of
height become 390 pixels, so no text is set below MIN_FONT (12 pixels there) and no button is smaller than TARGET
(the 48-unit targets of the level interface, whose 540 units of height fill the same 390 pixels).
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
SEA = "#2b5f7aff"
MIN_FONT = 23
TARGET = 64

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
    size = max(size, MIN_FONT)
    comps = [{"type": "Text", "text": english, "fontSize": size, "alignment": align, "bold": bold, "color": color,
              "minFontSize": MIN_FONT}]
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


def button(name, english, maori, actions, size=(200, TARGET), pos=(0, 0), color=BUTTON, font=26,
           anchor=(0.5, 0.5)):
    clicks = [{"action": "PlaySFXOnButton.PlaySFX"}] + [
        {"action": a[0], "argument": a[1]} if len(a) > 1 else {"action": a[0]} for a in actions]
    size = (max(size[0], TARGET), max(size[1], TARGET))
    return obj(name, size, pos, [{"type": "Image", "color": color},
                                 {"type": "Button", "onClick": clicks, "minimumSize": [TARGET, TARGET]}],
               [obj("Label", (size[0] - 12, size[1] - 8), (0, 0), text(english, maori, font))], anchor=anchor)


def icon_button(name, sprite, actions, size=(96, 96), pos=(0, 0), children=()):
    clicks = [{"action": "PlaySFXOnButton.PlaySFX"}] + [
        {"action": a[0], "argument": a[1]} if len(a) > 1 else {"action": a[0]} for a in actions]
    return obj(name, size, pos, [{"type": "Image", "sprite": sprite, "preserveAspect": True},
                                 {"type": "Button", "onClick": clicks, "minimumSize": [TARGET, TARGET]}], children)


def cover(canvas):
    """The closing cover: above the screen until "Anim_Loading_Close" slides it down over everything."""
    # Big enough to cover the widest and the tallest screen the canvas shows.
    off = [0, 1500, 0, 0]
    return obj("Cover", (2600, 1500), (0, 1500), [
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
         "screenMatchMode": "Expand"},
        {"type": "PlaySFXOnButton", "_clipToPlay": CLICK}] + components, "children": children}


def services():
    return {"name": "MenuServices", "dontDestroyOnLoad": True,
            "components": [{"type": "Languages"}, {"type": "LevelLoader"}, {"type": "GameOverReturn"}]}


def music(area):
    return {"name": "Music", "components": [{"type": "PlayMusicOnAwake", "MusicArea": area, "TrackNumber": 0}]}


def toggle(name, english, maori, action, pos, cross=False):
    box_children = [image("Checkmark", (32, 32), (0, 0), color="#f2c744ff")]
    children = [obj("Box", (48, 48), (-150, 0), [{"type": "Image", "color": BUTTON}], box_children),
                obj("Label", (290, 56), (35, 0), text(english, maori, 24, "MiddleLeft"))]
    if cross:
        children.append(obj("Cross", (48, 48), (-150, 0), text("✕", None, 32, color="#e05a4a")))
    return obj(name, (380, TARGET), pos, [{"type": "Toggle", "isOn": True,
                                       "graphic": {"ref": f"Canvas/Options/{name}/Box/Checkmark"},
                                       "onValueChanged": [{"action": action}]}], children)


def options_panel(active):
    return obj("Options", (560, 440), (0, -40), [{"type": "Image", "color": PANEL}, {
        "type": "VolumeToggle", "UI_SFX": {"ref": "Canvas/Options/SFX"}, "UI_Music": {"ref": "Canvas/Options/Music"},
        "UI_Cross": {"ref": "Canvas/Options/SFX/Cross"}}], [
        label("Heading", "Options", "Kōwhiringa", 30, (0, 175), (440, 48), bold=True),
        toggle("SFX", "Sound effects", "Ngā oro", "VolumeToggle.ToggleSFX", (0, 100), cross=True),
        toggle("Music", "Mute the music", "Whakangū te waiata", "VolumeToggle.ToggleMusic", (0, 25)),
        button("English", "English", "Ingarihi", [("ChangeLanguage.SetLanguage", "English")], pos=(-110, -65)),
        button("Maori", "Māori", "Māori", [("ChangeLanguage.SetLanguage", "Maori")], pos=(110, -65)),
        button("Close", "Close", "Kōpani", [("MenuPanels.Hide", "Options")], pos=(0, -160)),
    ], active=active)


def write(path, content):
    full = os.path.join(DATA, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(content, f, ensure_ascii=False, indent=1)
        f.write("\n")


def title_scene():
    children = [
        stretch("Sea", [{"type": "Image", "color": "#17394cff"}]),  # the tinted picture's sea
        image("Background", (1280, 720), sprite="art/menu/map.svg", color="#8a9aa0ff"),
        label("Title", "Vantor", "Vantor", 96, (0, 190), (800, 130), bold=True),
        label("Subtitle", "Defend the land of the ancestors", "Tiakina te whenua o ngā tūpuna", 30, (0, 100),
              (900, 50)),
        button("Play", "Play", "Tākaro", [("LoadScene.LoadLevel", "Screen_LevelSelect")], (280, 72), (0, -20),
               ACCENT, 34),
        button("English", "English", "Ingarihi", [("ChangeLanguage.SetLanguage", "English")], pos=(-110, -130)),
        button("Maori", "Māori", "Māori", [("ChangeLanguage.SetLanguage", "Maori")], pos=(110, -130)),
        button("OptionsButton", "Options", "Kōwhiringa", [("MenuPanels.Toggle", "Options")], pos=(0, -220)),
        options_panel(False),
        cover("Canvas"),
    ]
    comps = [{"type": "ChangeLanguage"}, {"type": "MenuPanels", "exclusive": ["Options"]},
             {"type": "LoadScene", "AnimatorControl": {"ref": "Canvas/Cover"}}]
    setup = {"name": "NewGameSetup", "components": [{"type": "NewGameSetup", "_startingPounamu": 350,
                                                     "_backpackLife": 1, "_backpackKura": 1}]}
    write("scenes/Screen_Title.json", {"objects": [services(), setup, music("Title"), canvas(comps, children)]})


def between_scene():
    children = [stretch("Background", [{"type": "Image", "color": "#10202aff"}]),
                label("Loading", "Kia tatari…", "Taihoa…", 32, (0, 0), (400, 60))]
    write("scenes/Screen_BetweenLevels.json", {"objects": [services(), canvas([], children)]})


def info_block(prefix, name_pos, desc_pos, pic_pos, pic_size=(200, 120), desc_box=(420, 120), name_box=(420, 44)):
    return [label("Name", "", None, 30, name_pos, name_box, bold=True),
            obj("Description", desc_box, desc_pos, text("", None, 20, "UpperLeft")),
            image("Picture", pic_size, pic_pos)]


def details_panel():
    stars = [image(f"Star{i + 1}", (48, 48), (-60 + 60 * i, 0), "art/menu/star.svg") for i in range(3)]
    challenges = [image(f"Challenge{c}", (40, 40), (-30 + 60 * i, 0), "art/menu/challenge.svg")
                  for i, c in enumerate("AB")]
    # Below the top bar, on the map's right half.
    return obj("Details", (600, 620), (320, -45), [{"type": "Image", "color": PANEL}],
               info_block("Details", (0, 265), (0, -5), (0, 175), (320, 140), (540, 200), (540, 48)) + [
                   obj("Stars", (200, 56), (-130, -150), [], stars),
                   obj("Challenges", (140, 48), (150, -150), [], challenges),
                   button("Start", "Start", "Tīmata", [("UI_LevelDetails.StartLevel",)], (240, 68), (-130, -250),
                          ACCENT, 28),
                   button("Close", "Close", "Kōpani", [("UI_LevelDetails.Close",)], (220, 68), (140, -250)),
               ], active=True)


def heroes_panel():
    portraits = []
    for i, hero in enumerate(HERO_IDS):
        portraits.append(icon_button(hero, f"art/heroes/{hero.lower()}.svg", [("UI_HeroStore.SetDisplay", hero)],
                                     (84, 84), (-250 + 100 * i, -135),
                                     [image("Marker", (92, 10), (0, -50), color="#f2c744ff")]))
        portraits[-1]["components"].append({"type": "UI_HeroSelector", "_heroID": hero,
                                            "_selectedIcon": {"ref": f"Canvas/Heroes/Portraits/{hero}/Marker"}})
    return obj("Heroes", (700, 620), (0, -45), [{"type": "Image", "color": PANEL}],
               info_block("Heroes", (130, 255), (130, 90), (-210, 150), (180, 180), (400, 220)) + [
                   button("Select", "Select", None, [("UI_HeroStore.OnSelectButton",)], (220, 64), (-210, 10),
                          ACCENT),
                   obj("Portraits", (640, 100), (0, 0), [], portraits),
                   button("Close", "Close", "Kōpani", [("MenuPanels.Hide", "Heroes")], pos=(0, -255)),
               ], active=False)


def store_panel():
    items = [icon_button(item, f"art/items/{item.lower()}.svg", [("UI_ItemStore.SetDisplay", item)], (80, 80),
                         (-250 + 100 * i, -135)) for i, item in enumerate(ITEM_IDS)]
    return obj("Store", (700, 620), (0, -45), [{"type": "Image", "color": PANEL}],
               info_block("Store", (130, 255), (130, 110), (-210, 160), (160, 160), (400, 180)) + [
                   image("CostIcon", (40, 40), (-250, -10), "art/menu/pounamu.svg"),
                   label("Cost", "", None, 28, (-170, -10), (110, 44), align="MiddleLeft"),
                   label("Count", "", None, 24, (-40, -10), (110, 44)),
                   button("Buy", "Buy", "Hoko", [("UI_ItemStore.Buy",)], (200, 64), (170, -10), ACCENT),
                   obj("Items", (640, 100), (0, 0), [], items),
                   button("Close", "Close", "Kōpani", [("MenuPanels.Hide", "Store")], pos=(0, -255)),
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
    tabs = [button(f"Tab{k}", en, mi, [("MenuPanels.Show", f"Page{k}")], (160, 64), (-504 + 168 * i, 245),
                   font=MIN_FONT) for i, (k, en, mi) in enumerate(kinds)]
    pages = []
    for i, (kind, _, _) in enumerate(kinds):
        table = tables[kind]
        entries = []
        for j, key in enumerate(table["Keys"]):
            # Columns of five, so that every entry stays on the page at the size a finger needs.
            size, pos = (260, 68), (-470 + 262 * (j // 5), 160 - 72 * (j % 5))
            entry = button(key, table["EnglishNames"][j], table["MaoriNames"][j],
                           [("UI_Info_Basic.SetDisplay", key)], size, pos, font=MIN_FONT)
            entry["children"][0]["components"][0]["sizeDelta"] = [size[0] - 4, size[1] - 6]  # long Maori names
            entry["components"].append({"type": "UI_EncyclopediaEntry",
                                        "_minLevelCompleted": unlock.get((kind, key), 0)})
            entries.append(entry)
        base = f"Canvas/Encyclopedia/Page{kind}"
        page = stretch(f"Page{kind}", [{"type": "UI_Info_Basic", "Selected": kind,
                                        "_name": {"ref": base + "/Name"}, "_description": {"ref": base + "/Description"},
                                        "_image": {"ref": base + "/Picture"}}],
                       [label("Name", "", None, 30, (395, 175), (420, 48), bold=True),
                        obj("Description", (420, 230), (395, -130), text("", None, MIN_FONT, "UpperLeft")),
                        image("Picture", (240, 130), (395, 70))] + entries, active=(i == 0))
        pages.append(page)
    return obj("Encyclopedia", (1220, 630), (0, -42), [
        {"type": "Image", "color": PANEL},
        {"type": "MenuPanels", "exclusive": [f"Page{k}" for k, _, _ in kinds]}],
        tabs + pages + [button("Close", "Close", "Kōpani", [("MenuPanels.Hide", "Encyclopedia")],
                               pos=(0, -270))], active=False)


def level_select_scene():
    levels = []
    for i, (x, y) in enumerate(SPOTS):
        key = f"Level{i + 1:02d}"
        b = icon_button(key, "art/menu/level_button.svg", [("UI_LevelDetails.SetDisplay", key)], (72, 72), (x, y),
                        [label("Number", str(i + 1), None, 28, (0, -50), (60, 40), bold=True)])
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
        button("HeroesButton", "Heroes", "Ngā Atua", [("MenuPanels.Toggle", "Heroes")], (170, 56), (-165, 0)),
        obj("HeroIcon", (56, 56), (-40, 0), [{"type": "Image", "preserveAspect": True}, {
            "type": "UI_HeroIcon", "_heroIcons": [f"art/heroes/{h.lower()}.svg" for h in HERO_IDS]}]),
        button("StoreButton", "Store", "Toa", [("MenuPanels.Toggle", "Store")], (150, 56), (75, 0)),
        button("EncyclopediaButton", "Encyclopedia", "Pukapuka", [("MenuPanels.Toggle", "Encyclopedia")], (190, 56),
               (250, 0)),
        button("OptionsButton", "Options", "Kōwhiringa", [("MenuPanels.Toggle", "Options")], (150, 56), (425, 0)),
        button("Language", "Māori", "English", [("ChangeLanguage.ToggleLanguage",)], (120, 56), (570, 0)),
    ], anchor=(0.5, 1))
    # The bar's back runs across the whole width of any screen; its contents stay on the reference screen.
    top["components"][0].update({"anchorMin": [0, 1], "anchorMax": [1, 1], "sizeDelta": [0, 80]})
    children = [image("Map", (1280, 720), sprite="art/menu/map.svg", **{}), top]
    children[0]["children"] = levels
    # The sea goes on past the map's picture on screens wider or taller than it.
    children.insert(0, stretch("Sea", [{"type": "Image", "color": SEA}]))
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
