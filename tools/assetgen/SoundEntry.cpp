/*
 * Turns sound and music entries into audio files. Each function checks the entry, fills a recipe
 * from its options, has the samples synthesized and passes them to a WAV or Ogg writer; a failure
 * goes to context.fail and returns false. The hash of the event or music name seeds the random
 * generator and also serves as the Ogg serial, so equal entries give equal samples.
 */
#include "tools/assetgen/AudioWriters.h"
#include "tools/assetgen/Generator.h"
#include "tools/assetgen/Raster.h"
#include "tools/assetgen/SoundSynth.h"

#include <algorithm>
#include <cctype>

namespace assetgen {

namespace {

constexpr float kVorbisQuality = 0.0f;

// The lower-case extension of the file name of a path, or "".
std::string extensionOf(const std::string &path)
{
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a directory: "a.b/click" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string ext = path.substr(dot + 1);
    // The unsigned char parameter matters, since tolower is undefined for negative char values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

} // namespace

// sound <event> <file> [wave= hz= ms= env= fmt=ogg|wav channels=1|2 rate=]
// A file named without extension gets the one of its format.
bool writeSoundEntry(const AssetEntry &entry, GeneratorContext &context)
{
    if (entry.fields.size() < 2) {
        context.fail(entry, "expected: sound <event> <file>");
        return false;
    }
    const std::string &event = entry.fields[0];
    std::string path = entry.fields[1];
    const std::string ext = extensionOf(path);
    // Without fmt, an extension other than "wav" still selects ogg, so "x.mp3" is then refused by
    // the comparison below.
    const std::string format = entry.option("fmt", ext == "wav" ? "wav" : "ogg");
    const int channels = entry.intOption("channels", 1);
    if ((format != "wav" && format != "ogg") || (!ext.empty() && ext != format)) {
        context.fail(entry, "fmt must be wav or ogg and match the file's extension");
        return false;
    }
    if (channels != 1 && channels != 2) {
        context.fail(entry, "channels must be 1 or 2");
        return false;
    }
    // Added after the checks, so "click" with fmt=wav becomes "click.wav".
    if (ext.empty())
        path += "." + format;

    ToneRecipe recipe;
    recipe.wave = entry.option("wave", "sine");
    // Without hz= the event name sets the pitch, which keeps different events apart by ear in many
    // cases.
    recipe.hz = entry.doubleOption("hz", pitchForEvent(event));
    recipe.ms = entry.intOption("ms", 150);
    recipe.envelope = entry.option("env", "pad");
    recipe.rate = entry.intOption("rate", 22050);
    std::vector<float> mono, samples;
    std::string error;
    if (!synthesizeTone(recipe, hashText(event), mono, error)) {
        context.fail(entry, error);
        return false;
    }
    // Each mono sample is repeated once per channel, making interleaved frames: a, b becomes a, a,
    // b, b for stereo.
    for (float s : mono)
        samples.insert(samples.end(), static_cast<size_t>(channels), s);

    // Reached only when synthesis has succeeded, so a bad wave, envelope or range does not touch
    // the output file.
    const std::string out = context.prepareOutput(path);
    const bool written = format == "wav"
                             ? writeWav16(out, samples, channels, recipe.rate, error)
                             : writeOggVorbis(out, samples, channels, recipe.rate, kVorbisQuality,
                                              hashText(event), error);
    if (!written)
        context.fail(entry, error);
    return written;
}

// music <name> <file> [secs= bpm= key= loop]: stereo 44.1 kHz Ogg Vorbis.
bool writeMusicEntry(const AssetEntry &entry, GeneratorContext &context)
{
    if (entry.fields.size() < 2) {
        context.fail(entry, "expected: music <name> <file>");
        return false;
    }
    // The recipe's own defaults serve as fallbacks below, so an entry without options gets 8
    // seconds at 96 bpm in C. No option changes the rate.
    MusicRecipe recipe;
    recipe.seconds = entry.doubleOption("secs", recipe.seconds);
    recipe.bpm = entry.intOption("bpm", recipe.bpm);
    recipe.key = entry.option("key", recipe.key);
    recipe.loop = entry.has("loop");
    std::vector<float> samples;
    std::string error;
    // Composing comes first and a failure there skips the writer; error then holds the message of
    // whichever step failed.
    if (!composeMusic(recipe, hashText(entry.fields[0]), samples, error) ||
        !writeOggVorbis(context.prepareOutput(entry.fields[1]), samples, 2, recipe.rate, kVorbisQuality,
                        hashText(entry.fields[0]), error)) {
        context.fail(entry, error);
        return false;
    }
    return true;
}

} // namespace assetgen
