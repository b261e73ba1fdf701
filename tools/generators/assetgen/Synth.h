#pragma once
// Tiny synthesiser for the game's clips: oscillators with glides, FM bells,
// filtered noise and envelopes, mixed into one mono 44.1 kHz buffer.

#include <cstdint>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 44100;

enum class Wave { Sine, Triangle, Square, Saw };

struct Env {
    float attack = 0.005f;  // seconds, linear rise
    float decay = 0.2f;     // seconds, exponential time constant; 0 holds the level
    float release = 0.01f;  // seconds, linear fall at the end of the note
};

// Deterministic noise: the same seed gives the same samples on every run.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float Next();  // uniform in [-1, 1)
    float Uniform(float lo, float hi) { return lo + (Next() * 0.5f + 0.5f) * (hi - lo); }

private:
    uint32_t state_;
};

class Clip {
public:
    explicit Clip(float seconds, bool loop = false);

    float Seconds() const { return static_cast<float>(s_.size()) / kSampleRate; }
    bool Loops() const { return loop_; }
    const std::vector<float>& Samples() const { return s_; }

    // A tone whose frequency glides exponentially from f0 to f1 over its length.
    void Tone(float start, float length, float f0, float f1, Wave wave, float amp, Env env);
    // Two-operator FM: bright bells and metallic hits; the index decays with indexDecay.
    void Fm(float start, float length, float carrier, float ratio, float index, float indexDecay, float amp, Env env);
    // Noise through a resonant band-pass whose centre glides from c0 to c1 (Hz).
    void FilteredNoise(float start, float length, float c0, float c1, float q, float amp, Env env, uint32_t seed);
    // Noise through a low-pass that glides from c0 to c1.
    void LowNoise(float start, float length, float c0, float c1, float amp, Env env, uint32_t seed);

    // Peak normalisation, then short fades so no clip starts or ends with a click.
    // A looping clip keeps its ends (its tail was folded onto its start).
    void Finish(float peak);

private:
    void Add(int i, float v);
    std::vector<float> s_;
    bool loop_;
};

float NoteHz(int midi);

std::vector<uint8_t> EncodeWav(const Clip& clip);

}  // namespace assetgen
