#pragma once
// Synthesis of the placeholder sounds and music: plain waves under simple
// envelopes, deterministic for a given seed.
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct ToneRecipe {
    std::string wave = "sine";   // sine, square, saw, noise, chirp, speech
    double hz = 440.0;
    int ms = 150;
    std::string envelope = "pad"; // click, pluck, pad
    int rate = 22050;
};

// One channel of samples in -1..1; false with a message for an unknown wave
// or envelope or a length or pitch out of range.
bool synthesizeTone(const ToneRecipe &recipe, uint32_t seed, std::vector<float> &out, std::string &error);

// The default pitch of a sound event: 220 Hz raised by (hash mod 24) semitones.
double pitchForEvent(const std::string &event);

struct MusicRecipe {
    double seconds = 8.0;
    int bpm = 96;
    std::string key = "C";       // a note name, "m" for minor: "A", "F#m", "Eb"
    bool loop = false;           // the end joins the start without a click
    int rate = 44100;
};

// Interleaved stereo samples in -1..1: a melody over a drone in the key.
bool composeMusic(const MusicRecipe &recipe, uint32_t seed, std::vector<float> &out, std::string &error);

} // namespace assetgen
