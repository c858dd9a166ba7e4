#!/usr/bin/env bash
# Writes the library header fuzzer's seeds: a tiny library with one exported function for
# each system and word size the panel meets (Linux ELF and Windows PE, 32 and 64 bits, the
# Windows ones also with an import table),
# made here with clang, GNU ld and MinGW-w64, stripped and without the C library, so that each
# is a real library of a few hundred bytes. Run once; the files are kept in the repository.
set -euo pipefail
out=$(cd "$(dirname "$0")" && pwd)/corpus/libraryheader
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo 'int OpenDevice(int card) { return card == 0 ? 0 : -1; }' >"$work/tiny.c"

clang --target=x86_64-linux-gnu -O2 -fPIC -c "$work/tiny.c" -o "$work/tiny64.o"
clang --target=i386-linux-gnu -O2 -fPIC -c "$work/tiny.c" -o "$work/tiny32.o"
for bits in 64 32; do
    emulation=elf_x86_64
    [ $bits = 64 ] || emulation=elf_i386
    ld -m $emulation -shared -s -z noseparate-code -z max-page-size=16 -z common-page-size=16 --hash-style=gnu --build-id=none \
        -o "$out/linux$bits.so" "$work/tiny$bits.o"
done
x86_64-w64-mingw32-gcc -O2 -shared -nostdlib -s -Wl,--no-insert-timestamp -Wl,--file-alignment=16 \
    -o "$out/windows64.dll" "$work/tiny.c"
i686-w64-mingw32-gcc -O2 -shared -nostdlib -s -Wl,--no-insert-timestamp -Wl,--file-alignment=16 -Wl,--kill-at \
    -o "$out/windows32.dll" "$work/tiny.c"
# And a DLL for each word size that imports from another, for the import table's reader.
cat >"$work/imports.c" <<'C'
__declspec(dllimport) unsigned long __stdcall GetTickCount(void);
int OpenDevice(int card) { return card == (int)GetTickCount() ? 0 : -1; }
C
x86_64-w64-mingw32-gcc -O2 -shared -nostdlib -s -Wl,--no-insert-timestamp -Wl,--file-alignment=16 \
    -o "$out/windows64-imports.dll" "$work/imports.c" -lkernel32
i686-w64-mingw32-gcc -O2 -shared -nostdlib -s -Wl,--no-insert-timestamp -Wl,--file-alignment=16 -Wl,--kill-at \
    -o "$out/windows32-imports.dll" "$work/imports.c" -lkernel32
ls -l "$out"
