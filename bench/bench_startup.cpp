// The panel's start-up against a window with words: the time from starting the program to its
// first window mapped on an X display, for the panel with `--virtual` and for bare_window (a
// Qt window of the panel's size with one label and one button), started in turn, one after
// the other, so that both meet the same machine. Reported: the median of each, and the
// panel's as a multiple of the bare window's (`ratio`).
//
//   bench_startup [--benchmark_...]     on an Xvfb of its own (or K8055_STARTUP_DISPLAY)
//
// K8055_STARTUP_PANEL names another panel program to measure (an older build, say), and
// K8055_STARTUP_BARE another bare window; K8055_STARTUP_RUNNER a program that starts both
// (a build's wine-run.sh, with the Windows builds of the two).

#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

// An X server of the benchmark's own, on a display number it picks itself.
class OwnDisplay
{
public:
    OwnDisplay()
    {
        if (const char *given = std::getenv("K8055_STARTUP_DISPLAY")) {
            name_ = given;
            return;
        }
        int fds[2];
        if (pipe(fds) != 0)
            return;
        const std::string fd = std::to_string(fds[1]);
        const char *argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen",  "0",
                              "1280x1024x24", "-nolisten",  "tcp",      "-noreset", nullptr};
        if (posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, const_cast<char **>(argv), environ) !=
            0) {
            pid_ = 0;
            return;
        }
        close(fds[1]);
        // Xvfb writes its display number once it takes connections. -noreset: a server that
        // resets as its last client leaves refuses the next one meanwhile.
        char number[16] = {};
        const ssize_t got = read(fds[0], number, sizeof number - 1);
        close(fds[0]);
        if (got > 0)
            name_ = ':' + std::string(number, std::strcspn(number, "\n"));
    }
    ~OwnDisplay()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    OwnDisplay(const OwnDisplay &) = delete;
    OwnDisplay &operator=(const OwnDisplay &) = delete;

    const std::string &name() const { return name_; }

private:
    pid_t pid_ = 0;
    std::string name_;
};

OwnDisplay &display()
{
    static OwnDisplay own;
    return own;
}

// Watches the display's top-level windows being mapped.
class MapWatch
{
public:
    explicit MapWatch(const std::string &display)
        : connection_(xcb_connect(display.c_str(), nullptr))
    {
        if (xcb_connection_has_error(connection_))
            return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }
    ~MapWatch() { xcb_disconnect(connection_); }
    MapWatch(const MapWatch &) = delete;
    MapWatch &operator=(const MapWatch &) = delete;

    bool ok() const { return root_ != 0; }

    // Forgets what was mapped and unmapped before.
    void drain()
    {
        xcb_aux_sync();
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection_))
            std::free(event);
    }

    // Waits until a top-level window is mapped; false when the program ended first or 10 s
    // passed.
    bool waitForMap(pid_t program)
    {
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
        pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
        while (Clock::now() < deadline) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(connection_)) {
                const bool mapped =
                    (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                    !reinterpret_cast<xcb_map_notify_event_t *>(event)->override_redirect;
                std::free(event);
                if (mapped)
                    return true;
            }
            if (waitpid(program, nullptr, WNOHANG) == program)
                return false;
            poll(&fd, 1, 50);
        }
        return false;
    }

private:
    void xcb_aux_sync()
    {
        std::free(
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

    xcb_connection_t *connection_;
    xcb_window_t root_ = 0;
};

// The program the variable names, or the one built beside this one.
std::string program(const char *variable, const char *built)
{
    const char *named = std::getenv(variable);
    return named ? named : built;
}

// The command that starts it, through the runner where one is named.
std::vector<std::string> command(std::string program, std::vector<std::string> arguments = {})
{
    std::vector<std::string> words;
    if (const char *runner = std::getenv("K8055_STARTUP_RUNNER"))
        words.emplace_back(runner);
    words.push_back(std::move(program));
    words.insert(words.end(), arguments.begin(), arguments.end());
    return words;
}

// The CPU time a process's threads have used so far, from the scheduler's own count in
// nanoseconds (far finer than the clock ticks of /proc/PID/stat).
double cpuMsOf(pid_t pid)
{
    double ns = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    if (DIR *folder = opendir(tasks.c_str())) {
        while (const dirent *task = readdir(folder)) {
            if (task->d_name[0] == '.')
                continue;
            if (FILE *file = std::fopen((tasks + '/' + task->d_name + "/schedstat").c_str(), "r")) {
                unsigned long long onCpu = 0;
                if (std::fscanf(file, "%llu", &onCpu) == 1)
                    ns += static_cast<double>(onCpu);
                std::fclose(file);
            }
        }
        closedir(folder);
    }
    return ns / 1e6;
}

struct Start
{
    double ms;    // wall-clock time to the first mapped window
    double cpuMs; // the CPU time the program used by then
};

// Starts the program on the display and returns how long it took to its first mapped window;
// none when it ended or hung before.
std::optional<Start> msToFirstWindow(MapWatch &watch, const std::vector<std::string> &command)
{
    std::vector<std::string> environment;
    for (char **entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, "DISPLAY=", 8) != 0 &&
            std::strncmp(*entry, "QT_QPA_PLATFORM=", 16) != 0)
            environment.emplace_back(*entry);
    environment.push_back("DISPLAY=" + display().name());
    environment.emplace_back("QT_QPA_PLATFORM=xcb");
    std::vector<char *> envp;
    for (std::string &entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<char *> argv;
    for (const std::string &word : command)
        argv.push_back(const_cast<char *>(word.c_str()));
    argv.push_back(nullptr);

    watch.drain();
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        return std::nullopt;
    const bool mapped = watch.waitForMap(pid);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const double cpuMs = cpuMsOf(pid);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    if (!mapped)
        return std::nullopt;
    return Start{ms, cpuMs};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Each iteration starts both, the first of the two taking turns; its time is the panel's.
void BM_FirstMappedWindow(benchmark::State &state)
{
    if (display().name().empty()) {
        state.SkipWithError("no X display: Xvfb did not start");
        return;
    }
    MapWatch watch(display().name());
    if (!watch.ok()) {
        state.SkipWithError("cannot watch the display");
        return;
    }
    const std::vector<std::string> panel =
        command(program("K8055_STARTUP_PANEL", K8055_PANEL_PROGRAM), {"--virtual"});
    const std::vector<std::string> bare =
        command(program("K8055_STARTUP_BARE", K8055_BARE_WINDOW_PROGRAM));
    // Once each unmeasured: the file system cache and fontconfig's cache are warm for both.
    (void)msToFirstWindow(watch, bare);
    (void)msToFirstWindow(watch, panel);

    std::vector<double> panelMs, bareMs, panelCpuMs, bareCpuMs;
    bool panelFirst = false;
    for (auto _ : state) {
        std::optional<Start> p, b;
        if (panelFirst) {
            p = msToFirstWindow(watch, panel);
            b = msToFirstWindow(watch, bare);
        } else {
            b = msToFirstWindow(watch, bare);
            p = msToFirstWindow(watch, panel);
        }
        panelFirst = !panelFirst;
        if (!p || !b) {
            state.SkipWithError("a program showed no window");
            return;
        }
        panelMs.push_back(p->ms);
        bareMs.push_back(b->ms);
        panelCpuMs.push_back(p->cpuMs);
        bareCpuMs.push_back(b->cpuMs);
        state.SetIterationTime(p->ms / 1000);
    }
    const double panelMedian = median(panelMs);
    const double bareMedian = median(bareMs);
    state.counters["panel_ms"] = panelMedian;
    state.counters["bare_ms"] = bareMedian;
    state.counters["ratio"] = bareMedian > 0 ? panelMedian / bareMedian : 0;
    // CPU time, which a busy machine disturbs far less than the clock.
    const double panelCpu = median(panelCpuMs);
    const double bareCpu = median(bareCpuMs);
    state.counters["panel_cpu_ms"] = panelCpu;
    state.counters["bare_cpu_ms"] = bareCpu;
    state.counters["cpu_ratio"] = bareCpu > 0 ? panelCpu / bareCpu : 0;
}
BENCHMARK(BM_FirstMappedWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

} // namespace

BENCHMARK_MAIN();
