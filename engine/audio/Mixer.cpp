// Voice table and mono mix with a hard limit at full scale.
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace lf::audio {

Mixer& Mixer::Instance() {
    static Mixer mixer;
    return mixer;
}

// The pointer is into voices_ and holds only until the table next changes, so callers look up and
// use it under one Guard.
Mixer::Voice* Mixer::Find(VoiceId id) {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

VoiceId Mixer::Play(AudioClipPtr clip, float volume, bool loop) {
    // Turning away empty clips also protects Step, which takes a looping position modulo the
    // sample count and would divide by zero.
    if (!clip || clip->samples.empty()) return 0;
    Guard g(*this);
    if (voices_.size() >= kMaxVoices) {
        // New voices go on the end and erasing keeps the order, so the first match is the oldest.
        // A loop is taken only when every voice loops.
        auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
        if (oldest == voices_.end()) oldest = voices_.begin();
        voices_.erase(oldest);
    }
    Voice v;
    // Counting up before use makes the first id 1 and keeps 0 free for no voice. Ids are not
    // reused, so a stale one held by a source matches nothing.
    v.id = ++lastId_;
    v.clip = std::move(clip);
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    v.loop = loop;
    voices_.push_back(std::move(v));
    return lastId_;
}

void Mixer::Stop(VoiceId id) {
    Guard g(*this);
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; }),
                  voices_.end());
}

void Mixer::SetVolume(VoiceId id, float volume) {
    Guard g(*this);
    if (Voice* v = Find(id)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

bool Mixer::IsPlaying(VoiceId id) const {
    if (id == 0) return false;
    Guard g(*this);
    return Find(id) != nullptr;
}

void Mixer::StopAll() {
    Guard g(*this);
    voices_.clear();
}

std::size_t Mixer::ActiveVoices() const {
    Guard g(*this);
    return voices_.size();
}

void Mixer::SetMasterMute(bool muted) {
    Guard g(*this);
    muted_ = muted;
}

void Mixer::SetMasterVolume(float volume) {
    Guard g(*this);
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::SetPaused(bool paused) {
    Guard g(*this);
    paused_ = paused;
}

bool Mixer::Step(Voice& v, std::size_t frames) {
    const std::size_t n = v.clip->samples.size();
    v.position += frames;
    if (v.position < n) return true;
    if (!v.loop) return false;
    // The remainder keeps the overshoot: at 900 of 1000 samples, 300 more frames give 1200 and so
    // position 200.
    v.position %= n;
    return true;
}

void Mixer::RemoveFinished() {
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) { return !v.loop && v.position >= v.clip->samples.size(); }),
                  voices_.end());
}

void Mixer::Mix(float* out, int frames, int channels) {
    if (frames <= 0 || channels <= 0) return;
    std::fill(out, out + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels), 0.0f);
    // The output was zeroed above, so a pause gives silence rather than whatever the device's
    // buffer held.
    if (paused_) return;
    scratch_.assign(static_cast<std::size_t>(frames), 0.0f);
    for (Voice& v : voices_) {
        const auto& s = v.clip->samples;
        std::size_t pos = v.position;
        for (int i = 0; i < frames; ++i) {
            if (pos >= s.size()) {
                if (!v.loop) break;
                pos = 0;
            }
            scratch_[static_cast<std::size_t>(i)] += s[pos++] * v.volume;
        }
        // The loop above read through a local copy of the position; Step makes the same move on
        // the voice itself, by the rule Advance uses.
        Step(v, static_cast<std::size_t>(frames));
    }
    RemoveFinished();
    // Mute is tested only after the voices have moved on, so a muted clip still ends on time.
    if (muted_) return;
    for (int i = 0; i < frames; ++i) {
        // Voices add up freely in scratch_; two samples of 0.8 reach 1.6 and are cut to 1 here.
        const float x = std::clamp(scratch_[static_cast<std::size_t>(i)] * masterVolume_, -1.0f, 1.0f);
        for (int c = 0; c < channels; ++c) out[static_cast<std::size_t>(i * channels + c)] = x;
    }
}

void Mixer::AttachDevice(bool attached, std::function<void()> lock, std::function<void()> unlock) {
    if (!attached) {
        // Released with the unlock taken out of the mixer, not through a Guard: the guard would
        // find unlock_ already cleared and leave the device locked, and closing the device then
        // waits for ever on an audio thread blocked on that lock.
        std::function<void()> release = std::move(unlock_);
        if (lock_) lock_();
        deviceAttached_ = false;
        lock_ = nullptr;
        unlock_ = nullptr;
        if (release) release();
        return;
    }
    lock_ = std::move(lock);
    unlock_ = std::move(unlock);
    Guard g(*this);
    deviceAttached_ = true;
}

void Mixer::Tick(float realDeltaSeconds) {
    if (deviceAttached_ || realDeltaSeconds <= 0) return;
    Advance(realDeltaSeconds);
}

void Mixer::Advance(double seconds) {
    Guard g(*this);
    if (paused_ || seconds <= 0) return;
    // The part of a frame left over is carried to the next call: 0.0167 s is 736.47 frames, so 736
    // pass now and 0.47 waits. Dropping it would make headless clips run long.
    tickRemainder_ += seconds * kSampleRate;
    const double whole = std::floor(tickRemainder_);
    tickRemainder_ -= whole;
    const auto frames = static_cast<std::size_t>(whole);
    for (Voice& v : voices_) Step(v, frames);
    RemoveFinished();
}

}  // namespace lf::audio
