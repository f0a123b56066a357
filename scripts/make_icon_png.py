#!/usr/bin/env python3
"""Rasterizes the page's SVG icon into the PNG sizes home screens ask for (iOS takes no SVG icon).

Uses the SDL2_image library the game itself links (nanosvg inside it), through ctypes, so no other image tool is
needed. Run after editing web/icon.svg; the PNGs are committed beside it.
"""
import ctypes
import ctypes.util
import pathlib
import sys

SIZES = (180, 512)


def load(name):
    path = ctypes.util.find_library(name)
    if not path:
        sys.exit(f"make_icon_png: lib{name} not found (install libsdl2-image-dev)")
    return ctypes.CDLL(path)


def main():
    web = pathlib.Path(__file__).resolve().parent.parent / "web"
    sdl = load("SDL2")
    image = load("SDL2_image")
    sdl.SDL_RWFromFile.restype = ctypes.c_void_p
    sdl.SDL_RWFromFile.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
    sdl.SDL_GetError.restype = ctypes.c_char_p
    sdl.SDL_FreeSurface.argtypes = [ctypes.c_void_p]
    sdl.SDL_RWclose.argtypes = [ctypes.c_void_p]
    image.IMG_LoadSizedSVG_RW.restype = ctypes.c_void_p
    image.IMG_LoadSizedSVG_RW.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
    image.IMG_SavePNG.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
    for size in SIZES:
        source = sdl.SDL_RWFromFile(str(web / "icon.svg").encode(), b"rb")
        if not source:
            sys.exit(f"make_icon_png: web/icon.svg: {sdl.SDL_GetError().decode()}")
        surface = image.IMG_LoadSizedSVG_RW(source, size, size)
        sdl.SDL_RWclose(source)
        if not surface:
            sys.exit(f"make_icon_png: web/icon.svg: {sdl.SDL_GetError().decode()}")
        out = web / f"icon-{size}.png"
        failed = image.IMG_SavePNG(surface, str(out).encode()) != 0
        sdl.SDL_FreeSurface(surface)
        if failed:
            sys.exit(f"make_icon_png: {out}: {sdl.SDL_GetError().decode()}")
        print(f"make_icon_png: wrote {out.name}")


if __name__ == "__main__":
    main()
