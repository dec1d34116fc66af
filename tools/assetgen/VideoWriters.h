#pragma once
// Encoders and containers of the generated videos: Ogg Theora (with an
// optional Vorbis soundtrack) through libtheora, VP8 and VP9 through libvpx in
// our own small WebM muxer. All output is deterministic.
#include "tools/assetgen/VideoPictures.h"
#include "tools/assetgen/VorbisPackets.h"

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// The soundtrack of a clip: its packets and format, or none.
struct Soundtrack {
    int channels = 1;
    int rate = 22050;
    std::vector<EncodedPacket> headers;
    std::vector<EncodedPacket> packets;
    bool present() const { return !headers.empty(); }
};

bool encodeOggTheora(const VideoRecipe &recipe, const Soundtrack &sound, std::vector<uint8_t> &file,
                     std::string &error);

struct VideoPacket {
    std::vector<uint8_t> bytes;
    int frame = 0; // presentation index
    bool keyFrame = false;
};

bool encodeVpx(const VideoRecipe &recipe, std::vector<VideoPacket> &packets, std::string &error);

struct WebmOptions {
    bool declareSize = true;     // the track's PixelWidth and PixelHeight
    bool declareDuration = true; // the segment's Duration and the track's DefaultDuration
};

// EBML header, Segment with Info, Tracks, Clusters of SimpleBlocks and Cues.
std::vector<uint8_t> muxWebm(const VideoRecipe &recipe, const std::vector<VideoPacket> &video, const Soundtrack &sound,
                             const WebmOptions &options);

} // namespace assetgen
