// Disk-audio check: the real SDL host plays a built-in sound through SDL's disk audio driver,
// and the stereo 16-bit file it writes must carry that sound.
//
// Usage: disk_audio_test OUTPUT.raw   (exit 0 when the sound is in the file, 77 without an SDL host)
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/host.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sound_device.h"
#include "platform/surface.h"
#include "platform/window.h"
#include "sound/sound.h"
#include "sound/sound_objects.h"

namespace {

constexpr int kRate = 44100;  // what the SDL host opens; the disk driver writes it unchanged

intptr_t windowProc(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return defWindowProc(window, message, wParam, lParam);
}

int fail(const char* why) {
    std::fprintf(stderr, "disk_audio_test: %s\n", why);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const char* path = argc > 1 ? argv[1] : "disk_audio.raw";
    std::remove(path);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path, 1);
    Host* sdl = sdlHost();
    if (!sdl) {
        std::fprintf(stderr, "disk_audio_test: skipped, this build has no SDL host\n");
        return 77;
    }
    setHost(sdl);

    Window* window = createWindow("Vorbelline disk audio", windowProc, 640, 480);
    if (!window) return fail("no window on the dummy video driver");
    initSound(window);
    // The device opens beside the first picture.
    const Surface picture(640, 480, 16);
    host().present(picture);
    if (!soundAvailable || !BOUNCESOUND) return fail("no sound device or no BOUNCESOUND");
    // A bounce off a hard block, as the game plays it: 10 dB down, 5200 Hz above its own rate.
    playSoundTuned(BOUNCESOUND, 0, -1000, 13 * 400);
    uint32_t status = 0;
    BOUNCESOUND->buffers[0]->getStatus(&status);
    if (!(status & kStatusPlaying)) return fail("the play request did not start a buffer");
    for (int i = 0; i < 50; ++i) {  // about half a second
        host().pumpEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    releaseSound();  // closes the audio output, so the file is complete
    destroyWindow(window);

    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t frames = bytes.size() / 4;
    int peak[2] = {0, 0};
    double sum[2] = {0, 0};
    for (size_t i = 0; i < frames * 2; ++i) {
        const int16_t s = int16_t(uint8_t(bytes[2 * i]) | uint8_t(bytes[2 * i + 1]) << 8);
        peak[i & 1] = std::max(peak[i & 1], std::abs(int(s)));
        sum[i & 1] += double(s) * s;
    }
    std::printf("disk_audio_test: %zu frames (%.2f s), peak %d / %d, rms %.0f / %.0f (left / right)\n", frames,
                double(frames) / kRate, peak[0], peak[1], frames ? std::sqrt(sum[0] / double(frames)) : 0.0,
                frames ? std::sqrt(sum[1] / double(frames)) : 0.0);
    // The disk driver's clock drifts a little from wall time; a quarter second is plenty.
    if (frames < size_t(kRate / 4)) return fail("the file holds too little audio");
    if (peak[0] < 1000 || peak[1] < 1000) return fail("the file is silent");
    std::printf("disk_audio_test: the sound is in the file\n");
    return 0;
}
