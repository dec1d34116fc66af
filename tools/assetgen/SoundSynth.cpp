/*
 * Computes tones and music as float samples. synthesizeTone advances a phase through the chosen
 * wave and shapes it with an envelope; composeMusic picks a random scale note for each beat and
 * lays it over a two-voice drone. Both take their chance from a generator seeded by the caller and
 * check numeric ranges before sizing the output, so equal recipes and seeds repeat the result.
 */
#include "tools/assetgen/SoundSynth.h"

#include "tools/assetgen/Raster.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

namespace assetgen {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Scales the mix to half of full range, which leaves headroom.
constexpr float kPeak = 0.5f;

// phase counts periods, not radians: at 2.75 the cycle is 0.75, so square gives -0.6 and saw 0.5.
// A chirp is a plain sine here because its climb lies in the caller's phase steps. Only the noise
// waves draw from the generator. False means an unknown name.
bool waveValue(const std::string &wave, double phase, std::mt19937 &random, float &value)
{
    double cycle = phase - std::floor(phase); // position inside one period, 0..1
    if (wave == "sine" || wave == "chirp")
        value = static_cast<float>(std::sin(kTwoPi * phase));
    else if (wave == "square")
        value = cycle < 0.5 ? 0.6f : -0.6f;
    else if (wave == "saw")
        value = static_cast<float>(2.0 * cycle - 1.0);
    else if (wave == "noise" || wave == "speech")
        value = std::uniform_real_distribution<float>(-1.0f, 1.0f)(random);
    else
        return false;
    return true;
}

bool envelopeValue(const std::string &envelope, double t, double length, float &value)
{
    // Shortens the attack for brief sounds: 10 ms in all leaves 2.5 ms instead of 5.
    const double attack = std::min(0.005, length / 4);
    if (envelope == "click") {
        // Rises within 1 ms while decaying by a factor of e for each fifth of the length, so under
        // 1 % is left at the end.
        value = static_cast<float>(std::min(1.0, t / 0.001) * std::exp(-t / (length / 5)));
    } else if (envelope == "pluck") {
        value = static_cast<float>(std::min(1.0, t / attack) * std::exp(-t / (length / 4)));
    } else if (envelope == "pad") {
        // Straight ramps over the first and last tenth, 15 ms each for a 150 ms sound. The lower
        // bound keeps the divisor above zero.
        const double edge = std::max(length / 10, 1e-6);
        value = static_cast<float>(std::min({1.0, t / edge, (length - t) / edge}));
    } else {
        return false;
    }
    return true;
}

} // namespace

double pitchForEvent(const std::string &event)
{
    // Covers 0 to 23 semitones, so 220 Hz up to about 831 Hz; a remainder of 12 gives 440 Hz.
    return 220.0 * std::pow(2.0, (hashText(event) % 24) / 12.0);
}

bool synthesizeTone(const ToneRecipe &recipe, uint32_t seed, std::vector<float> &out, std::string &error)
{
    // The base pitch must stay below half the sample rate, the highest frequency the samples can
    // represent.
    if (recipe.ms <= 0 || recipe.ms > 600000 || recipe.hz <= 0 || recipe.hz >= recipe.rate / 2.0 ||
        recipe.rate < 8000 || recipe.rate > 96000) {
        error = "ms, hz or rate out of range";
        return false;
    }
    std::mt19937 random(seed);
    // Multiplied as size_t because 96000 * 600000 does not fit an int. The division truncates:
    // 22050 Hz for 150 ms gives 3307 samples.
    const size_t count = static_cast<size_t>(recipe.rate) * static_cast<size_t>(recipe.ms) / 1000;
    // Taken from the truncated count, so the envelope fits the samples really produced.
    const double length = static_cast<double>(count) / recipe.rate;
    out.assign(count, 0.0f);
    double phase = 0.0;
    float smoothed = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / recipe.rate;
        float value = 0.0f, envelope = 0.0f;
        if (!waveValue(recipe.wave, phase, random, value)) {
            error = "unknown wave " + recipe.wave;
            return false;
        }
        if (!envelopeValue(recipe.envelope, t, length, envelope)) {
            error = "unknown envelope " + recipe.envelope;
            return false;
        }
        if (recipe.wave == "speech") {
            // Muffled noise in syllables of about a quarter second.
            smoothed += 0.15f * (value - smoothed);
            // Smoothing weakens the noise, hence the gain of 2.5; the 4 Hz swell moves between 0
            // and 1 once every 250 ms.
            value = 2.5f * smoothed * static_cast<float>(0.5 + 0.5 * std::sin(kTwoPi * 4.0 * t));
        }
        out[i] = kPeak * envelope * value;
        // A chirp climbs one octave over its length.
        const double hz = recipe.wave == "chirp" ? recipe.hz * std::pow(2.0, t / length) : recipe.hz;
        // Adding up steps keeps the wave continuous while a chirp's pitch moves. At 441 Hz and
        // 22050 samples a second the step is 0.02, a period of 50 samples.
        phase += hz / recipe.rate;
    }
    return true;
}

namespace {

// Semitone of a note name relative to C, or -1.
int noteOffset(const std::string &name, bool &minor)
{
    static const std::map<char, int> letters = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                                {'G', 7}, {'A', 9}, {'B', 11}};
    // Note letters are upper case only; minor is left as it was when the name fails here.
    if (name.empty() || !letters.count(name[0]))
        return -1;
    int offset = letters.at(name[0]);
    size_t i = 1;
    if (i < name.size() && (name[i] == '#' || name[i] == 'b')) {
        offset += name[i] == '#' ? 1 : -1;
        ++i;
    }
    minor = i < name.size() && name[i] == 'm';
    if (minor)
        ++i;
    // Trailing characters make the name invalid. Adding 12 before the modulo wraps "Cb" from -1 to
    // 11, and "F#m" gives 6 with minor set.
    return i == name.size() ? (offset + 12) % 12 : -1;
}

} // namespace

bool composeMusic(const MusicRecipe &recipe, uint32_t seed, std::vector<float> &out, std::string &error)
{
    bool minor = false;
    const int root = noteOffset(recipe.key, minor);
    if (root < 0) {
        error = "unknown key " + recipe.key;
        return false;
    }
    if (recipe.seconds <= 0 || recipe.seconds > 600 || recipe.bpm < 20 || recipe.bpm > 400) {
        error = "secs or bpm out of range";
        return false;
    }
    const int beatFrames = recipe.rate * 60 / recipe.bpm;
    // The length is rounded to whole beats: 8 seconds at 96 bpm is 12.8, so 13 beats of 27562
    // frames, about 8.12 seconds. Whole beats also keep melody[beat] in range below.
    const int beats = std::max(1, static_cast<int>(std::lround(recipe.seconds * recipe.bpm / 60.0)));
    const size_t frames = static_cast<size_t>(beats) * static_cast<size_t>(beatFrames);
    const double loopSeconds = static_cast<double>(frames) / recipe.rate;
    const double rootHz = 130.81 * std::pow(2.0, root / 12.0); // from the C below middle C

    // A looping drone completes whole periods over the loop, so the end meets the start.
    auto droneHz = [&](double hz) {
        // For a 4 second loop, 110.1 Hz would make 440.4 periods; rounding to 440 gives 110 Hz. At
        // least one period is kept.
        return recipe.loop ? std::max(1.0, std::round(hz * loopSeconds)) / loopSeconds : hz;
    };
    // One voice lies an octave below the root, the other a fifth above that voice.
    const double drone1 = droneHz(rootHz / 2), drone2 = droneHz(rootHz * 0.75);

    // Semitones above the root, ending on the octave; the random index below relies on there being
    // eight.
    static const int majorSteps[] = {0, 2, 4, 5, 7, 9, 11, 12};
    static const int minorSteps[] = {0, 2, 3, 5, 7, 8, 10, 12};
    const int *steps = minor ? minorSteps : majorSteps;
    std::mt19937 random(seed);
    std::vector<double> melody(static_cast<size_t>(beats));
    // Notes start an octave above the root. The raw mt19937 output is fixed by the C++ standard,
    // so a seed picks the same steps with each library.
    for (auto &hz : melody)
        hz = 2 * rootHz * std::pow(2.0, steps[random() % 8] / 12.0);

    out.assign(frames * 2, 0.0f);
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / recipe.rate;
        const size_t beat = i / static_cast<size_t>(beatFrames);
        const double inBeat = static_cast<double>(i % static_cast<size_t>(beatFrames)) / recipe.rate;
        const double beatLength = static_cast<double>(beatFrames) / recipe.rate;
        // Each note swells in and dies away inside its beat.
        const double noteEnvelope = std::min({1.0, inBeat / 0.01, (beatLength - inBeat) / 0.02}) *
                                    std::exp(-inBeat / (beatLength / 2));
        // The sine restarts with each beat. The envelope is zero there and almost zero at the end
        // of the beat before, so the change of pitch does not click.
        const double note = noteEnvelope * std::sin(kTwoPi * melody[beat] * inBeat);
        // A piece that does not loop fades out over its last 50 ms.
        const double tail = recipe.loop ? 1.0 : std::min(1.0, (loopSeconds - t) / 0.05);
        const double drone =
            tail * (0.5 * std::sin(kTwoPi * drone1 * t) + 0.3 * std::sin(kTwoPi * drone2 * t));
        // Mirrored weights set the melody more to the left and the drone more to the right; each
        // pair adds up to 1.
        out[2 * i] = static_cast<float>(kPeak * (0.6 * note + 0.4 * drone));
        out[2 * i + 1] = static_cast<float>(kPeak * (0.4 * note + 0.6 * drone));
    }
    return true;
}

} // namespace assetgen
