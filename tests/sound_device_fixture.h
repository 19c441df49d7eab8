// A sound device on the headless host, with buffers made from wave images and the mixer's output
// pulled as the audio device would pull it.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/sound_device.h"
#include "sound/sound_objects.h"
#include "sound_wave_fixture.h"

class SoundDeviceFixture : public ::testing::Test {
protected:
    static constexpr int kHeadlessRate = 44100;  // the headless host's audio rate
    HeadlessHost headless;
    SoundDevice* device = nullptr;

    void SetUp() override {
        setHost(&headless);
        ASSERT_EQ(createSoundDevice(&device), kOk);
        ASSERT_EQ(device->outputRate(), kHeadlessRate);
    }
    void TearDown() override { releaseSoundDevice(device); }

    SoundBuffer* makeBuffer(const wavefixture::Bytes& format, const wavefixture::Bytes& samples) {
        SoundBuffer* b = nullptr;
        const BufferDescription d = {kWaveBufferFlags, uint32_t(samples.size()), format.data(),
                                     uint32_t(format.size())};
        if (device->createSoundBuffer(d, &b) != kOk) return nullptr;
        EXPECT_TRUE(fillWaveBuffer(b, samples.data(), uint32_t(samples.size())));
        return b;
    }
    // The next `frames` stereo frames of the mix, interleaved.
    static std::vector<int16_t> pull(int frames) {
        std::vector<int16_t> out(2 * size_t(frames), 12345);
        mixSoundOutput(out.data(), frames);
        return out;
    }
};
