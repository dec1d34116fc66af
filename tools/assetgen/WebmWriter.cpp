/*
 * Packs already encoded video and sound packets into one WebM file held in memory. Everything is
 * built from the inside out: a body is finished as bytes first, then wrapped with its id and size,
 * so no size is ever patched in afterwards. The muxer writes the file header, describes the
 * tracks, merges both streams into one list sorted by time and cuts that list into clusters at
 * video key frames. While cutting, it notes where each cluster begins, and the seek index at the
 * end of the segment is made from those notes.
 */
#include "tools/assetgen/VideoWriters.h"

#include <algorithm>
#include <cstring>

namespace assetgen {

namespace {

using Bytes = std::vector<uint8_t>;

// Element ids of the EBML header and the Matroska elements WebM uses.
enum : uint32_t {
    kEbml = 0x1A45DFA3, kEbmlVersion = 0x4286, kEbmlReadVersion = 0x42F7, kEbmlMaxIdLength = 0x42F2,
    kEbmlMaxSizeLength = 0x42F3, kDocType = 0x4282, kDocTypeVersion = 0x4287, kDocTypeReadVersion = 0x4285,
    kSegment = 0x18538067, kInfo = 0x1549A966, kTimecodeScale = 0x2AD7B1, kDuration = 0x4489,
    kMuxingApp = 0x4D80, kWritingApp = 0x5741, kTracks = 0x1654AE6B, kTrackEntry = 0xAE, kTrackNumber = 0xD7,
    kTrackUid = 0x73C5, kTrackType = 0x83, kFlagLacing = 0x9C, kCodecId = 0x86, kCodecPrivate = 0x63A2,
    kDefaultDuration = 0x23E383, kVideo = 0xE0, kPixelWidth = 0xB0, kPixelHeight = 0xBA, kAudio = 0xE1,
    kSamplingFrequency = 0xB5, kChannels = 0x9F, kCluster = 0x1F43B675, kTimecode = 0xE7, kSimpleBlock = 0xA3,
    kCues = 0x1C53BB6B, kCuePoint = 0xBB, kCueTime = 0xB3, kCueTrackPositions = 0xB7, kCueTrack = 0xF7,
    kCueClusterPosition = 0xF1,
};

constexpr uint64_t kTimecodeScaleNs = 1000000; // block times in milliseconds

// Matroska ids already carry their own length marker in the leading bits, so they go out
// unchanged, high byte first and without leading zero bytes: 0x4286 becomes 42 86. Running an id
// through appendSize would add a second marker and spoil it.
void appendId(Bytes &out, uint32_t id)
{
    int bytes = id > 0xFFFFFF ? 4 : id > 0xFFFF ? 3 : id > 0xFF ? 2 : 1;
    while (bytes--)
        out.push_back(static_cast<uint8_t>(id >> (8 * bytes)));
}

// The shortest variable-length size with its length marker.
void appendSize(Bytes &out, uint64_t size)
{
    int length = 1;
    // A size with all value bits set means "unknown size" in EBML, hence the - 1: that value moves
    // up to the next length. So 126 is written as the single byte FE, while 127 takes two bytes,
    // 40 7F. Eight bytes is the longest form.
    while (length < 8 && size >= (uint64_t(1) << (7 * length)) - 1)
        ++length;
    const uint64_t coded = size | (uint64_t(1) << (7 * length));
    for (int i = length - 1; i >= 0; --i)
        out.push_back(static_cast<uint8_t>(coded >> (8 * i)));
}

Bytes element(uint32_t id, const Bytes &body)
{
    Bytes out;
    appendId(out, id);
    appendSize(out, body.size());
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes uintElement(uint32_t id, uint64_t value)
{
    Bytes body;
    // Starts at one byte so that zero still gets a body, a single 00. Otherwise leading zero bytes
    // are dropped: 1000000 is 0F 42 40. The limit of 8 also keeps the shift below the width of the
    // value.
    int bytes = 1;
    while (bytes < 8 && value >> (8 * bytes))
        ++bytes;
    while (bytes--)
        body.push_back(static_cast<uint8_t>(value >> (8 * bytes)));
    return element(id, body);
}

Bytes floatElement(uint32_t id, double value)
{
    uint64_t bits = 0;
    // The bits are copied into an integer and shifted out from the top, which gives the big-endian
    // order EBML asks for on any host. The body is always 8 bytes, also for values a 4-byte float
    // could hold.
    std::memcpy(&bits, &value, sizeof bits);
    Bytes body;
    for (int i = 7; i >= 0; --i)
        body.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    return element(id, body);
}

Bytes stringElement(uint32_t id, const std::string &text)
{
    return element(id, Bytes(text.begin(), text.end()));
}

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const auto &p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Vorbis headers in the Xiph lacing of a Matroska CodecPrivate.
Bytes vorbisPrivate(const std::vector<EncodedPacket> &headers)
{
    // The leading byte is the number of packets less one, so the caller must pass exactly the
    // three Vorbis headers. Only the first two get a size; a reader takes the last one's from what
    // remains of the body.
    Bytes out = {2};
    for (size_t i = 0; i + 1 < headers.size(); ++i) {
        size_t size = headers[i].bytes.size();
        // A size is a run of 255s closed by a byte below 255: 300 gives 255, 45. An exact 255
        // gives 255, 0, and that closing zero must stay, or the reader would add the next size to
        // this one.
        for (; size >= 255; size -= 255)
            out.push_back(255);
        out.push_back(static_cast<uint8_t>(size));
    }
    for (const auto &h : headers)
        out.insert(out.end(), h.bytes.begin(), h.bytes.end());
    return out;
}

// A packet of either track on the common millisecond clock. The bytes are borrowed from the
// caller's packets, which must stay alive and unmoved until the last cluster is built.
struct Block {
    long long timeMs;
    int track;
    bool keyFrame;
    const std::vector<uint8_t> *bytes;
};

Bytes simpleBlock(const Block &block, long long clusterTime)
{
    // A block stores its time as a signed 16-bit distance from its cluster, high byte first: a
    // block at 1040 ms in a cluster at 1000 ms stores 00 28. The time passed in must therefore be
    // the one written as that cluster's timecode.
    const int16_t relative = static_cast<int16_t>(block.timeMs - clusterTime);
    // The track number is itself a one-byte variable-length number, so the 0x80 here is a length
    // marker (track 1 gives 81). The 0x80 in the last byte is something else, the key frame flag.
    Bytes body = {static_cast<uint8_t>(0x80 | block.track), static_cast<uint8_t>(relative >> 8),
                  static_cast<uint8_t>(relative & 0xFF), static_cast<uint8_t>(block.keyFrame ? 0x80 : 0)};
    body.insert(body.end(), block.bytes->begin(), block.bytes->end());
    return element(kSimpleBlock, body);
}

} // namespace

std::vector<uint8_t> muxWebm(const VideoRecipe &recipe, const std::vector<VideoPacket> &video, const Soundtrack &sound,
                             const WebmOptions &options)
{
    // The two maximum lengths match the helpers: appendId writes up to 4 bytes and appendSize up
    // to 8.
    const Bytes header = element(kEbml, concat({uintElement(kEbmlVersion, 1), uintElement(kEbmlReadVersion, 1),
                                                uintElement(kEbmlMaxIdLength, 4), uintElement(kEbmlMaxSizeLength, 8),
                                                stringElement(kDocType, "webm"), uintElement(kDocTypeVersion, 4),
                                                uintElement(kDocTypeReadVersion, 2)}));
    Bytes infoBody = uintElement(kTimecodeScale, kTimecodeScaleNs);
    if (options.declareDuration) {
        // Counted in units of the timecode scale, here milliseconds: 50 frames at 25 fps give
        // 2000. The frame rate must not be zero, here and in the block times below.
        const Bytes duration = floatElement(kDuration, 1000.0 * recipe.frames / recipe.fps);
        infoBody.insert(infoBody.end(), duration.begin(), duration.end());
    }
    infoBody = concat({infoBody, stringElement(kMuxingApp, "assetgen"), stringElement(kWritingApp, "assetgen")});
    const Bytes info = element(kInfo, infoBody);

    Bytes videoTrack = concat({uintElement(kTrackNumber, 1), uintElement(kTrackUid, recipe.seed | 1u),
                               uintElement(kTrackType, 1), uintElement(kFlagLacing, 0),
                               stringElement(kCodecId, recipe.codec == "vp9" ? "V_VP9" : "V_VP8")});
    // The time per frame in nanoseconds, not scaled by the timecode scale: 40000000 at 25 fps. It
    // also tells the length indirectly, so it is left out together with the duration.
    if (options.declareDuration)
        videoTrack = concat({videoTrack, uintElement(kDefaultDuration, 1000000000ull / recipe.fps)});
    // A declared size of zero means none was given, and the track then states the real one. Only
    // the header is affected; the packets are written as they are.
    const uint64_t trackWidth = recipe.declaredWidth ? recipe.declaredWidth : static_cast<uint64_t>(recipe.width);
    const uint64_t trackHeight = recipe.declaredHeight ? recipe.declaredHeight : static_cast<uint64_t>(recipe.height);
    if (options.declareSize)
        videoTrack = concat({videoTrack, element(kVideo, concat({uintElement(kPixelWidth, trackWidth),
                                                                 uintElement(kPixelHeight, trackHeight)}))});
    Bytes tracksBody = element(kTrackEntry, videoTrack);
    if (sound.present())
        tracksBody = concat(
            {tracksBody,
             element(kTrackEntry,
                     concat({uintElement(kTrackNumber, 2), uintElement(kTrackUid, recipe.seed | 2u),
                             uintElement(kTrackType, 2), stringElement(kCodecId, "A_VORBIS"),
                             element(kCodecPrivate, vorbisPrivate(sound.headers)),
                             element(kAudio, concat({floatElement(kSamplingFrequency, sound.rate),
                                                     uintElement(kChannels, static_cast<uint64_t>(sound.channels))}))}))});
    const Bytes tracks = element(kTracks, tracksBody);

    // Every block in time order; a cluster starts at each key frame.
    std::vector<Block> blocks;
    // Times are rounded down to whole milliseconds from the frame number, not summed up, so the
    // error does not grow: at 30 fps frame 10 is at 333 and frame 30 at exactly 1000.
    for (const auto &p : video)
        blocks.push_back({static_cast<long long>(p.frame) * 1000 / recipe.fps, 1, p.keyFrame, &p.bytes});
    // A granule position tells where a packet ends, so each packet starts at the last known
    // position before it. At 44100 Hz a packet following position 22050 is at 500 ms. Packets with
    // a negative position do not move the clock.
    int64_t samplesBefore = 0;
    for (const auto &p : sound.packets) {
        blocks.push_back({samplesBefore * 1000 / sound.rate, 2, true, &p.bytes});
        if (p.granulePosition >= 0)
            samplesBefore = p.granulePosition;
    }
    // The sort must be stable: video was added first, so at equal times a key frame stays ahead of
    // the sound and opens the cluster that the sound then joins.
    std::stable_sort(blocks.begin(), blocks.end(), [](const Block &a, const Block &b) { return a.timeMs < b.timeMs; });

    Bytes clusters, cues;
    long long clusterTime = -1;
    Bytes clusterBody;
    uint64_t clusterPosition = 0;
    // Cue positions count from the first byte of the segment's body, so this sum holds only while
    // info and tracks, in full, are all that precedes the clusters.
    const uint64_t firstClusterPosition = info.size() + tracks.size();
    // Files the open cluster and its cue entry. A negative time means that none is open yet, which
    // makes the call before the first block, or after an empty list, do nothing.
    auto closeCluster = [&]() {
        if (clusterTime < 0)
            return;
        cues = concat({cues, element(kCuePoint, concat({uintElement(kCueTime, static_cast<uint64_t>(clusterTime)),
                                                        element(kCueTrackPositions,
                                                                concat({uintElement(kCueTrack, 1),
                                                                        uintElement(kCueClusterPosition,
                                                                                    clusterPosition)}))}))});
        clusters = concat({clusters, element(kCluster, clusterBody)});
    };
    for (const Block &block : blocks) {
        // The first block opens a cluster whatever it is, as every block needs one to lie in.
        // After that sound never starts one.
        if (clusterTime < 0 || (block.track == 1 && block.keyFrame)) {
            // The old cluster must be closed before its time and position are overwritten, and the
            // new position can only be read once the old bytes are in the list.
            closeCluster();
            clusterTime = block.timeMs;
            clusterPosition = firstClusterPosition + clusters.size();
            clusterBody = uintElement(kTimecode, static_cast<uint64_t>(clusterTime));
        }
        const Bytes b = simpleBlock(block, clusterTime);
        clusterBody.insert(clusterBody.end(), b.begin(), b.end());
    }
    closeCluster();
    // The cues come last, so their own size cannot shift the clusters they point to.
    return concat({header, element(kSegment, concat({info, tracks, clusters, element(kCues, cues)}))});
}

} // namespace assetgen
