#pragma once
// A drawing context without a device that records, besides texts and fills,
// where pictures are put: plain and stretched pictures with their place and
// size, transformed ones with the place their centre maps to.
#include "framework/common/graphics/QvTransform.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/tests/RecordingGraphics.h"

#include <vector>

class ImageRecordingGraphics : public RecordingGraphics {
public:
    struct Picture {
        QVCommon::CImageBase *image;
        QVCommon::Rect place; // width and height -1 when not stretched
        int alpha;
    };

    void DrawImageXY(QVCommon::CImageBase *image, int x, int y) override
    {
        pictures.push_back({image, QVCommon::Rect(x, y, -1, -1), GetColor()->a});
    }
    void DrawImageStretched(QVCommon::CImageBase *image, int x, int y, int width, int height) override
    {
        pictures.push_back({image, QVCommon::Rect(x, y, width, height), GetColor()->a});
    }
    void DrawImageTransformedWhole(QVCommon::CImageBase *image, QVCommon::QvTransform *transform, float x,
                                   float y) override
    {
        float px = 0.0f, py = 0.0f;
        transform->GetMatrix().Apply(x, y, px, py);
        pictures.push_back({image, QVCommon::Rect(static_cast<int>(px), static_cast<int>(py), -1, -1), GetColor()->a});
    }

    // The places the sprite's picture was put, in order.
    std::vector<QVCommon::Rect> PlacesOf(QVCommon::CSpriteImage *sprite) const
    {
        std::vector<QVCommon::Rect> places;
        for (const Picture &picture : pictures)
            if (sprite && picture.image == sprite->GetImage())
                places.push_back(picture.place);
        return places;
    }

    std::vector<Picture> pictures;
};
