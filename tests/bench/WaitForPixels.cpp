// Watches the X screen for the benchmarks in this folder. It knows when a
// program has really shown something by reading screen pixels back from the
// server, so a measurement ends when the user could see the result, not when
// the program thinks it has drawn it. It polls without sleeping: every poll
// is one server round trip, and the first pixel that does not match ends it.
//
//   wait-for-pixels locate PHOTO.jpg -- PROGRAM [ARGS...]
//       Starts the program, waits until the photograph appears anywhere on
//       the screen, prints "X Y" (its top-left corner) and ends the program.
//   wait-for-pixels startup PHOTO.jpg X Y -- PROGRAM [ARGS...]
//       Starts the program and prints "MILLISECONDS VMHWM_KB CPU_MILLISECONDS":
//       the time from starting it until the photograph shows at (X, Y), its
//       peak memory and the processor time its threads used up to that
//       moment. Then ends the program.
//   wait-for-pixels hover PHOTO.jpg TITLE RX RY AWAYX AWAYY RUNS
//       With the program already running: finds its photograph, moves the pointer to (RX, RY) on
//       the photograph and times until a window titled TITLE is mapped and painted, then moves it
//       to (AWAYX, AWAYY) on the screen and waits until that window is gone from the screen. The
//       first run makes the window: it is timed until the window is mapped and printed as "first
//       MILLISECONDS", and the window's settled look is learned from it. RUNS lines of MILLISECONDS
//       follow, each until the window is mapped and painted.
//
// Exit status 0 on success, 1 on a time-out or any other failure (with a
// message on stderr).

// jpeglib.h needs FILE declared before it.
#include <cstdio>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <jpeglib.h>

#include <algorithm>
#include <chrono>
#include <csetjmp>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto Patience = std::chrono::seconds(20);

// Two decoders of one JPEG may round a channel differently; a photograph's
// neighbouring pixels differ far more than this.
constexpr int Tolerance = 12;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

bool Near(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) <= Tolerance && std::abs(a.g - b.g) <= Tolerance &&
           std::abs(a.b - b.b) <= Tolerance;
}

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "wait-for-pixels: %s\n", message.c_str());
    std::exit(1);
}

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Photo {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    Rgb At(int x, int y) const {
        const unsigned char* p = &rgb[(size_t(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
};

struct JpegError {
    jpeg_error_mgr pub;
    jmp_buf jump;
};

void JpegExit(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

Photo Decode(const char* path) {
    FILE* file = std::fopen(path, "rb");
    if (!file)
        Fail(std::string("cannot open ") + path);
    jpeg_decompress_struct info;
    JpegError err;
    info.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = JpegExit;
    Photo* photo = new Photo; // outlives a longjmp without a destructor in this frame
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        std::fclose(file);
        Fail(std::string("cannot decode ") + path);
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    photo->width = int(info.output_width);
    photo->height = int(info.output_height);
    photo->rgb.resize(size_t(photo->width) * photo->height * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = &photo->rgb[size_t(info.output_scanline) * photo->width * 3];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    Photo result = std::move(*photo);
    delete photo;
    return result;
}

struct Sample {
    int x, y; // relative to the sampled area's top-left corner
    Rgb color;
};

// Places on the photograph below the glowing rings (they end at row 193),
// spread across its width, where neighbours differ. They also stay clear of
// the help window, which tavlen-settings opens over the board's middle soon
// after its first paint, so the photograph can still be found after it. A
// place that is nearly white could be matched by an empty window.
std::vector<Sample> PhotoSamples(const Photo& photo) {
    static const int places[][2] = {{40, 200},  {580, 205}, {150, 230}, {330, 240},
                                    {520, 235}, {250, 228}, {450, 232}, {110, 250}};
    // The places are in the 600 x 270 picture's pixels; the 2x picture
    // holds them at twice the coordinates.
    const int density = std::max(1, photo.width / 600);
    std::vector<Sample> samples;
    for (const auto& spot : places) {
        const int place[2] = {spot[0] * density, spot[1] * density};
        if (place[0] >= photo.width || place[1] >= photo.height)
            Fail("the photograph is smaller than the sampled places");
        const Rgb c = photo.At(place[0], place[1]);
        if (std::min({c.r, c.g, c.b}) > 200)
            Fail("a sampled place of the photograph is nearly white");
        samples.push_back({place[0], place[1], c});
    }
    return samples;
}

// Windows come and go while the tree is walked; a request about one that
// has just gone fails harmlessly, and the walk goes on without it.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

class Screen {
public:
    Screen() {
        FDisplay = XOpenDisplay(nullptr);
        if (!FDisplay)
            Fail("cannot open the X display");
        XSetErrorHandler(IgnoreError);
        FRoot = DefaultRootWindow(FDisplay);
        FWidth = DisplayWidth(FDisplay, DefaultScreen(FDisplay));
        FHeight = DisplayHeight(FDisplay, DefaultScreen(FDisplay));
    }
    ~Screen() { XCloseDisplay(FDisplay); }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    Display* display() const { return FDisplay; }
    Window root() const { return FRoot; }
    int width() const { return FWidth; }
    int height() const { return FHeight; }

    Rgb Pixel(int x, int y) const {
        if (x < 0 || y < 0 || x >= FWidth || y >= FHeight)
            return {};
        XImage* image = XGetImage(FDisplay, FRoot, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return {};
        const Rgb c = Split(image, XGetPixel(image, 0, 0));
        XDestroyImage(image);
        return c;
    }

    // Every sample, offset by (x, y), shows its colour. Stops at the first
    // that does not, so a poll of an unchanged screen costs one round trip.
    bool Shows(const std::vector<Sample>& samples, int x, int y) const {
        for (const Sample& s : samples) {
            if (!Near(Pixel(x + s.x, y + s.y), s.color))
                return false;
        }
        return true;
    }

    XImage* Grab() const {
        return XGetImage(FDisplay, FRoot, 0, 0, unsigned(FWidth), unsigned(FHeight), AllPlanes,
                         ZPixmap);
    }

    static Rgb Split(const XImage* image, unsigned long pixel) {
        return {Channel(pixel, image->red_mask), Channel(pixel, image->green_mask),
                Channel(pixel, image->blue_mask)};
    }

private:
    static int Channel(unsigned long pixel, unsigned long mask) {
        if (!mask)
            return 0;
        int shift = 0;
        while (!((mask >> shift) & 1))
            ++shift;
        const unsigned long value = (pixel & mask) >> shift, top = mask >> shift;
        return int(value * 255 / top);
    }

    Display* FDisplay = nullptr;
    Window FRoot = 0;
    int FWidth = 0, FHeight = 0;
};

// Where the samples show on a whole-screen picture, or false.
bool Find(const Screen& screen, const std::vector<Sample>& samples, const Photo& photo, int* outX,
          int* outY) {
    XImage* image = screen.Grab();
    if (!image)
        return false;
    const auto at = [&](int x, int y) { return Screen::Split(image, XGetPixel(image, x, y)); };
    bool found = false;
    for (int y = 0; !found && y + photo.height <= screen.height(); ++y) {
        for (int x = 0; !found && x + photo.width <= screen.width(); ++x) {
            found = true;
            for (const Sample& s : samples) {
                if (!Near(at(x + s.x, y + s.y), s.color)) {
                    found = false;
                    break;
                }
            }
            if (found) {
                *outX = x;
                *outY = y;
            }
        }
    }
    XDestroyImage(image);
    return found;
}

pid_t Start(char** argv) {
    const pid_t pid = fork();
    if (pid < 0)
        Fail("cannot fork");
    if (pid == 0) {
        execvp(argv[0], argv);
        std::fprintf(stderr, "wait-for-pixels: cannot start %s\n", argv[0]);
        _exit(127);
    }
    return pid;
}

bool Exited(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

// TERM, then KILL if it is still there after two seconds.
void End(pid_t pid) {
    kill(pid, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(2);
    while (Clock::now() < deadline) {
        if (Exited(pid))
            return;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

long PeakMemoryKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    return -1;
}

// The processor time all the program's threads have used so far, from the
// scheduler's own count in nanoseconds (the tick counts of /proc/PID/stat
// are 10 ms coarse, as long as a whole start-up).
double ProcessorMilliseconds(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double ns = 0;
    if (DIR* dir = opendir(tasks.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            if (entry->d_name[0] == '.')
                continue;
            std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
            double onCpu = 0;
            if (schedstat >> onCpu)
                ns += onCpu;
        }
        closedir(dir);
    }
    return ns / 1e6;
}

int Locate(const Photo& photo, char** program) {
    const auto samples = PhotoSamples(photo);
    Screen screen;
    const pid_t pid = Start(program);
    const auto start = Clock::now();
    int x = 0, y = 0;
    while (!Find(screen, samples, photo, &x, &y)) {
        if (Exited(pid))
            Fail("the program ended before it showed the photograph");
        if (Clock::now() - start > Patience) {
            End(pid);
            Fail("the photograph did not appear on the screen");
        }
    }
    End(pid);
    std::printf("%d %d\n", x, y);
    return 0;
}

int Startup(const Photo& photo, int x, int y, char** program) {
    const auto samples = PhotoSamples(photo);
    Screen screen;
    const auto start = Clock::now();
    const pid_t pid = Start(program);
    while (!screen.Shows(samples, x, y)) {
        if (Exited(pid))
            Fail("the program ended before it showed the photograph");
        if (Clock::now() - start > Patience) {
            End(pid);
            Fail("the photograph did not appear at the given place");
        }
    }
    const double ms = MillisecondsSince(start);
    const long peak = PeakMemoryKb(pid);
    const double cpu = ProcessorMilliseconds(pid);
    End(pid);
    std::printf("%.2f %ld %.2f\n", ms, peak, cpu);
    return 0;
}

// The viewable window with this exact name, searched below the root (window
// managers put client windows into frames of their own).
Window FindWindow(Display* display, Window under, const std::string& title) {
    char* name = nullptr;
    if (XFetchName(display, under, &name) && name) {
        const bool same = title == name;
        XFree(name);
        XWindowAttributes attributes;
        if (same && XGetWindowAttributes(display, under, &attributes) &&
            attributes.map_state == IsViewable)
            return under;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, under, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i)
        found = FindWindow(display, children[i], title);
    if (children)
        XFree(children);
    return found;
}

bool Viewable(Display* display, Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

void MovePointer(Display* display, int x, int y) {
    XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
    XFlush(display);
}

// A painted popup is told apart from whatever lay under it by a few of its
// own pixels, read once it has settled: the same colours at every place of a
// coarse grid in three screen reads in a row.
std::vector<Sample> LearnLook(const Screen& screen, Window window, int* originX, int* originY) {
    Window child = 0;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(screen.display(), window, &attributes))
        Fail("the popup went away while it was being looked at");
    XTranslateCoordinates(screen.display(), window, screen.root(), 0, 0, originX, originY, &child);
    std::vector<Sample> look;
    for (int gy = 1; gy < 4; ++gy) {
        for (int gx = 1; gx < 4; ++gx)
            look.push_back({attributes.width * gx / 4, attributes.height * gy / 4, {}});
    }
    int steady = 0;
    const auto start = Clock::now();
    while (steady < 3) {
        bool same = true;
        for (Sample& s : look) {
            const Rgb now = screen.Pixel(*originX + s.x, *originY + s.y);
            same = same && now.r == s.color.r && now.g == s.color.g && now.b == s.color.b;
            s.color = now;
        }
        steady = same ? steady + 1 : 0;
        if (Clock::now() - start > Patience)
            Fail("the popup never settled");
        usleep(100000); // learning only; the timed runs never sleep
    }
    return look;
}

int Hover(const Photo& photo, const std::string& title, int ringX, int ringY, int awayX, int awayY,
          int runs) {
    const auto samples = PhotoSamples(photo);
    Screen screen;
    Display* display = screen.display();
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor))
        Fail("the X server has no XTEST extension");
    int x = 0, y = 0;
    const auto shown = Clock::now();
    while (!Find(screen, samples, photo, &x, &y)) {
        if (Clock::now() - shown > Patience)
            Fail("the photograph is not on the screen");
    }

    const auto awayAndGone = [&](Window window, const std::vector<Sample>& look, int ox, int oy) {
        MovePointer(display, awayX, awayY);
        const auto start = Clock::now();
        // Unmapped is not enough: until the window below repaints, the
        // popup's last picture can still be on the screen.
        while (Viewable(display, window) || screen.Shows(look, ox, oy)) {
            if (Clock::now() - start > Patience)
                Fail("the popup did not close when the pointer left");
        }
    };

    MovePointer(display, awayX, awayY);
    if (FindWindow(display, screen.root(), title))
        Fail("a window titled \"" + title + "\" is already shown");

    auto start = Clock::now();
    MovePointer(display, x + ringX, y + ringY);
    Window popup = 0;
    while (!(popup = FindWindow(display, screen.root(), title))) {
        if (Clock::now() - start > Patience)
            Fail("no window titled \"" + title + "\" appeared");
    }
    // The first show makes the popup; its look is not known yet, so this
    // one is timed to the window being mapped only.
    const double mapped = MillisecondsSince(start);
    int ox = 0, oy = 0;
    std::vector<Sample> look = LearnLook(screen, popup, &ox, &oy);
    std::printf("first %.2f\n", mapped);
    std::fflush(stdout);
    awayAndGone(popup, look, ox, oy);

    for (int run = 0; run < runs; ++run) {
        start = Clock::now();
        MovePointer(display, x + ringX, y + ringY);
        while (!(Viewable(display, popup) && screen.Shows(look, ox, oy))) {
            if (Clock::now() - start > Patience)
                Fail("the popup did not show again");
        }
        std::printf("%.2f\n", MillisecondsSince(start));
        std::fflush(stdout);
        awayAndGone(popup, look, ox, oy);
    }
    return 0;
}

int Number(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!*text || *end)
        Fail(std::string("not a number: ") + text);
    return int(value);
}

int Usage() {
    std::fprintf(stderr, "usage: wait-for-pixels locate PHOTO.jpg -- PROGRAM [ARGS...]\n"
                         "       wait-for-pixels startup PHOTO.jpg X Y -- PROGRAM [ARGS...]\n"
                         "       wait-for-pixels hover PHOTO.jpg TITLE RX RY AWAYX AWAYY RUNS\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return Usage();
    const std::string mode = argv[1];
    const Photo photo = Decode(argv[2]);
    if (mode == "locate" && argc >= 5 && std::string(argv[3]) == "--")
        return Locate(photo, argv + 4);
    if (mode == "startup" && argc >= 7 && std::string(argv[5]) == "--")
        return Startup(photo, Number(argv[3]), Number(argv[4]), argv + 6);
    if (mode == "hover" && argc == 9)
        return Hover(photo, argv[3], Number(argv[4]), Number(argv[5]), Number(argv[6]),
                     Number(argv[7]), Number(argv[8]));
    return Usage();
}
