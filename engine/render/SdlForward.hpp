#pragma once
// The SDL types engine headers name, declared without SDL's headers: only the engine's own sources include SDL, and
// the SDL libraries are private to the engine modules that use them, so game code cannot reach SDL at all.
// Not for game code.

struct SDL_Color;
struct SDL_FPoint;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;
union SDL_Event;
struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;  // SDL_ttf's own spelling, so that its header agrees
