#include "tools/screens/ScreenTour.h"

#include <cstdio>
#include <string>
#include <vector>

// aeloria_screens OUT_DIR [game flags]: one PNG per screen of the game in OUT_DIR, e.g.
//   aeloria_screens /tmp/shots --size 1170x2532 --safe-area 0,140,0,100
int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]).starts_with("--")) {
        std::fputs("usage: aeloria_screens OUT_DIR [--size WxH] [--safe-area L,T,R,B] [--seed S]\n", stderr);
        return 2;
    }
    Torvik::Aeloria::ScreenTour tour(argv[1], std::vector<std::string>(argv + 2, argv + argc));
    return tour.Run() == 0 ? 0 : 1;
}
