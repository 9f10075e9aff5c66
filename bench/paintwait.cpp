// Bench tool: times a program from its start to the moment its first painted window shows on
// an Xvfb screen, seen from outside the program. Xvfb started with -fbdir keeps its screen in
// a memory-mapped XWD file; this tool starts the program and scans that file until at least
// MINPIXELS pixels have the colour RRGGBB, prints the seconds that took, ends the program and
// waits until the colour has left the screen again.
// Usage: kelvora-paintwait FRAMEBUFFER RRGGBB MINPIXELS TIMEOUT_SECONDS -- PROGRAM [ARGS...]

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
using Clock = std::chrono::steady_clock;

std::uint32_t bigEndian32(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
           std::uint32_t(p[3]);
}

// The screen as Xvfb writes it: an XWD header, a colour map, then the pixels.
class Screen {
public:
    bool open(const char* path) {
        const int fd = ::open(path, O_RDONLY);
        if (fd < 0)
            return false;
        struct stat st {};
        if (fstat(fd, &st) != 0 || st.st_size < 100) {
            close(fd);
            return false;
        }
        m_size = std::size_t(st.st_size);
        void* map = mmap(nullptr, m_size, PROT_READ, MAP_SHARED, fd, 0);
        close(fd);
        if (map == MAP_FAILED)
            return false;
        m_base = static_cast<const unsigned char*>(map);

        const auto field = [this](int i) { return bigEndian32(m_base + 4 * i); };
        const std::uint32_t headerSize = field(0);
        m_width = field(4);
        m_height = field(5);
        m_lsbFirst = field(7) == 0;
        const std::uint32_t bitsPerPixel = field(11);
        m_bytesPerLine = field(12);
        m_masks[0] = field(14);
        m_masks[1] = field(15);
        m_masks[2] = field(16);
        const std::uint32_t colours = field(19);
        m_pixels = m_base + headerSize + std::size_t(colours) * 12;
        if (bitsPerPixel != 32 ||
            m_pixels + std::size_t(m_bytesPerLine) * m_height > m_base + m_size) {
            std::fprintf(stderr, "%s: needs a screen of depth 24 (32 bits per pixel)\n", path);
            return false;
        }
        return true;
    }

    // The pixel value that the colour 0xRRGGBB has on this screen.
    std::uint32_t pixelOf(std::uint32_t rgb) const {
        std::uint32_t pixel = 0;
        for (int c = 0; c < 3; ++c) {
            const std::uint32_t component = (rgb >> (16 - 8 * c)) & 0xff;
            pixel |= (component << __builtin_ctz(m_masks[c])) & m_masks[c];
        }
        return pixel;
    }

    // How many pixels have the value, counting no further than enough.
    long count(std::uint32_t pixel, long enough) const {
        const std::uint32_t mask = m_masks[0] | m_masks[1] | m_masks[2];
        long found = 0;
        for (std::uint32_t y = 0; y < m_height; ++y) {
            const unsigned char* row = m_pixels + std::size_t(y) * m_bytesPerLine;
            for (std::uint32_t x = 0; x < m_width; ++x) {
                const unsigned char* p = row + 4 * x;
                const std::uint32_t v =
                    m_lsbFirst ? std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                                     std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24
                               : bigEndian32(p);
                if ((v & mask) == pixel && ++found >= enough)
                    return found;
            }
        }
        return found;
    }

private:
    const unsigned char* m_base = nullptr;
    std::size_t m_size = 0;
    const unsigned char* m_pixels = nullptr;
    std::uint32_t m_width = 0, m_height = 0, m_bytesPerLine = 0;
    std::uint32_t m_masks[3] = {};
    bool m_lsbFirst = true;
};

// Waits until the colour shows (or, with present false, is gone); false on timeout.
bool waitFor(const Screen& screen, std::uint32_t pixel, long minPixels, bool present,
             Clock::time_point deadline, pid_t child = 0) {
    while (Clock::now() < deadline) {
        if ((screen.count(pixel, minPixels) >= minPixels) == present)
            return true;
        if (child > 0 && waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "the program ended before its window showed\n");
            return false;
        }
        // A scan takes well under a millisecond; pausing between scans leaves the cores to
        // the program being timed.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

void endProgram(pid_t child) {
    kill(child, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (waitpid(child, nullptr, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
} // namespace

int main(int argc, char* argv[]) {
    if (argc < 7 || std::strcmp(argv[5], "--") != 0) {
        std::fprintf(stderr, "usage: kelvora-paintwait FRAMEBUFFER RRGGBB MINPIXELS "
                             "TIMEOUT_SECONDS -- PROGRAM [ARGS...]\n");
        return 2;
    }
    Screen screen;
    if (!screen.open(argv[1])) {
        std::fprintf(stderr, "%s: cannot read the screen: %s\n", argv[1], std::strerror(errno));
        return 2;
    }
    const std::uint32_t pixel = screen.pixelOf(std::uint32_t(std::strtoul(argv[2], nullptr, 16)));
    const long minPixels = std::max(1L, std::atol(argv[3]));
    const auto timeout = std::chrono::duration<double>(std::atof(argv[4]));
    const auto timeoutDuration = std::chrono::duration_cast<Clock::duration>(timeout);

    if (!waitFor(screen, pixel, minPixels, false, Clock::now() + timeoutDuration)) {
        std::fprintf(stderr, "colour %s is on the screen before the start\n", argv[2]);
        return 1;
    }

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child < 0)
        return 1;
    if (child == 0) {
        execvp(argv[6], argv + 6);
        std::perror(argv[6]);
        _exit(127);
    }
    const bool shown = waitFor(screen, pixel, minPixels, true, start + timeoutDuration, child);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    endProgram(child);
    if (!shown) {
        std::fprintf(stderr, "%s: colour %s did not show within %s s\n", argv[6], argv[2], argv[4]);
        return 1;
    }
    std::printf("%.4f\n", seconds);
    // The next run starts on a screen without the colour.
    waitFor(screen, pixel, minPixels, false, Clock::now() + timeoutDuration);
    return 0;
}
