// aeloria_synth: renders the game's sound effects and music loops into a content folder.
// Usage: aeloria_synth <content dir>
#include "ContentWriter.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: aeloria_synth <content dir>\n";
        return 2;
    }
    if (const eng::Check written = synth::WriteAllClips(argv[1], std::cout); !written) {
        std::cerr << "aeloria_synth: " << written.Message() << '\n';
        return 1;
    }
    return 0;
}
