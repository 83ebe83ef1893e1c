// Oscillators, envelopes and filtered noise rendered additively into buffers; music from a small
// step sequencer over a chord progression. Every random choice comes from a private seeded source.
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/ThreadPriority.h"

namespace lf::audio {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kRate = kSampleRate;

enum class Wave { Sine, Square, Saw, Triangle };

// Phase counts cycles, not radians, and only its fraction matters, so callers may let it grow.
// Each wave spans -1 to 1; duty is the share of the cycle a square stays high and is ignored by
// the others.
float Oscillate(Wave wave, double phase, float duty) {
    const double p = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine: return static_cast<float>(std::sin(kTwoPi * p));
    case Wave::Square: return p < duty ? 1.0f : -1.0f;
    case Wave::Saw: return static_cast<float>(2.0 * p - 1.0);
    case Wave::Triangle: return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    }
    return 0.0f;
}

// Attack ramp, exponential decay with time constant `tau` (0 holds the level), and a short fade
// at the very end so no note ends in a click. Stepped once per sample.
class Envelope {
public:
    // Times come in seconds and are kept in samples. The decay factor is applied once per sample:
    // with tau 0.05 the level falls to about 37 % after 2205 samples.
    Envelope(double length, double attack, double tau)
        : attackSamples_(attack * kRate),
          fadeStart_((length - 0.004) * kRate),
          fadeSamples_(0.004 * kRate),
          decay_(tau > 0 ? std::exp(-1.0 / (tau * kRate)) : 1.0) {}
    float Next() {
        double e = level_;
        // The level starts to decay only once the attack is over, so the ramp reaches full height
        // whatever tau is. An attack of 0 never enters this branch, which also avoids dividing by
        // zero.
        if (n_ < attackSamples_)
            e *= n_ / attackSamples_;
        else
            level_ *= decay_;
        // The fade multiplies whatever the decay has left, and is held at 0 so samples past the
        // end cannot turn negative.
        if (n_ > fadeStart_) e *= std::max(0.0, 1.0 - (n_ - fadeStart_) / fadeSamples_);
        n_ += 1;
        return static_cast<float>(e);
    }

private:
    double attackSamples_, fadeStart_, fadeSamples_, decay_;
    double level_ = 1.0;
    double n_ = 0;
};

// The presets below fill this struct by position, so the order of the fields is part of their
// meaning: a field inserted or moved here silently changes every sound.
struct Tone {
    Wave wave = Wave::Square;
    double f0 = 440, f1 = 440;  // Hz at the start and at the end (exponential glide)
    float duty = 0.5f;
    double length = 0.2;        // seconds
    double attack = 0.003;
    double tau = 0.1;           // decay time constant; 0 holds the level
    float gain = 0.5f;
    double vibratoHz = 0;
    double vibratoDepth = 0;    // fraction of the frequency
    double lowpassHz = 0;       // 0: no filter
};

// Adds to what the buffer already holds, so layers and notes may overlap. A tone that runs past
// the end of the buffer is cut there, and the buffer never grows.
void AddTone(std::vector<float>& out, double startSeconds, const Tone& t) {
    const auto start = static_cast<size_t>(startSeconds * kRate);
    const auto n = static_cast<size_t>(t.length * kRate);
    double phase = 0;
    float lp = 0;
    // Coefficient of a one-pole low-pass: each sample moves lp this share of the way to the input.
    // 5000 Hz gives about 0.51; 1 makes lp equal the input, which is no filter at all.
    const float a = t.lowpassHz > 0 ? static_cast<float>(1.0 - std::exp(-kTwoPi * t.lowpassHz / kRate)) : 1.0f;
    Envelope env(t.length, t.attack, t.tau);
    // Multiplying by the same ratio each sample makes the glide even in pitch: 240 to 620 Hz
    // passes about 386 Hz halfway, not 430. Both frequencies must be above zero for the ratio to
    // work.
    const double glide = n > 0 ? std::pow(t.f1 / t.f0, 1.0 / static_cast<double>(n)) : 1.0;  // per sample
    double base = t.f0;
    for (size_t i = 0; i < n && start + i < out.size(); ++i, base *= glide) {
        const double time = static_cast<double>(i) / kRate;
        double f = base;
        if (t.vibratoHz > 0) f *= 1.0 + t.vibratoDepth * std::sin(kTwoPi * t.vibratoHz * time);
        // Phase is summed from the momentary frequency. Working it out as frequency times time
        // would make the wave jump whenever the glide or the vibrato changes the frequency.
        phase += f / kRate;
        float x = Oscillate(t.wave, phase, t.duty);
        lp += a * (x - lp);
        x = lp;
        out[start + i] += x * t.gain * env.Next();
    }
}

// Filled by position like Tone, so the field order matters here too. The seed alone picks the
// noise: the same burst renders the same samples every time.
struct NoiseBurst {
    double length = 0.2;
    double cutoff0 = 4000, cutoff1 = 4000;  // low-pass cutoff glide, Hz
    bool highpass = false;                  // keep what the low-pass removes instead
    double attack = 0.001;
    double tau = 0.05;
    float gain = 0.5f;
    uint64_t seed = 1;
};

void AddNoise(std::vector<float>& out, double startSeconds, const NoiseBurst& b) {
    Random rng(b.seed);
    const auto start = static_cast<size_t>(startSeconds * kRate);
    const auto n = static_cast<size_t>(b.length * kRate);
    Envelope env(b.length, b.attack, b.tau);
    float lp = 0;
    float a = 0;
    for (size_t i = 0; i < n && start + i < out.size(); ++i) {
        const double time = static_cast<double>(i) / kRate;
        if (i % 16 == 0) {  // the cutoff glides slowly; refresh its coefficient every 16 samples
            // The cutoff glides by ratio, as a tone's pitch does: 2500 to 120 Hz stands near 548
            // Hz halfway through. Both ends must be above zero.
            const double fc = b.cutoff0 * std::pow(b.cutoff1 / b.cutoff0, time / b.length);
            a = static_cast<float>(1.0 - std::exp(-kTwoPi * fc / kRate));
        }
        const float w = rng.Range(-1.0f, 1.0f);
        lp += a * (w - lp);
        const float x = b.highpass ? w - lp : lp;
        out[start + i] += x * b.gain * env.Next();
    }
}

std::vector<float> Silence(double seconds) { return std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f); }

// Scales the loudest sample to the given peak, so the gains in a preset only set its layers
// against each other. With a target of 0.9, a mix that peaks at 1.8 is halved. A silent buffer is
// left alone, as there is nothing to divide by.
void Normalize(std::vector<float>& s, float peak) {
    float m = 0;
    for (float x : s) m = std::max(m, std::abs(x));
    if (m <= 0) return;
    const float k = peak / m;
    for (float& x : s) x *= k;
}

AudioClipPtr MakeClip(const char* name, std::vector<float> samples, float peak) {
    Normalize(samples, peak);
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples = std::move(samples);
    return clip;
}

// Each case sizes the buffer first and then layers tones and noise into it; anything added before
// Silence would be lost, and anything longer than the buffer is cut. Levels may pass 1 here
// because MakeClip normalises the result.
std::vector<float> RenderEffect(SoundEffect e) {
    std::vector<float> s;
    switch (e) {
    case SoundEffect::Hit:
        s = Silence(0.16);
        AddTone(s, 0, {Wave::Sine, 160, 55, 0.5f, 0.16, 0.001, 0.05, 0.9f});
        AddNoise(s, 0, {0.08, 3000, 600, false, 0.0005, 0.02, 0.6f, 11});
        break;
    case SoundEffect::GetHit:
        s = Silence(0.22);
        AddTone(s, 0, {Wave::Sine, 130, 50, 0.5f, 0.2, 0.001, 0.06, 0.8f});
        AddTone(s, 0.01, {Wave::Square, 330, 160, 0.4f, 0.16, 0.004, 0.06, 0.3f, 0, 0, 2500});
        AddNoise(s, 0, {0.05, 5000, 1500, false, 0.0005, 0.015, 0.5f, 12});
        break;
    case SoundEffect::Jump:
        s = Silence(0.2);
        AddTone(s, 0, {Wave::Square, 240, 620, 0.25f, 0.2, 0.004, 0.09, 0.5f, 0, 0, 5000});
        break;
    case SoundEffect::Pickup:
        s = Silence(0.24);
        AddTone(s, 0, {Wave::Square, 880, 880, 0.5f, 0.09, 0.002, 0.05, 0.35f, 0, 0, 6000});
        // The second note enters at 0.08 s, just before the first ends at 0.09 s, so the two join
        // without a gap. It lies a fifth higher (1320 against 880 Hz), with a triangle an octave
        // below it.
        AddTone(s, 0.08, {Wave::Square, 1320, 1320, 0.5f, 0.16, 0.002, 0.06, 0.35f, 0, 0, 6000});
        AddTone(s, 0.08, {Wave::Triangle, 660, 660, 0.5f, 0.16, 0.002, 0.08, 0.3f});
        break;
    case SoundEffect::Swing:
        s = Silence(0.22);
        // The slow attack of 0.08 s and the rising cutoff make the noise swell and brighten, where
        // the hits start at full strength and grow duller.
        AddNoise(s, 0, {0.22, 500, 3500, false, 0.08, 0.05, 0.9f, 13});
        break;
    case SoundEffect::Die:
        s = Silence(0.75);
        AddTone(s, 0, {Wave::Square, 420, 70, 0.5f, 0.75, 0.005, 0.4, 0.5f, 9, 0.04, 3000});
        AddTone(s, 0, {Wave::Sine, 110, 40, 0.5f, 0.4, 0.001, 0.15, 0.6f});
        break;
    case SoundEffect::ShotSingle:
        s = Silence(0.2);
        AddNoise(s, 0, {0.2, 7000, 900, false, 0.0005, 0.04, 0.8f, 14});
        AddTone(s, 0, {Wave::Square, 950, 180, 0.5f, 0.12, 0.0005, 0.04, 0.35f, 0, 0, 4000});
        break;
    case SoundEffect::ShotMultiple:
        s = Silence(0.34);
        AddNoise(s, 0, {0.34, 5000, 400, false, 0.0005, 0.08, 1.0f, 15});
        AddTone(s, 0, {Wave::Sine, 140, 45, 0.5f, 0.25, 0.0005, 0.08, 0.7f});
        break;
    case SoundEffect::ShotBurst:
        s = Silence(0.1);
        AddNoise(s, 0, {0.1, 9000, 2000, false, 0.0003, 0.02, 0.8f, 16});
        AddTone(s, 0, {Wave::Square, 1400, 500, 0.3f, 0.06, 0.0003, 0.02, 0.3f, 0, 0, 5000});
        break;
    case SoundEffect::ShotGrenade:
        s = Silence(0.28);
        AddTone(s, 0, {Wave::Sine, 220, 85, 0.5f, 0.28, 0.001, 0.09, 0.9f});
        AddNoise(s, 0, {0.04, 2500, 1200, false, 0.0005, 0.01, 0.5f, 17});
        break;
    case SoundEffect::ShotBounce:
        s = Silence(0.22);
        AddTone(s, 0, {Wave::Square, 1250, 320, 0.5f, 0.22, 0.001, 0.08, 0.45f, 28, 0.06, 5000});
        AddNoise(s, 0, {0.05, 8000, 3000, false, 0.0005, 0.01, 0.3f, 18});
        break;
    case SoundEffect::Explosion:
        s = Silence(1.3);
        AddNoise(s, 0, {1.3, 2500, 120, false, 0.002, 0.35, 1.0f, 19});
        AddTone(s, 0, {Wave::Sine, 70, 28, 0.5f, 1.0, 0.003, 0.3, 0.8f});
        AddNoise(s, 0, {0.12, 9000, 3000, true, 0.0005, 0.03, 0.4f, 20});
        break;
    case SoundEffect::LaserHum: {
        // Whole numbers of cycles in one second so the loop joins without a seam.
        s = Silence(1.0);
        for (size_t i = 0; i < s.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double trem = 0.8 + 0.2 * std::sin(kTwoPi * 6 * t);
            // The second saw is at 221 Hz rather than 220, so it beats once a second against the
            // first one's octave. That is still a whole number of cycles, which any changed
            // frequency here must keep.
            s[i] = static_cast<float>(trem * (0.5 * Oscillate(Wave::Saw, 110 * t, 0.5f) +
                                             0.3 * Oscillate(Wave::Saw, 221 * t, 0.5f) +
                                             0.2 * std::sin(kTwoPi * 55 * t)));
        }
        float lp = 0;
        for (int pass = 0; pass < 2; ++pass)  // the second pass starts from the loop's end state
            for (float& x : s) {
                lp += 0.15f * (x - lp);
                // The first pass only settles the filter and leaves the samples as they were.
                // Writing in both passes would filter the sound twice; writing in the first alone
                // would start from lp = 0 and put a step at the loop's seam.
                if (pass == 1) x = lp;
            }
        break;
    }
    case SoundEffect::ButtonClick:
        s = Silence(0.05);
        AddTone(s, 0, {Wave::Sine, 2100, 1500, 0.5f, 0.05, 0.0005, 0.012, 0.8f});
        AddNoise(s, 0, {0.01, 8000, 8000, false, 0.0002, 0.003, 0.3f, 21});
        break;
    case SoundEffect::CountdownBeep:
        s = Silence(0.26);
        // A tau of 0 holds the beep level for its whole length; only the attack and the closing
        // fade shape it.
        AddTone(s, 0, {Wave::Square, 660, 660, 0.5f, 0.26, 0.004, 0, 0.45f, 0, 0, 3500});
        break;
    case SoundEffect::CountdownGo:
        s = Silence(0.6);
        AddTone(s, 0, {Wave::Square, 990, 990, 0.5f, 0.6, 0.004, 0.35, 0.4f, 6, 0.01, 4000});
        AddTone(s, 0, {Wave::Square, 1320, 1320, 0.25f, 0.6, 0.004, 0.35, 0.25f, 6, 0.01, 4000});
        break;
    case SoundEffect::Pop:
        s = Silence(0.14);
        AddTone(s, 0, {Wave::Sine, 320, 880, 0.5f, 0.12, 0.002, 0.05, 0.7f});
        AddTone(s, 0.01, {Wave::Sine, 640, 1760, 0.5f, 0.08, 0.002, 0.03, 0.25f});
        break;
    case SoundEffect::Count: break;
    }
    return s;
}

// ---- music ----

double MidiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Everything that sets one track apart. The table below fills it by position, and the seed decides
// both the melody and the drum noise, so a new seed gives a new tune over the same chords.
struct Style {
    const char* name;
    double bpm;
    int root;                  // MIDI note of the key's tonic (lead octave)
    std::array<int, 7> scale;  // semitones above the tonic
    // Degrees count from 0, so 5 is the chord on the sixth note of the scale.
    std::array<int, 4> chords; // scale degree of each bar's chord, repeating
    int bars;
    Wave lead;
    float leadDuty;
    Wave bass;
    int kickPattern;
    uint64_t seed;
};

constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kDorian{0, 2, 3, 5, 7, 9, 10};

// Tempo and bar count fix the length: 128 bpm gives a bar of 1.875 s, and 24 bars make 45 s. The
// bar counts are multiples of eight, so each track ends on a complete round of chords and phrases.
const Style kStyles[] = {
    {"Arena", 128, 69, kMinor, {0, 5, 2, 6}, 24, Wave::Square, 0.5f, Wave::Saw, 0, 101},
    {"Menu", 100, 72, kMajor, {0, 4, 5, 3}, 16, Wave::Triangle, 0.5f, Wave::Square, 1, 202},
    {"Rush", 150, 64, kDorian, {0, 6, 5, 6}, 32, Wave::Square, 0.125f, Wave::Saw, 2, 303},
};

// The MIDI note of scale degree `degree` (any integer; 7 is the tonic an octave up).
int DegreeNote(const Style& st, int degree) {
    // Division that rounds down for negative degrees too, which keeps idx within 0 to 6. Degree -1
    // gives octave -1 and idx 6, the scale's last note one octave lower; plain division would give
    // idx -1 and read outside the scale.
    const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    const int idx = degree - octave * 7;
    return st.root + 12 * octave + st.scale[static_cast<size_t>(idx)];
}

struct MelodyNote {
    int step;    // sixteenth within the two-bar phrase
    int length;  // sixteenths
    int offset;  // scale degrees above the bar's chord root
};

// A two-bar phrase: notes on a rhythm of 1 to 4 sixteenths with some rests, a walk over the scale
// that lands on chord tones (0, 2, 4 above the root) on the beats.
std::vector<MelodyNote> MakePhrase(Random& rng) {
    std::vector<MelodyNote> out;
    int step = 0, offset = rng.Range(0, 3) * 2;
    while (step < 32) {
        // Repeated entries are weights: three of the seven are 2, so eighths come up most often.
        static constexpr int kLengths[] = {1, 2, 2, 2, 3, 4, 4};
        int len = kLengths[rng.Range(0, 7)];
        // A note on a beat lasts at least two sixteenths. The next line then trims whatever would
        // cross the end of the phrase, so the steps add up to exactly 32.
        if (step % 4 == 0 && len == 1) len = 2;
        len = std::min(len, 32 - step);
        // A phrase always opens with a note. The draw stands before the step test so that it is
        // made at step 0 too; swapping the two would shift every later draw and change all the
        // melodies.
        if (rng.Range(0, 7) != 0 || step == 0) {
            offset += rng.Range(-2, 3);
            offset = std::clamp(offset, -2, 9);
            // On a beat an odd offset moves to an even neighbour, upwards below 4 and downwards
            // from there: 3 and 5 both become 4, and 9 becomes 8. This keeps the result within the
            // clamp above.
            if (step % 4 == 0 && offset % 2 != 0) offset += offset < 4 ? 1 : -1;
            out.push_back({step, len, offset});
        }
        step += len;
    }
    return out;
}

std::vector<float> RenderMusic(const Style& st) {
    // A beat holds four sixteenths: 60 / 128 / 4 is about 0.117 s per step.
    const double stepSeconds = 60.0 / st.bpm / 4.0;
    const double barSeconds = stepSeconds * 16;
    const double total = barSeconds * st.bars;
    std::vector<float> s = Silence(total);
    Random rng(st.seed);
    // Both phrases and the changed ending draw from one random source, so the order of these calls
    // is part of the tune.
    const std::vector<MelodyNote> phraseA = MakePhrase(rng);
    const std::vector<MelodyNote> phraseB = MakePhrase(rng);
    std::vector<MelodyNote> phraseA2 = phraseA;  // A with a changed ending
    // Only the later half of the notes is moved, and their rhythm stays. The new offsets are not
    // clamped again; DegreeNote takes any degree.
    for (size_t i = phraseA2.size() / 2; i < phraseA2.size(); ++i) phraseA2[i].offset += rng.Range(-2, 3);
    // Counted up before each snare and hat, so no two hits share the same noise, yet rendering the
    // track again repeats it exactly.
    uint64_t noiseSeed = st.seed * 1000;

    for (int bar = 0; bar < st.bars; ++bar) {
        const double barStart = bar * barSeconds;
        const int chord = st.chords[static_cast<size_t>(bar % 4)];
        // The first two bars have drums and bass only; the arpeggio and the lead are skipped
        // further down.
        const bool intro = bar < 2;
        const bool fill = bar % 8 == 7;
        // Drums.
        for (int step = 0; step < 16; ++step) {
            const double t = barStart + step * stepSeconds;
            bool kick = false;
            switch (st.kickPattern) {
            case 0: kick = step == 0 || step == 8 || step == 10; break;
            case 1: kick = step % 4 == 0; break;
            default: kick = step == 0 || step == 6 || step == 8 || step == 14; break;
            }
            if (kick) AddTone(s, t, {Wave::Sine, 150, 42, 0.5f, 0.28, 0.001, 0.1, 0.9f});
            // Steps 4 and 12 are the second and fourth beats. In every eighth bar steps 13 to 15
            // join in, making a run of four hits up to the bar line.
            const bool snare = step == 4 || step == 12 || (fill && step >= 13);
            if (snare) {
                AddNoise(s, t, {0.18, 6000, 2500, false, 0.0005, 0.05, 0.45f, ++noiseSeed});
                AddTone(s, t, {Wave::Triangle, 220, 160, 0.5f, 0.1, 0.0005, 0.04, 0.25f});
            }
            // Hats fall on eighths; pattern 2 doubles them to sixteenths once the intro is over.
            // The open ones, between the beats, ring longer.
            if (step % 2 == 0 || (!intro && st.kickPattern == 2)) {
                const bool open = step % 4 == 2;
                AddNoise(s, t, {open ? 0.12 : 0.05, 12000, 12000, true, 0.0003, open ? 0.04 : 0.012, 0.16f, ++noiseSeed});
            }
        }
        // Bass: eighths on the chord root, with octave and fifth moves.
        static constexpr int kBassMoves[8] = {0, 0, 12, 0, 7, 0, 12, 7};  // semitones above the root
        for (int e = 0; e < 8; ++e) {
            // The moves are semitones added after the scale lookup, so 7 is a perfect fifth on any
            // chord, in the scale or not. Two octaves below the lead, the first track's tonic is
            // note 69 - 24 = 45, or 110 Hz.
            const int note = DegreeNote(st, chord) - 24 + kBassMoves[e];
            AddTone(s, barStart + e * 2 * stepSeconds,
                    {st.bass, MidiHz(note), MidiHz(note), 0.5f, stepSeconds * 1.8, 0.003, 0.25, 0.32f, 0, 0, 900});
        }
        if (intro) continue;
        // Arpeggio of the chord in sixteenths, quiet.
        for (int step = 0; step < 16; ++step) {
            // These are scale degrees, unlike the bass moves: root, third, fifth and octave of the
            // chord, all within the scale.
            static constexpr int kArp[4] = {0, 2, 4, 7};
            const int note = DegreeNote(st, chord + kArp[step % 4]) - 12;
            AddTone(s, barStart + step * stepSeconds,
                    {Wave::Triangle, MidiHz(note), MidiHz(note), 0.5f, stepSeconds * 0.9, 0.002, 0.06, 0.11f});
        }
        // Lead: phrases A A' B A' over each eight bars, two bars per phrase.
        const int phraseIndex = (bar / 2) % 4;
        // Phrases 1 and 3 of each round are the changed A. Because the intro skips the lead, the
        // first phrase heard is that one, at bar 2; the plain A first sounds at bar 8.
        const std::vector<MelodyNote>& phrase = phraseIndex == 0 ? phraseA : phraseIndex == 2 ? phraseB : phraseA2;
        const int half = bar % 2;
        for (const MelodyNote& n : phrase) {
            // A phrase spans two bars, so the even bar plays steps 0 to 15 and the odd one 16 to
            // 31. Each note takes the chord of the bar it starts in, even if it rings into the
            // next.
            if (n.step / 16 != half) continue;
            const int note = DegreeNote(st, chord + n.offset);
            const double len = n.length * stepSeconds * 0.95;
            AddTone(s, barStart + (n.step % 16) * stepSeconds,
                    {st.lead, MidiHz(note), MidiHz(note), st.leadDuty, len, 0.004, 0, 0.22f, 5.5, 0.006, 5000});
        }
    }
    return s;
}

}  // namespace

// The names are looked up by the effect's number, so they must stand in the enum's order.
const char* SoundEffectName(SoundEffect effect) {
    static constexpr const char* kNames[] = {"hit", "gethit", "jump", "pickup", "swing", "die", "shot single",
                                             "shot multiple", "shot burst", "shot grenade", "shot bounce",
                                             "explosion", "laser hum", "button click", "countdown beep", "countdown go",
                                             "pop"};
    const int i = static_cast<int>(effect);
    return i >= 0 && i < static_cast<int>(SoundEffect::Count) ? kNames[i] : "";
}

AudioClipPtr SynthesizeEffect(SoundEffect effect) {
    if (effect == SoundEffect::Count) return nullptr;
    return MakeClip(SoundEffectName(effect), RenderEffect(effect), 0.9f);
}

int MusicTrackCount() { return static_cast<int>(std::size(kStyles)); }

AudioClipPtr SynthesizeMusic(int index) {
    if (index < 0 || index >= MusicTrackCount()) return nullptr;
    const Style& st = kStyles[index];
    return MakeClip(st.name, RenderMusic(st), 0.85f);
}

SoundBank& SoundBank::Instance() {
    static SoundBank bank;
    return bank;
}

AudioClipPtr SoundBank::Effect(SoundEffect effect) {
    const int i = static_cast<int>(effect);
    if (i < 0 || i >= static_cast<int>(SoundEffect::Count)) return nullptr;
    // Rendered on first use and kept, so the first request bears the cost and later ones share the
    // same clip. The table is read and filled without a lock.
    if (!effects_[i]) effects_[i] = SynthesizeEffect(effect);
    return effects_[i];
}

AudioClipPtr SoundBank::Music(int index) {
    if (index < 0 || index >= MusicTrackCount()) return nullptr;
    std::future<AudioClipPtr>& job = musicJobs_[index];
    // A background job already started is waited for rather than rendered a second time, so this
    // call can block. get() empties the future, which is why the clip has to be kept in music_.
    if (!music_[index]) music_[index] = job.valid() ? job.get() : SynthesizeMusic(index);
    return music_[index];
}

AudioClipPtr SoundBank::MusicWhenReady(int index) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // Without threads there is no background to render in: the call blocks and returns the
    // finished track instead of null.
    return Music(index);
#else
    // A bad index or a finished track goes straight to Music, which answers both without waiting.
    if (index < 0 || index >= MusicTrackCount() || music_[index]) return Music(index);
    std::future<AudioClipPtr>& job = musicJobs_[index];
    if (!job.valid()) {
        // While held_ is set no new job starts, but one already running is still checked below.
        if (held_) return nullptr;
        // The async policy is needed: a deferred job would run only when asked for its result, the
        // check below would never see it ready, and the track would stay null. The index is
        // captured by value because the job outlives this call.
        job = std::async(std::launch::async, [index] {
            LowerThisThreadsPriority();  // the frames come first
            return SynthesizeMusic(index);
        });
        return nullptr;
    }
    // A wait of zero only asks whether the job is done, so a caller can repeat this every frame.
    // Once it is, Music collects the clip without blocking.
    if (job.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
    return Music(index);
#endif
}

}  // namespace lf::audio
