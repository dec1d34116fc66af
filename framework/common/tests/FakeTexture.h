/*
 * Replaces the texture behind an image so that tests can count decodes and uploads. While a
 * FakeTextures object lives, new images receive a FakeTexture, which enters itself in s_live until
 * it is destroyed. Both file loaders run through Load, whose stage argument selects decoding,
 * uploading or both. TextureOf leads from an image back to its recorder.
 */
#pragma once
// An engine texture without a rendering device, for the image tests: stage 1
// decodes with the engine codecs as the real texture does, the other stages
// and the drawing calls only record what they were given.
#include "engine/image/image_codecs.h"
#include "engine/tests/NullGraphic.h"
#include "engine/texture/tile_plan.h"
#include "framework/common/media/QvImageDidor.h"

#include <string>
#include <vector>

class FakeTexture : public NullGraphic {
public:
    FakeTexture() : NullGraphic(s_list) { s_live.push_back(this); }
    // Erasing keeps the order of the others, so s_live stays in order of construction.
    ~FakeTexture() override { std::erase(s_live, this); }

    // The textures of the images made while a FakeTextures object lives.
    static std::vector<FakeTexture *> s_live;

    bool loadImageMemory(const char *name, const unsigned char *data, int32_t size, bool highQuality, bool alpha,
                         bool, int stage, const KTileRecord *plan) override
    {
        return Load(name, data, size, nullptr, nullptr, 0, highQuality, alpha, stage, plan);
    }
    bool loadImageMemoryWithMask(const char *name, const unsigned char *data, int32_t size, const char *maskName,
                                 const unsigned char *maskData, int32_t maskSize, bool highQuality, bool, int stage,
                                 const KTileRecord *plan) override
    {
        return Load(name, data, size, maskName, maskData, maskSize, highQuality, true, stage, plan);
    }
    bool loadPixels(const uint32_t *pixels, int32_t w, int32_t h, bool, bool, bool, const KTileRecord *plan) override
    {
        ++pixelUploads;
        lastPlanLength = tilePlanLength(plan);
        // The pixels are copied, so a test can compare them after the caller's buffer is gone. The
        // cast comes before the multiplication so that the product is computed in size_t.
        uploadedPixels.assign(pixels, pixels + static_cast<size_t>(w) * h);
        width = w;
        height = h;
        // The upload is recorded even when it is told to fail, so a test can count failed attempts
        // too.
        return !failUploads;
    }
    bool makeRenderTarget(int32_t w, int32_t h, bool, bool, bool) override
    {
        renderTarget = true;
        width = w;
        height = h;
        return true;
    }
    void setTextureWrap(int32_t mode) override { wrapMode = mode; }
    void setSmoothFiltering(bool smooth) override { smoothFiltering = smooth; }
    float getWidth() override { return static_cast<float>(width); }
    float getHeight() override { return static_cast<float>(height); }

    int decodes = 0;
    int fileUploads = 0;
    int pixelUploads = 0;
    // Stays -1 until an upload happens; decoding alone does not touch it.
    int lastPlanLength = -1;
    bool lastLoadHadMask = false;
    bool lastHighQuality = false;
    bool failUploads = false;
    bool renderTarget = false;
    bool smoothFiltering = false;
    int wrapMode = -1;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> uploadedPixels;

private:
    bool Load(const char *name, const unsigned char *data, int32_t size, const char *maskName,
              const unsigned char *maskData, int32_t maskSize, bool highQuality, bool, int stage,
              const KTileRecord *plan)
    {
        lastHighQuality = highQuality;
        lastLoadHadMask = maskData != nullptr;
        if (stage != K_LOAD_UPLOAD_ONLY) {
            // Counted before the codec runs, so a picture that cannot be decoded still counts as a
            // decode.
            ++decodes;
            KImageData picture;
            if (!decodeImageData(picture, getImageFormat(name), data, static_cast<size_t>(size)))
                return false;
            // The mask only has to decode; its pixels are dropped and the size comes from the
            // picture. A bad mask returns before width and height change.
            if (maskData) {
                KImageData mask;
                if (!decodeImageData(mask, getImageFormat(maskName), maskData, static_cast<size_t>(maskSize)))
                    return false;
            }
            width = picture.width;
            height = picture.height;
        }
        // An upload-only call arrives here without decoding and keeps the size from an earlier
        // decode.
        if (stage != K_LOAD_DECODE_ONLY) {
            ++fileUploads;
            lastPlanLength = tilePlanLength(plan);
            return !failUploads;
        }
        return true;
    }

    static inline KObjectList s_list;
};

// Inline, so that several test sources can include the header and share one list.
inline std::vector<FakeTexture *> FakeTexture::s_live;

// Images made while this lives get a FakeTexture.
struct FakeTextures {
    FakeTextures() { QVCommon::QvImageDidor::SetTextureMaker([]() -> KGraphic * { return new FakeTexture; }); }
    // Sets null rather than an earlier maker, so two of these must not overlap: the first to end
    // would take the fake away from the other.
    ~FakeTextures() { QVCommon::QvImageDidor::SetTextureMaker(nullptr); }
};

// Gives null when the image is no QvImageDidor or has no graphic. The cast is unchecked, so the
// image's texture must have been made while a FakeTextures object lived.
inline FakeTexture *TextureOf(QVCommon::CImageBase *image)
{
    auto *didor = QVCommon::ToImageDidor(image);
    return didor ? static_cast<FakeTexture *>(didor->GetGraphic()) : nullptr;
}
