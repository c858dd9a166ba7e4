#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite headless.
#
#   ./scripts/test.sh              the normal build in build/ (or $BUILD_DIR)
#   ./scripts/test.sh --sanitize   a debug build with AddressSanitizer and
#                                  UndefinedBehaviorSanitizer in build-asan/ (or
#                                  $ASAN_BUILD_DIR), leak detection on; any finding fails
#                                  the test that caused it
#   ./scripts/test.sh --windows    cross-builds for 64-bit Windows into build-windows/ (or
#                                  $WINDOWS_BUILD_DIR), on Debian 13 (in the project's root
#                                  where this machine is older: build-windows.sh), runs the
#                                  suite here under Wine in a Wine prefix of its own, and
#                                  builds and tries the MSI installer and the portable zip
#   ./scripts/test.sh --windows32  the same for 32-bit Windows in build-windows32/ (or
#                                  $WINDOWS32_BUILD_DIR), under 32-bit Wine, which runs
#                                  here by emulation; what it registers with the kernel for
#                                  that goes again when it ends, as for the ARM passes
#   ./scripts/test.sh --arm64      cross-builds for 64-bit ARM Linux (Raspberry Pi OS 64-bit)
#                                  into build-arm64/ (or $ARM64_BUILD_DIR) with Debian's arm64
#                                  Qt and runs the suite under QEMU's user-mode emulation
#   ./scripts/test.sh --armhf      the same for 32-bit ARM (armhf) in build-armhf/ (or
#                                  $ARMHF_BUILD_DIR); what the ARM passes register with the
#                                  kernel (emulator.sh), under a name of the run's own, goes
#                                  again when they end, so runs at once do not collide
#   ./scripts/test.sh --armhf-smoke  in the same folder, only the tests that start the panel
#                                  and connect, play a whole game in its window, and compare
#                                  seeded games with the recorded digests: the armhf check
#                                  that fits into CI's time beside the full arm64 pass
#   ./scripts/test.sh --debian13   the normal pass on Debian 13 (GCC 14, Qt 6.8), in the
#                                  project's Debian 13 root (debian13.sh, made the first
#                                  time), into build-debian13/ (or $DEBIAN13_BUILD_DIR)
#   ./scripts/test.sh --fuzz       builds the fuzz targets of the readers of outside input
#                                  with clang into build-fuzz/ (or $FUZZ_BUILD_DIR) and runs
#                                  each for $K8055_FUZZ_SECONDS (60) on its seeds
#                                  (tests/fuzz/corpus/); a finding fails the run and is kept
#                                  in build-fuzz/findings/, to be fixed and added to
#                                  tests/fuzz/regressions/
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

mode=normal
smoke=no
case "${1:-}" in
    "") ;;
    --sanitize) mode=sanitize ;;
    --windows) mode=windows ;;
    --windows32) mode=windows32 ;;
    --arm64) mode=arm64 ;;
    --armhf) mode=armhf ;;
    --armhf-smoke) mode=armhf smoke=yes ;;
    --fuzz) mode=fuzz ;;
    --debian13) mode=debian13 ;;
    *)
        echo "usage: $0 [--sanitize | --windows | --windows32 | --arm64 | --armhf | --armhf-smoke | --fuzz | --debian13]" >&2
        exit 2
        ;;
esac

if [ $mode = debian13 ]; then
    # The same script there; its build folder is its own, whatever BUILD_DIR says here.
    build=${DEBIAN13_BUILD_DIR:-$top/build-debian13}
    mkdir -p "$build"
    exec "$top/scripts/debian13.sh" --bind "$build" env BUILD_DIR="$build" "$top/scripts/test.sh"
fi

# What is to be undone when the run ends, however it ends: one trap runs them all.
exit_steps=()
run_exit_steps() {
    local step
    for step in "${exit_steps[@]}"; do
        "$step" || true
    done
}
trap run_exit_steps EXIT

# What a run registers with the kernel for the emulated architecture ARCH (emulator.sh) is
# the run's own (named by its process number, that process's start time and its process
# namespace, as is the folder of root's that holds its QEMU), and goes again when the run
# ends, however it ends; another run's is left alone, and a later run removes it where this
# one is killed before it gets to. A binfmt_misc mounted for it is unmounted once no entry
# is left in it (emulator.sh, under the lock it registers under). Set up before emulator.sh
# starts, so that an interruption at any step of it is undone too.
leave_emulator_as_found_at_exit() {
    arch=$1
    local stat
    stat=$(cat /proc/$$/stat)
    stat=${stat##*) }
    K8055_EMULATOR_RUN=$$_$(cut -d ' ' -f 20 <<<"$stat")_$(stat -L -c %i /proc/self/ns/pid)
    export K8055_EMULATOR_RUN
    had_mount=no
    [ ! -e /proc/sys/fs/binfmt_misc/register ] || had_mount=yes
    leave_as_found() {
        if [ $had_mount = no ]; then
            "$top/scripts/emulator.sh" --remove --unmount $arch
        else
            "$top/scripts/emulator.sh" --remove $arch
        fi
    }
    exit_steps+=(leave_as_found)
}

# An X display of the run's own for every program the run starts; Xvfb picks a free number
# and tells it once it takes connections, so two runs at once never share one.
start_display() {
    local found
    found=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$found" 2>/dev/null &
    display_server=$!
    stop_display() { kill "$display_server" 2>/dev/null; }
    exit_steps+=(stop_display)
    local tries=200
    until [ -s "$found" ]; do
        tries=$((tries - 1))
        if [ $tries -eq 0 ] || ! kill -0 "$display_server" 2>/dev/null; then
            echo "test: Xvfb did not start" >&2
            exit 1
        fi
        sleep 0.1
    done
    export DISPLAY=:$(head -n 1 "$found")
    rm -f "$found"
}

if [ $mode = windows ] || [ $mode = windows32 ]; then
    if [ $mode = windows ]; then
        "$top/scripts/setup.sh" --windows
        build=${WINDOWS_BUILD_DIR:-$top/build-windows}
        BUILD_TARGET="all windows_packages" "$top/scripts/build-windows.sh"
    else
        leave_emulator_as_found_at_exit i386
        "$top/scripts/setup.sh" --windows32
        build=${WINDOWS32_BUILD_DIR:-$top/build-windows32}
        BUILD_TARGET="all windows_packages" "$top/scripts/build-windows.sh" --32
        export WINEARCH=win32
    fi
    # Every Wine program through the loader of this build's bitness.
    wine=$build/wine.sh
    # Wine keeps its state in a prefix; this run's own, made afresh, so nothing left over
    # from an earlier run (an installed MSI, say) can make a test pass.
    export WINEPREFIX=$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    rm -rf "$WINEPREFIX"
    # From before Wine's first program: the desktop process that every program of the prefix
    # shares keeps the display it started with, and one started without any leaves a later
    # program no window at all (a message box fails at once), whatever display that has.
    start_display
    "$wine" wineboot --init >/dev/null 2>&1
    # Wine hands no QT_ variable from Linux to a Windows program, so the tests' platform and
    # its font folder are set in the prefix's own environment.
    "$wine" reg add 'HKCU\Environment' /v QT_QPA_PLATFORM /t REG_SZ /d offscreen /f >/dev/null
    "$wine" reg add 'HKCU\Environment' /v QT_QPA_FONTDIR /t REG_SZ \
        /d "$("$wine" winepath --windows "$build/test-fonts")" /f >/dev/null
    status=0
    ctest --test-dir "$build" --output-on-failure --timeout 600 || status=$?
    wineserver --kill || true
    exit $status
fi

if [ $mode = arm64 ] || [ $mode = armhf ]; then
    "$top/scripts/setup.sh" --$mode
    if [ $mode = arm64 ]; then build=${ARM64_BUILD_DIR:-$top/build-arm64}; else build=${ARMHF_BUILD_DIR:-$top/build-armhf}; fi
    # CTest starts each test through the emulator (the toolchain file); the programs a test
    # starts itself (the panel, the picture program) need the kernel to hand them to it.
    leave_emulator_as_found_at_exit $mode
    qemu=$("$top/scripts/emulator.sh" $mode)
    if [ $smoke = no ]; then
        PRESET=$mode BUILD_DIR=$build "$top/scripts/build.sh" -DK8055_BUILD_TESTS=ON \
            -DK8055_QEMU="$qemu"
        ctest --test-dir "$build" --output-on-failure --timeout 600
        exit
    fi
    smoke_tests=(tst_runpanel tst_virtualgame tst_samegame)
    PRESET=$mode BUILD_DIR=$build BUILD_TARGET="k8055panel ${smoke_tests[*]}" \
        "$top/scripts/build.sh" -DK8055_BUILD_TESTS=ON -DK8055_QEMU="$qemu"
    ctest --test-dir "$build" --output-on-failure --timeout 600 \
        -R "^($(IFS='|'; echo "${smoke_tests[*]}"))\$"
    exit
fi

if [ $mode = fuzz ]; then
    "$top/scripts/setup.sh" --fuzz
    build=${FUZZ_BUILD_DIR:-$top/build-fuzz}
    PRESET=fuzz BUILD_DIR=$build BUILD_TARGET=k8055_fuzz_targets "$top/scripts/build.sh" \
        -DK8055_DEBUG_INFO=ON
    seconds=${K8055_FUZZ_SECONDS:-60}
    status=0
    for reader in libraryheader linkerconfiguration commandline; do
        # New inputs go to the build's own corpus; the seeds in the checkout stay as they are.
        # An input takes milliseconds; the timeout catches a reader that hangs, with room for
        # a machine that stalls the process for seconds (16 s was seen on a busy one).
        corpus=$build/corpus/$reader findings=$build/findings/$reader
        mkdir -p "$corpus" "$findings"
        log=$build/fuzz-$reader.log
        echo "fuzz: $reader for ${seconds} s"
        if ! "$build/tests/fuzz/fuzz_$reader" -max_total_time="$seconds" -timeout=30 \
            -rss_limit_mb=2048 -print_final_stats=1 -dict="$top/tests/fuzz/$reader.dict" \
            -artifact_prefix="$findings/" "$corpus" "$top/tests/fuzz/corpus/$reader" \
            >"$log" 2>&1; then
            tail -n 40 "$log" >&2
            echo "fuzz: $reader found a fault; the input is in $findings" >&2
            status=1
        fi
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
        echo "fuzz: $reader: ${runs:-?} runs, ${rate:-?} per second"
    done
    exit $status
fi

"$top/scripts/setup.sh" --test
if [ $mode = sanitize ]; then
    build=${ASAN_BUILD_DIR:-$top/build-asan}
    # The preset leaves the benchmarks out: they take build time and are never run here.
    # With debug information whatever K8055_DEBUG_INFO says: a finding names its lines.
    PRESET=sanitize BUILD_DIR=$build "$top/scripts/build.sh" -DK8055_BUILD_TESTS=ON \
        -DK8055_DEBUG_INFO=ON
    export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
    export UBSAN_OPTIONS=print_stacktrace=1
else
    build=${BUILD_DIR:-$top/build}
    # Tests and benchmarks on, also in a folder that run.sh configured without them.
    BUILD_DIR=$build "$top/scripts/build.sh" -DK8055_BUILD_TESTS=ON -DK8055_BUILD_BENCH=ON
fi
ctest --test-dir "$build" --output-on-failure --timeout 600
