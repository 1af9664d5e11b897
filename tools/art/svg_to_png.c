/* Renders SVG files to PNG through SDL2_image, the same path the game uses,
 * so the art can be checked exactly as it will look in play.
 *
 * Build: cc -O2 -o /tmp/svg_to_png tools/art/svg_to_png.c $(pkg-config --cflags --libs SDL2_image)
 * Use:   /tmp/svg_to_png in.svg out.png [in2.svg out2.png ...]
 */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>

int main(int argc, char **argv) {
    if (argc < 3 || argc % 2 == 0) {
        fprintf(stderr, "usage: %s in.svg out.png [...]\n", argv[0]);
        return 2;
    }
    int failures = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        SDL_Surface *surface = IMG_Load(argv[i]);
        if (!surface) {
            fprintf(stderr, "%s: %s\n", argv[i], IMG_GetError());
            ++failures;
            continue;
        }
        if (IMG_SavePNG(surface, argv[i + 1]) != 0) {
            fprintf(stderr, "%s: %s\n", argv[i + 1], IMG_GetError());
            ++failures;
        }
        SDL_FreeSurface(surface);
    }
    return failures ? 1 : 0;
}
