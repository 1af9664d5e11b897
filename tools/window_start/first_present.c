// Preloaded into the game by measure.py: writes the monotonic clock, in nanoseconds, to the file
// named by AELORIA_FIRST_PRESENT_FILE once the first frame has been handed to the window. The game
// itself knows nothing of it, so what is measured is the game as it ships.

#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef struct SDL_Renderer SDL_Renderer;

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static void (*present)(SDL_Renderer*) = NULL;
    static int presented = 0;
    if (!present) {
        present = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    }
    present(renderer);
    if (presented++) {
        return;
    }
    const char* path = getenv("AELORIA_FIRST_PRESENT_FILE");
    FILE* file = path ? fopen(path, "w") : NULL;
    if (!file) {
        return;
    }
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    fprintf(file, "%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    fclose(file);
}
