#pragma once
// A graphics object that draws nothing and records what effects hand it:
// textured triangles one by one, triangle strips and meshes with the colour
// of the moment, and batch quads with the picture of their batch; and, in
// their order, the pictures drawn whole with the clip rectangle they were
// drawn in, and the batches begun.
#include "engine/window/KWindow.h"
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/graphics/Graphics.h"

#include <array>
#include <vector>

class DrawRecorder : public QVCommon::Graphics {
public:
    DrawRecorder() : Graphics(nullptr) {}
    ~DrawRecorder() override { SetScreenPixelsSkipped(false); }

    // What the base hands on to the engine (whole pictures, text) is
    // prepared and sent as in a frame but writes no pixels: nothing reads
    // them, and on the software renderer filling them took most of a
    // recorded frame. Drawing through another context brings the pixels of
    // its own targets back; the recorder's end brings back the screen's.
    void PrepareTarget() override
    {
        SetScreenPixelsSkipped(true);
        if (QVCommon::QvAppBaseDidor *app = QVCommon::GetAppBase())
            if (KWindow *window = app->GetWindow())
                window->setPixelsDiscarded(true);
    }
    void BeginBatch(QVCommon::CImageBase *image) override
    {
        m_batch = image;
        ++batches;
    }
    void EndBatch() override { m_batch = nullptr; }
    void DrawLine(int, int, int, int) override { ++lines; }
    void SetClipRect(int x, int y, int width, int height, bool ignoreTransform) override
    {
        m_clip = {true, QVCommon::Rect(x, y, width, height)};
        Graphics::SetClipRect(x, y, width, height, ignoreTransform);
    }
    void ClearClipRect() override
    {
        m_clip = {};
        Graphics::ClearClipRect();
    }
    void DrawImage(QVCommon::CImageBase *image, int x, int y, bool flipX, bool flipY) override
    {
        pictures.push_back({image, m_clip});
        Graphics::DrawImage(image, x, y, flipX, flipY);
    }
    void DrawImageMatrix(QVCommon::CImageBase *image, const QVCommon::Matrix3 &matrix, const QVCommon::Rect &src,
                         const QVCommon::Rect &dest, float x, float y) override
    {
        pictures.push_back({image, m_clip});
        Graphics::DrawImageMatrix(image, matrix, src, dest, x, y);
    }

    void DrawTriangleTex(QVCommon::CImageBase *, const QVCommon::TexturedVertex &a, const QVCommon::TexturedVertex &b,
                         const QVCommon::TexturedVertex &c, bool) override
    {
        triangles.push_back({a, b, c});
        triangleAlphas.push_back(GetColor()->a);
    }
    void DrawTrianglesTexStrip(QVCommon::CImageBase *, const QVCommon::TexturedTriangle *strip, int count,
                               bool) override
    {
        strips.emplace_back(strip, strip + count);
        stripAlphas.push_back(GetColor()->a);
    }
    void DrawMesh(QVCommon::CImageBase *, const QVCommon::TexturedVertex *vertices, int columns, int rows,
                  bool) override
    {
        mesh.assign(vertices, vertices + columns * rows);
        meshColumns = columns;
        meshRows = rows;
        meshColour = *GetColor();
    }
    void BatchAddQuad(float, float, float, float, float dx, float dy, float, float, float alpha, bool, bool, float,
                      float) override
    {
        quads.push_back({dx, dy, alpha});
        quadPictures.push_back(m_batch);
    }

    struct Clip {
        bool on = false;
        QVCommon::Rect rect;
    };
    struct Picture {
        QVCommon::CImageBase *image;
        Clip clip;
    };
    std::vector<Picture> pictures;
    int batches = 0;
    std::vector<std::array<QVCommon::TexturedVertex, 3>> triangles;
    std::vector<int> triangleAlphas;
    std::vector<std::vector<QVCommon::TexturedTriangle>> strips;
    std::vector<int> stripAlphas;
    std::vector<QVCommon::TexturedVertex> mesh;
    int meshColumns = 0;
    int meshRows = 0;
    QVCommon::Color meshColour;
    int lines = 0;
    // Where each quad went and its alpha.
    std::vector<std::array<float, 3>> quads;
    std::vector<QVCommon::CImageBase *> quadPictures;

private:
    QVCommon::CImageBase *m_batch = nullptr;
    Clip m_clip;
};
