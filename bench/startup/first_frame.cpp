// Measures a program's start from outside it, the same way for every program: starts it, then watches the X server
// until a window of that process (_NET_WM_PID) is mapped and its pixels are no longer blank (all one colour), and
// reports the time from the start of the process to that moment. A frame drawn off screen does not count. After
// SETTLE_MS more it reports the process's resident and peak memory, then ends it (SIGTERM, SIGKILL if it stays).
//
//   bench_first_frame TIMEOUT_MS SETTLE_MS PROGRAM [ARGS...]
//   -> "first_frame_ms 123.4 rss_mib 40.1 peak_mib 42.0 cpu_ms 80.2"   (cpu_ms: CPU time of the process, all
//      threads, until the first frame)
//
// Run it on an X server whose root window is black (Xvfb -br): an unpainted window then shows one colour.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <dirent.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

long windowPid(Display* display, Window window, Atom pidAtom)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long rest = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &rest, &data) ==
            Success &&
        data) {
        if (type == XA_CARDINAL && format == 32 && items == 1)
            pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
    }
    return pid;
}

// Whether the window shows anything: nine rows across its height are read back from the server, and a window
// whose rows are all one colour is blank.
bool drawn(Display* display, Window window, int width, int height)
{
    unsigned long first = 0;
    bool haveFirst = false;
    for (int i = 1; i <= 9; ++i) {
        const int y = height * i / 10;
        XImage* row = XGetImage(display, window, 0, y, static_cast<unsigned>(width), 1, AllPlanes, ZPixmap);
        if (!row)
            return false;
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(row, x, 0) & 0xffffffUL;
            if (!haveFirst) {
                first = pixel;
                haveFirst = true;
            } else if (pixel != first) {
                XDestroyImage(row);
                return true;
            }
        }
        XDestroyImage(row);
    }
    return false;
}

// A mapped window of `pid` of a useful size that is drawn.
bool processShowsAFrame(Display* display, Atom pidAtom, long pid)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return false;
    bool shown = false;
    for (unsigned i = 0; i < count && !shown; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable ||
            attributes.width < 200 || attributes.height < 200)
            continue;
        if (windowPid(display, children[i], pidAtom) != pid)
            continue;
        shown = drawn(display, children[i], attributes.width, attributes.height);
    }
    if (children)
        XFree(children);
    return shown;
}

double statusMib(long pid, const char* field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::strtod(line.c_str() + std::strlen(field), nullptr) / 1024.0;
    }
    return 0;
}

// CPU time of all threads of the process so far, in milliseconds (the scheduler's nanosecond counters): much less
// disturbed by a busy machine than the wall time.
double cpuMs(long pid)
{
    double total = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    if (DIR* dir = opendir(tasks.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            if (entry->d_name[0] == '.')
                continue;
            std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
            double nanoseconds = 0;
            if (stat >> nanoseconds)
                total += nanoseconds / 1e6;
        }
        closedir(dir);
    }
    return total;
}

int ignoreXErrors(Display*, XErrorEvent*)
{
    return 0; // a window may vanish between listing and reading it
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s TIMEOUT_MS SETTLE_MS PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const int timeoutMs = std::atoi(argv[1]);
    const int settleMs = std::atoi(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    XSetErrorHandler(ignoreXErrors);
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);

    const auto started = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // The program's own output would mix with the report.
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execv(argv[3], argv + 3);
        _exit(127);
    }
    double firstFrameMs = -1;
    double firstFrameCpuMs = 0;
    while (std::chrono::duration<double, std::milli>(Clock::now() - started).count() < timeoutMs) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "the program ended before showing a frame\n");
            return 1;
        }
        if (processShowsAFrame(display, pidAtom, pid)) {
            firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
            firstFrameCpuMs = cpuMs(pid);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    double rss = 0;
    double peak = 0;
    if (firstFrameMs >= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
        rss = statusMib(pid, "VmRSS:");
        peak = statusMib(pid, "VmHWM:");
    }
    kill(pid, SIGTERM);
    for (int i = 0; i < 300 && waitpid(pid, nullptr, WNOHANG) != pid; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (waitpid(pid, nullptr, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    XCloseDisplay(display);
    if (firstFrameMs < 0) {
        std::fprintf(stderr, "no frame within %d ms\n", timeoutMs);
        return 1;
    }
    std::printf("first_frame_ms %.1f rss_mib %.1f peak_mib %.1f cpu_ms %.1f\n", firstFrameMs, rss, peak,
                firstFrameCpuMs);
    return 0;
}
