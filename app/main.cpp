#include "engine/core/Version.h"

#include <cstdio>

int main() {
    std::printf("Aeloria %s\n", eng::VersionText());
    return 0;
}
