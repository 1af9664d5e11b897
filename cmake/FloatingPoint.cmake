# A run must compute the same numbers on every compiler, CPU and in the browser: replays, ghosts and
# score checks compare runs made by different builds. A fused multiply-add rounds once where the
# source rounds twice (a compiler may fuse wherever the CPU has the instruction, x86-64-v3 and every
# ARM64 phone among them), and fast-math lets the optimiser reorder sums and drop special cases; so
# both stay off for every target of every preset. scripts/determinism-check.sh builds the game a
# second way and compares seeded traces with the release build's.
add_compile_options(-fno-fast-math -ffp-contract=off)
