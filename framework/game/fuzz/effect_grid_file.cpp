// Arbitrary bytes as a grid animation file: loaded into a grid over a small
// picture, updated at several times with and without looping (and with an
// offset), and drawn into a graphics that records the meshes it is given.
// Whatever the file says, no crash, unbounded allocation or read outside
// the mesh.
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/game/effects/CGridAnimation.h"
#include "framework/game/fuzz/fuzz_user_folder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace {

class MeshRecorder : public QVCommon::Graphics {
public:
    MeshRecorder() : Graphics(nullptr) {}
    void DrawMesh(QVCommon::CImageBase *, const QVCommon::TexturedVertex *vertices, int columns, int rows,
                  bool) override
    {
        // Every vertex the mesh claims is read, as the renderer would.
        for (int i = 0; i < columns * rows; ++i)
            sum = sum + vertices[i].x + vertices[i].y + vertices[i].u + vertices[i].v;
    }
    volatile float sum = 0.0f;
};

// A 4 x 4 picture in the scratch folder, which becomes the current folder once.
QVCommon::CSpriteImage &Picture()
{
    static QVCommon::CSpriteImage *picture = [] {
        std::filesystem::current_path(fuzzfolder::NewScratchFolder("fuzz-effect-grid"));
        static const unsigned char kBmp[] = {
            'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 4, 0, 0, 0, 4, 0, 0, 0, 1, 0, 24, 0, 0, 0,
            0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        };
        std::ofstream file("p.bmp", std::ios::binary);
        file.write(reinterpret_cast<const char *>(kBmp), sizeof kBmp);
        for (int i = 0; i < 48; ++i)
            file.put(static_cast<char>(i * 5));
        file.close();
        return new QVCommon::CSpriteImage(false, L"p.bmp", true, false);
    }();
    return *picture;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QVCommon::CSpriteImage &picture = Picture();
    std::ofstream("g.xml", std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char *>(data), size);
    MeshRecorder graphics;
    for (bool loop : {false, true}) {
        QVGame::CGridAnimation grid(&picture, QVCommon::Rect(0, 0, 4, 4));
        grid.scaleX = 1.5f;
        grid.angle = 30.0f;
        grid.pivotX = 2.0f;
        grid.Load(L"g.xml");
        grid.loop = loop;
        grid.drawMode = loop ? 1 : 0;
        grid.SetPosition(7.0f, -3.0f);
        for (int ms : {0, 16, 40, 999, 123456, -5, 2147483647}) {
            grid.Update(ms);
            grid.Draw(&graphics);
        }
    }
    return 0;
}
