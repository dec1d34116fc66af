#pragma once
// One picture or text of a diary record, as drawn on a page or in the middle
// of the screen. An item placed at (0, 0) on a page is a full-page
// illustration: its picture and text go to fixed places whatever the page,
// and its text is shown (and stays) at scale 2.5.
#include "framework/common/graphics/QvTransform.h"
#include "framework/game/play/book/CBookDescription.h"

#include <memory>

namespace QVCommon {
class CSpriteImage;
class Graphics;
class UILabel;
} // namespace QVCommon

namespace QVGame {

class CBookPageItem {
public:
    // Text box of a full-page text (X, Y, Width and Height all 0).
    static constexpr int kFullPageTextWidth = 391;
    static constexpr int kFullPageTextHeight = 516;
    // Where a full-page illustration's picture and text are centred.
    static constexpr float kFixedImageX = 393.0f;
    static constexpr float kFixedImageY = 355.0f;
    static constexpr float kFixedTextX = 655.0f;
    static constexpr float kFixedTextY = 101.0f;
    static constexpr double kFixedTextScale = 2.5;

    // A text only with both a text id and a font; a picture when named. A
    // picture that has a size gives the item its size.
    explicit CBookPageItem(const CBookItemDescription &description);
    // Deletes the label; the picture's data is let go.
    ~CBookPageItem();
    CBookPageItem(const CBookPageItem &) = delete;
    CBookPageItem &operator=(const CBookPageItem &) = delete;

    // The item at a page origin (x, y); centred drawing applies no picture
    // scale and never takes the fixed places.
    void Draw(QVCommon::Graphics *g, int x, int y, float alpha, bool centred);

    // The transforms Draw uses (the text's may switch the item to the fixed
    // text scale, as drawing does).
    QVCommon::QvTransform ImageTransform(int x, int y, bool centred) const;
    QVCommon::QvTransform TextTransform(int x, int y, bool centred);
    // The label's text scale.
    float TextScale() const;

    QVCommon::UILabel *GetLabel() const { return m_label.get(); }
    QVCommon::CSpriteImage *GetImage() const { return m_image; }

    int X, Y, Width, Height;
    double ScaleX, ScaleY;
    float Rotation;
    int CR, CG, CB, CA;

private:
    bool IsFixedPlace(bool centred) const { return X == 0 && Y == 0 && !centred; }
    // The rotation, when there is one, in radians.
    void Rotate(QVCommon::QvTransform &transform) const;

    std::unique_ptr<QVCommon::UILabel> m_label;
    QVCommon::CSpriteImage *m_image = nullptr;
};

} // namespace QVGame
