#pragma once
// The image over an engine texture. Loading reads the picture file and decodes
// it into the texture object without touching the rendering device (stage 1);
// the first draw creates the texture (stage 2, in GetGraphic), after which the
// source data are dropped unless the image keeps them. A pixel array, once
// asked for or given, is the image's content: changing it marks the image and
// the next GetGraphic uploads the pixels instead.
#include "framework/common/media/CImageBase.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>

class KGraphic;
struct KImageData;
struct KTileRecord;

namespace QVCommon {

class QvImageDidor : public CImageBase {
public:
    // Makes the texture object of the renderer in use (none before a window exists).
    QvImageDidor();
    ~QvImageDidor() override;
    QvImageDidor(const QvImageDidor &) = delete;
    QvImageDidor &operator=(const QvImageDidor &) = delete;

    void Create(int width, int height) override;
    void Clear() override;
    int GetWidth() override { return m_width; }
    int GetHeight() override { return m_height; }
    QvImageDidor *AsImageDidor() override { return this; }
    int GetRows() override { return m_rows; }
    int GetCols() override { return m_cols; }
    int GetCelCount() override { return m_celCount; }
    bool LoadFromFile(const std::wstring &path, bool withAlpha) override;
    int GetCelWidth() override;
    int GetCelHeight() override;
    Rect GetCelRectByIndex(int cel) override;
    Rect GetCelRect(int column, int row) override;
    int GetAnimCel(int timeMs) override { return m_anim.GetCel(timeMs); }
    Rect GetAnimCelRect(int timeMs) override;
    bool HasBits() override { return m_pixels != nullptr; }
    uint8_t *GetAlphaBits() override;
    uint32_t *GetBits() override;
    void SetBits(const uint32_t *pixels, int width, int height) override;
    void SetPurgeAfterUpload(bool purge) override { m_purgeAfterUpload = purge; }
    void BitsChanged() override { m_bitsChanged = true; }
    void SetHighQuality(bool highQuality) override { m_highQuality = highQuality; }
    bool GetHighQuality() override { return m_highQuality; }
    void SetWrapMode(int mode) override;
    int GetWrapMode() override { return m_wrapMode; }
    bool GetNoFiltering() override { return m_noFiltering; }
    void SetNoFiltering(bool noFiltering) override { m_noFiltering = noFiltering; }
    void SetRows(int rows) override { m_rows = rows; }
    void SetCols(int cols) override { m_cols = cols; }
    void SetCelCount(int count) override { m_celCount = count; }
    void SetAnimInfo(const ImageAnimInfo &info) override { m_anim = info; }
    ImageAnimInfo &GetAnimInfo() override { return m_anim; }
    void BindTexture(int32_t stage, bool enable, bool clear) override;
    void *GetNativeTexture(int32_t textureIndex) override;
    bool IsLoaded() override { return m_loaded; }
    bool IsUploaded() override { return m_uploaded; }
    bool IsReady() override;
    bool MakeRenderTarget(int width, int height, bool quality, bool alpha, bool depth) override;
    void MarkForClear() override;
    void BeginRenderToTarget() override;
    void EndRenderToTarget() override;
    bool IsRenderTargetLost() override;
    void SetIntProperty(int key, int value) override { m_intProperties[key] = value; }
    int GetIntProperty(int key) override;

    // Uploads what changed or was never uploaded, then returns the texture
    // object (also when the upload failed; it is tried again next time).
    KGraphic *GetGraphic();
    bool LoadFromFileA(const std::string &path, bool withAlpha);
    // Texture load from the file data: 1 decodes only, 2 creates the texture
    // from what 1 decoded, 0 does both.
    bool Upload(int stage);
    // Texture load from the pixel array.
    bool UploadBits();
    void LoadAlphaCompanionA(const std::string &path);
    // Reads "_name.ext", else "name_.ext" beside the picture (ext .gif, .jpg,
    // .png in that order) as the alpha picture.
    void LoadAlphaCompanion(const std::wstring &path);
    // Frees the pixel array and the source data; the texture stays.
    void Release();

    // The files as they were actually read; empty when there are none.
    const std::wstring &GetPath() const { return m_path; }
    const std::wstring &GetAlphaPath() const { return m_alphaPath; }

    // Where new images get their texture object: the renderer factory unless
    // replaced (tests and tools without a window install their own; null
    // restores the factory).
    using TextureMaker = KGraphic *(*)();
    static void SetTextureMaker(TextureMaker maker);

private:
    struct FileBytes {
        std::unique_ptr<unsigned char[]> data;
        size_t size = 0;
        void Free()
        {
            data.reset();
            size = 0;
        }
    };

    bool ReadFirstOf(const std::wstring &base, const wchar_t *const *suffixes, FileBytes &out,
                     std::wstring &usedPath);
    bool PlanTiles(KTileRecord *plan, bool &tiled);
    bool DecodeSource(FileBytes &file, const std::wstring &path, bool keepData, KImageData &out);

    std::wstring m_path;
    std::wstring m_alphaPath;
    int m_width = 0;
    int m_height = 0;
    int m_rows = 1;
    int m_cols = 1;
    int m_celCount = 1;
    ImageAnimInfo m_anim;
    bool m_loaded = false;
    bool m_uploaded = false;
    FileBytes m_file;
    FileBytes m_alphaFile;
    bool m_noFiltering = false;
    std::unique_ptr<uint8_t[]> m_alphaMask;
    std::unique_ptr<uint32_t[]> m_pixels;
    bool m_bitsChanged = false;
    bool m_purgeAfterUpload = true;
    KGraphic *m_texture = nullptr;
    int m_wrapMode = 0;
    bool m_highQuality = true;
    bool m_tooLargeLogged = false;
    std::map<int, int> m_intProperties;
};

// The image as QvImageDidor; null for null or any other kind.
QvImageDidor *ToImageDidor(CImageBase *image);

} // namespace QVCommon
