/*
 * Converts decoded video frames of any output mode into one pixel layout, then reads the stamped
 * frame number from the result or saves it as a PNG. pictureOf does the conversion with a byte map
 * derived from the mode's name. The other two functions rely on its layout: 32 bits a pixel, red
 * in the lowest byte, rows without gaps.
 */
#include "tools/videodump/FramePicture.h"

#include "engine/image/image_codecs.h"
#include "platform/fs/AtomicFile.h"
#include "tools/videodump/FrameStamp.h"

#include <cstring>
#include <memory>

namespace videodump {

namespace {

// Which channel each byte of a pixel holds: 0..3 for red, green, blue,
// alpha, -1 for an unused byte.
std::vector<int> channelsOf(const std::string &name, bool &hasAlpha)
{
    // Grey bytes set all three colours.
    std::string bytes = name;
    // Grey names are rewritten first, because the loop below would take their G, R and Y for
    // channels. GREY3 is tried before GREY, which it contains; otherwise the 3 would be left over
    // as an unused byte.
    if (const size_t grey = bytes.find("GREY3"); grey != std::string::npos)
        bytes = bytes.substr(0, grey) + "LLL" + bytes.substr(grey + 5);
    else if (const size_t single = bytes.find("GREY"); single != std::string::npos)
        bytes = bytes.substr(0, single) + "L" + bytes.substr(single + 4);
    std::vector<int> channels;
    hasAlpha = false;
    for (char c : bytes) {
        switch (c) {
        // Y, U and V go unconverted into the places of red, green and blue.
        case 'R': case 'Y': channels.push_back(0); break;
        case 'G': case 'U': channels.push_back(1); break;
        case 'B': case 'V': channels.push_back(2); break;
        case 'A': channels.push_back(3); hasAlpha = true; break;
        case 'L': channels.push_back(4); break; // one byte for all three
        // An unused byte still takes an entry, so that the bytes after it keep their positions.
        default: channels.push_back(-1); break;
        }
    }
    return channels;
}

} // namespace

Picture pictureOf(const QVCommon::VideoFrame &frame, QVCommon::VideoOutputMode mode)
{
    Picture picture;
    picture.width = frame.getWidth();
    picture.height = frame.getHeight();
    const std::vector<int> channels = channelsOf(QVCommon::videoModeName(mode), picture.hasAlpha);
    const int bytesPerPixel = frame.getBytesPerPixel();
    picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
    const uint8_t *in = frame.getBuffer();
    // The buffer is read as packed rows: the pointer moves on by one pixel each time, with no
    // padding at a row's end.
    for (size_t i = 0; i < picture.pixels.size(); ++i, in += bytesPerPixel) {
        // Alpha starts opaque for the modes that have no alpha byte.
        uint8_t rgba[4] = {0, 0, 0, 255};
        for (int b = 0; b < bytesPerPixel && b < static_cast<int>(channels.size()); ++b) {
            // The value 4 has to be handled before the indexing below, as rgba has only the places
            // 0 to 3.
            if (channels[b] == 4)
                rgba[0] = rgba[1] = rgba[2] = in[b];
            else if (channels[b] >= 0)
                rgba[channels[b]] = in[b];
        }
        // Alpha is widened to unsigned first, because 255 << 24 does not fit in a signed int.
        picture.pixels[i] = rgba[0] | rgba[1] << 8 | rgba[2] << 16 | static_cast<uint32_t>(rgba[3]) << 24;
    }
    return picture;
}

int readFrameNumber(const Picture &picture, const std::string &clipName, QVCommon::VideoOutputMode mode)
{
    const auto endsWith = [&](const char *ending) {
        const size_t n = std::strlen(ending);
        // The length test comes first, since size() - n would wrap around for a name shorter than
        // the ending.
        return clipName.size() >= n && clipName.compare(clipName.size() - n, n, ending) == 0;
    };
    const bool maskShown = !QVCommon::videoModeHasAlpha(mode);
    // In a mode without alpha, such clips show their mask as part of the picture, so the stamp is
    // looked for in the left half ("_a.ogv") or the upper half ("_va.ogv"). No name matches both
    // endings.
    const int width = maskShown && endsWith("_a.ogv") ? picture.width / 2 : picture.width;
    const int height = maskShown && endsWith("_va.ogv") ? picture.height / 2 : picture.height;
    return framestamp::read(width, height, [&](int x, int y) {
        // Rows are still picture.width apart, even when only half of each is read.
        const uint32_t p = picture.pixels[static_cast<size_t>(y) * picture.width + x];
        return static_cast<int>(((p & 0xFF) + (p >> 8 & 0xFF) + (p >> 16 & 0xFF)) / 3);
    });
}

bool writePng(const std::string &path, const Picture &picture)
{
    KImageData image;
    if (!allocateImageData(image, picture.width, picture.height))
        return false;
    std::copy(picture.pixels.begin(), picture.pixels.end(), image.pixels);
    image.hasAlpha = picture.hasAlpha;
    unsigned char *encoded = nullptr;
    size_t size = 0;
    if (!encodeImageData(image, K_IMAGE_PNG, encoded, size))
        return false;
    // Takes over the encoder's buffer so that it is released whether or not the write succeeds.
    std::unique_ptr<unsigned char[]> owned(encoded);
    return platform::fs::writeFileAtomically(path, encoded, size);
}

} // namespace videodump
