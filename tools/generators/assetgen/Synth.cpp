/*
 * Synthesises mono clips in floating point and encodes them as 16-bit WAV. Tone, Fm, FilteredNoise
 * and LowNoise each compute a layer sample by sample, shape it with EnvAt and mix it into the clip
 * through Add, so layers can overlap in any order. Finish comes after the last layer and sets the
 * level, which may be beyond -1..1 until then. EncodeWav reads the result and clips whatever still
 * exceeds that range.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Multiplies three stages, each skipped when its time is 0. The decay already runs during the
// attack, and the release is counted back from the end. With attack 0.002, decay 0.05, release
// 0.02 and length 0.2, t = 0.19 gives 1 * 0.022 * 0.5 = 0.011.
float EnvAt(const Env& e, float t, float length)
{
    float a = e.attack > 0 ? std::min(1.0f, t / e.attack) : 1.0f;
    float d = e.decay > 0 ? std::exp(-t / e.decay) : 1.0f;
    float left = length - t;
    float r = e.release > 0 ? std::clamp(left / e.release, 0.0f, 1.0f) : 1.0f;
    return a * d * r;
}

// Band-limited by summing harmonics below Nyquist, so high glides do not alias.
float WaveAt(Wave w, double phase, float f)
{
    if (w == Wave::Sine) return static_cast<float>(std::sin(phase));
    // Flooring f at 1 avoids a division by zero, and at least the fundamental is kept. The cap of
    // 24 harmonics bounds the cost for low notes.
    int maxH = std::max(1, static_cast<int>((kSampleRate * 0.45f) / std::max(f, 1.0f)));
    maxH = std::min(maxH, 24);
    double v = 0;
    switch (w) {
    case Wave::Square:
        for (int h = 1; h <= maxH; h += 2) v += std::sin(phase * h) / h;
        return static_cast<float>(v * 4.0 / std::numbers::pi);
    case Wave::Saw:
        for (int h = 1; h <= maxH; ++h) v += ((h % 2) ? 1.0 : -1.0) * std::sin(phase * h) / h;
        return static_cast<float>(v * 2.0 / std::numbers::pi);
    case Wave::Triangle:
        for (int h = 1, k = 0; h <= maxH; h += 2, ++k) v += ((k % 2) ? -1.0 : 1.0) * std::sin(phase * h) / (double(h) * h);
        return static_cast<float>(v * 8.0 / (std::numbers::pi * std::numbers::pi));
    default: return 0.0f;
    }
}

}  // namespace

// The state must not be 0, because the shifts would then keep it at 0 forever.
float Noise::Next()
{
    // xorshift32
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly and map to -1 up to just below 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

Clip::Clip(float seconds, bool loop)
    : s_(static_cast<size_t>(std::lround(seconds * kSampleRate)), 0.0f), loop_(loop)
{
}

void Clip::Add(int i, float v)
{
    if (loop_) {
        int n = static_cast<int>(s_.size());
        // The double modulo also brings negative indices into range: with n = 100, -3 becomes 97
        // and 105 becomes 5.
        s_[static_cast<size_t>(((i % n) + n) % n)] += v;
    } else if (i >= 0 && i < static_cast<int>(s_.size())) {
        s_[static_cast<size_t>(i)] += v;
    }
}

void Clip::Tone(float start, float length, float f0, float f1, Wave wave, float amp, Env env)
{
    int first = static_cast<int>(std::lround(start * kSampleRate));
    int count = static_cast<int>(std::lround(length * kSampleRate));
    double phase = 0;
    for (int k = 0; k < count; ++k) {
        float t = static_cast<float>(k) / kSampleRate;
        // The glide is exponential, so equal times cover equal musical intervals: 900 to 420 Hz
        // passes about 615 Hz halfway. Both frequencies must be above 0.
        float f = f0 * std::pow(f1 / f0, t / length);
        Add(first + k, amp * EnvAt(env, t, length) * WaveAt(wave, phase, f));
        // Summing the phase step by step keeps the wave continuous while f changes.
        phase += kTwoPi * f / kSampleRate;
        // Removing whole turns leaves every harmonic unchanged and keeps the phase small enough to
        // stay precise.
        if (phase > kTwoPi * 1024) phase -= kTwoPi * 1024;
    }
}

void Clip::Fm(float start, float length, float carrier, float ratio, float index, float indexDecay, float amp, Env env)
{
    int first = static_cast<int>(std::lround(start * kSampleRate));
    int count = static_cast<int>(std::lround(length * kSampleRate));
    for (int k = 0; k < count; ++k) {
        double t = static_cast<double>(k) / kSampleRate;
        double idx = index * (indexDecay > 0 ? std::exp(-t / indexDecay) : 1.0);
        // The carrier is constant here, so phases can be computed directly from t.
        double mod = idx * std::sin(kTwoPi * carrier * ratio * t);
        float v = static_cast<float>(std::sin(kTwoPi * carrier * t + mod));
        Add(first + k, amp * EnvAt(env, static_cast<float>(t), length) * v);
    }
}

void Clip::FilteredNoise(float start, float length, float c0, float c1, float q, float amp, Env env, uint32_t seed)
{
    Noise noise(seed);
    int first = static_cast<int>(std::lround(start * kSampleRate));
    int count = static_cast<int>(std::lround(length * kSampleRate));
    // Chamberlin state-variable filter; band-pass output.
    float low = 0, band = 0;
    float damp = 1.0f / std::max(q, 0.5f);
    for (int k = 0; k < count; ++k) {
        float t = static_cast<float>(k) / kSampleRate;
        float fc = c0 * std::pow(c1 / c0, t / length);
        // Capping the centre at a sixth of the sample rate limits f to 2 * sin(pi / 6) = 1; this
        // filter becomes unstable when f grows too large.
        float f = 2.0f * static_cast<float>(std::sin(std::numbers::pi * std::min(fc, kSampleRate / 6.0f) / kSampleRate));
        float in = noise.Next();
        // The order matters: low uses the previous band, high the new low, and band is updated
        // last.
        low += f * band;
        float high = in - low - damp * band;
        band += f * high;
        Add(first + k, amp * EnvAt(env, t, length) * band);
    }
}

void Clip::LowNoise(float start, float length, float c0, float c1, float amp, Env env, uint32_t seed)
{
    Noise noise(seed);
    int first = static_cast<int>(std::lround(start * kSampleRate));
    int count = static_cast<int>(std::lround(length * kSampleRate));
    float y = 0;
    for (int k = 0; k < count; ++k) {
        float t = static_cast<float>(k) / kSampleRate;
        float fc = c0 * std::pow(c1 / c0, t / length);
        // One-pole low-pass: a stays between 0 and 1, so y moves towards the noise without
        // overshooting it.
        float a = 1.0f - std::exp(static_cast<float>(-kTwoPi) * fc / kSampleRate);
        y += a * (noise.Next() - y);
        Add(first + k, amp * EnvAt(env, t, length) * y);
    }
}

void Clip::Finish(float peak)
{
    float m = 0;
    for (float v : s_) m = std::max(m, std::fabs(v));
    // A silent clip is left as it is, which avoids dividing by 0.
    if (m > 0) {
        float g = peak / m;
        for (float& v : s_) v *= g;
    }
    if (loop_) return;
    const int fadeIn = kSampleRate / 500;   // 2 ms
    const int fadeOut = kSampleRate / 100;  // 10 ms
    int n = static_cast<int>(s_.size());
    for (int i = 0; i < std::min(fadeIn, n); ++i) s_[static_cast<size_t>(i)] *= static_cast<float>(i) / fadeIn;
    // Counts from the end, so the last sample becomes exactly 0.
    for (int i = 0; i < std::min(fadeOut, n); ++i) s_[static_cast<size_t>(n - 1 - i)] *= static_cast<float>(i) / fadeOut;
}

// Note 69 is 440 Hz, and 12 steps double the frequency: 81 gives 880 Hz.
float NoteHz(int midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

std::vector<uint8_t> EncodeWav(const Clip& clip)
{
    const auto& s = clip.Samples();
    uint32_t dataBytes = static_cast<uint32_t>(s.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
    };
    tag("RIFF");
    // The RIFF size leaves out the first 8 bytes of the 44-byte header.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kSampleRate);
    u32(kSampleRate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (float v : s) {
        // Clamping comes first because a larger value would not fit int16_t. Full scale is
        // symmetric, -32767 to 32767.
        long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        u16(static_cast<uint16_t>(static_cast<int16_t>(q)));
    }
    return out;
}

}  // namespace assetgen
