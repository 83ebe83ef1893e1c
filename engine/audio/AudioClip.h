#pragma once
// A sound: mono PCM samples as floats in [-1, 1] at 44.1 kHz.

#include <memory>
#include <string>
#include <vector>

namespace lf::audio {

inline constexpr int kSampleRate = 44100;

struct AudioClip {
    std::string name;
    std::vector<float> samples;  // mono, kSampleRate per second
    double length() const { return static_cast<double>(samples.size()) / kSampleRate; }  // seconds
};

// Clips are shared read-only between the sources and voices that play them.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace lf::audio
