#include "tools/assetgen/Generator.h"
#include "tools/assetgen/OutputFile.h"
#include "tools/assetgen/SoundSynth.h"
#include "tools/assetgen/VideoWriters.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace assetgen {

namespace {

constexpr float kSoundtrackQuality = 0.0f;

bool endsWith(const std::string &text, const std::string &ending)
{
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

bool oneOf(const std::string &value, std::initializer_list<const char *> allowed)
{
    for (const char *a : allowed)
        if (value == a)
            return true;
    return false;
}

// The recipe from the entry's options; false with a message when they do not fit.
bool readRecipe(const AssetEntry &entry, int width, int height, VideoRecipe &recipe, std::string &error)
{
    const std::string &path = entry.fields[1];
    recipe.width = width;
    recipe.height = height;
    recipe.fps = entry.intOption("fps", 12);
    recipe.frames = static_cast<int>(std::lround(entry.doubleOption("secs", 1.0) * recipe.fps));
    recipe.codec = entry.option("codec", endsWith(path, ".webm") ? "vp8" : "theora");
    recipe.chroma = entry.option("chroma", "420");
    recipe.alpha = entry.option("alpha", "none");
    recipe.tone = entry.option("audio", "none") == "tone";
    recipe.seed = hashText(entry.option("seed", entry.fields[0]));
    if (entry.has("declare") &&
        std::sscanf(entry.option("declare").c_str(), "%ux%u", &recipe.declaredWidth, &recipe.declaredHeight) != 2)
        error = "declare must be <width>x<height>";
    recipe.declaredFps = static_cast<uint32_t>(std::strtoul(entry.option("declarefps", "0").c_str(), nullptr, 10));
    recipe.granules = entry.option("granules", "yes") != "none";
    if (!error.empty())
        return false;
    if (recipe.fps < 1 || recipe.fps > 120 || recipe.frames < 1 || recipe.frames > 1023)
        error = "fps must be 1..120 and the clip 1..1023 frames long";
    else if (!oneOf(recipe.codec, {"theora", "vp8", "vp9"}) || !oneOf(recipe.chroma, {"420", "422", "444"}) ||
             !oneOf(recipe.alpha, {"none", "horizontal", "vertical"}) ||
             !oneOf(entry.option("audio", "none"), {"none", "tone"}))
        error = "codec, chroma, alpha or audio has an unknown value";
    else if ((recipe.codec == "theora") != endsWith(path, ".ogv") || (recipe.codec != "theora") != endsWith(path, ".webm"))
        error = "Theora clips are .ogv files, VP8 and VP9 clips .webm files";
    else if ((recipe.alpha == "horizontal" && width % 2) || (recipe.alpha == "vertical" && height % 2))
        error = "an alpha clip needs an even size along its mask";
    return error.empty();
}

bool makeSoundtrack(const AssetEntry &entry, const VideoRecipe &recipe, Soundtrack &sound, std::string &error)
{
    if (!recipe.tone)
        return true;
    ToneRecipe tone;
    tone.hz = pitchForEvent(entry.fields[0]);
    tone.ms = recipe.frames * 1000 / recipe.fps;
    tone.rate = sound.rate;
    std::vector<float> samples;
    VorbisPacketEncoder encoder;
    if (!synthesizeTone(tone, recipe.seed, samples, error) ||
        !encoder.open(sound.channels, sound.rate, kSoundtrackQuality, error))
        return false;
    sound.headers = encoder.headers();
    sound.packets = encoder.encodeAll(samples);
    return true;
}

// Rewrites the picture size every VP8 key frame declares (14 bits each,
// little-endian, after the frame tag and start code).
void declareInKeyFrames(const std::string &size, std::vector<VideoPacket> &packets)
{
    unsigned width = 0, height = 0;
    if (std::sscanf(size.c_str(), "%ux%u", &width, &height) != 2)
        return;
    for (VideoPacket &packet : packets) {
        if (!packet.keyFrame || packet.bytes.size() < 10)
            continue;
        packet.bytes[6] = static_cast<uint8_t>(width);
        packet.bytes[7] = static_cast<uint8_t>(width >> 8 & 0x3F);
        packet.bytes[8] = static_cast<uint8_t>(height);
        packet.bytes[9] = static_cast<uint8_t>(height >> 8 & 0x3F);
    }
}

void declareMovie(const AssetEntry &entry, const VideoRecipe &recipe, GeneratorContext &context)
{
    ManifestResource &movie = context.manifest.add("Movie", entry.fields[0], entry);
    movie.attributes = {{"path", entry.fields[1]}};
    if (entry.has("looped"))
        movie.attributes.push_back({"looped", "1"});
    if (recipe.alpha != "none")
        movie.attributes.push_back({"alpha", recipe.alpha});
    for (const char *name : {"skipmode", "sound", "subtitles"})
        if (entry.has(name))
            movie.attributes.push_back({name, entry.option(name)});
}

} // namespace

// video <id> <path> <WxH> [secs= fps= codec=theora|vp8|vp9 chroma=420|422|444
//   alpha=none|horizontal|vertical audio=none|tone looped skipmode= sound= subtitles=]
// Test clips also take nosize and noduration (WebM headers without them),
// declare=<WxH> (the picture size a Theora header or a WebM track declares
// instead of the real one), declarefps=<n> (the same for a Theora frame
// rate), keyframesize=<WxH> (the size VP8 key frames declare), granules=none
// (Theora pages without granule positions),
// truncate=<percent of the file kept> and seed=<text> (colours from the text
// instead of the id, so that clips can show the same pictures).
bool writeVideoEntry(const AssetEntry &entry, GeneratorContext &context)
{
    int width = 0, height = 0;
    if (!context.size(entry, 2, 3, "video <id> <path> <WxH>", width, height))
        return false;
    VideoRecipe recipe;
    Soundtrack sound;
    std::vector<uint8_t> file;
    std::string error;
    bool ok = readRecipe(entry, width, height, recipe, error) && makeSoundtrack(entry, recipe, sound, error);
    if (ok && recipe.codec == "theora") {
        ok = encodeOggTheora(recipe, sound, file, error);
    } else if (ok) {
        std::vector<VideoPacket> packets;
        WebmOptions options;
        options.declareSize = !entry.has("nosize");
        options.declareDuration = !entry.has("noduration");
        ok = encodeVpx(recipe, packets, error);
        if (ok && recipe.codec == "vp8" && entry.has("keyframesize"))
            declareInKeyFrames(entry.option("keyframesize"), packets);
        if (ok)
            file = muxWebm(recipe, packets, sound, options);
    }
    const int kept = entry.intOption("truncate", 100);
    if (ok && kept >= 0 && kept < 100)
        file.resize(file.size() * static_cast<size_t>(kept) / 100);
    if (!ok || !writeBytes(context.prepareOutput(entry.fields[1]), file, error)) {
        context.fail(entry, error);
        return false;
    }
    declareMovie(entry, recipe, context);
    return true;
}

} // namespace assetgen
