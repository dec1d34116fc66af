/*
 * Builds and draws the picture, the text or both of one diary item, the picture first so that the
 * text lies over it. The constructor creates the parts the description names and settles the
 * item's size, which the transforms and the record's centring read later. Draw works out a new
 * transform for each part on every call. The picture's scale is part of its transform, while the
 * text's scale is handed to the label separately.
 */
#include "framework/game/play/book/CBookPageItem.h"

#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/common/ui/UILabel.h"
#include "framework/game/dialogs/dialog_text.h"

#include <algorithm>
#include <numbers>

namespace QVGame {

CBookPageItem::CBookPageItem(const CBookItemDescription &description)
    : X(description.X), Y(description.Y), Width(description.Width), Height(description.Height),
      ScaleX(description.ScaleX), ScaleY(description.ScaleY), Rotation(description.Rotation), CR(description.CR),
      CG(description.CG), CB(description.CB), CA(description.CA)
{
    if (!description.Text.empty() && !description.Font.empty()) {
        // Tested before the picture below can change the size, so an item of four zeros with both
        // a text and a picture still gets the 391 by 516 text box.
        const bool fullPage = X == 0 && Y == 0 && Width == 0 && Height == 0;
        // A turned text is rendered once into its own picture, since the
        // label itself only moves and scales.
        m_label = std::make_unique<QVCommon::UILabel>(L"pi_" + description.Text, description.Font,
                                                      fullPage ? kFullPageTextWidth : Width,
                                                      fullPage ? kFullPageTextHeight : Height, Rotation != 0.0f);
        m_label->SetText(GetLocalText(description.Text));
        // Draw replaces this black with the item's own colour on each call.
        m_label->SetColor(QVCommon::Color(0, 0, 0, 255));
    }
    if (!description.Image.empty()) {
        if (QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager())
            m_image = sprites->GetImageSprite(description.Image, true, true);
        // A picture that cannot load has no size: the item keeps its own.
        if (m_image && m_image->GetWidth() > 0 && m_image->GetHeight() > 0) {
            Width = m_image->GetWidth();
            Height = m_image->GetHeight();
        }
    }
}

CBookPageItem::~CBookPageItem()
{
    QVCommon::UnloadControlSprite(m_image);
}

void CBookPageItem::Rotate(QVCommon::QvTransform &transform) const
{
    if (Rotation != 0.0f)
        transform.RotateRad(Rotation * std::numbers::pi_v<float> / 180.0f);
}

QVCommon::QvTransform CBookPageItem::ImageTransform(int x, int y, bool centred) const
{
    QVCommon::QvTransform transform;
    // The fixed point is already the picture's centre, so the half size added further down is left
    // out here.
    if (IsFixedPlace(centred)) {
        transform.Scale(static_cast<float>(ScaleX), static_cast<float>(ScaleY));
        Rotate(transform);
        transform.Translate(kFixedImageX, kFixedImageY);
        return transform;
    }
    // The halves are whole numbers: a 101 by 50 picture is shifted by 50 and 25.
    transform.Translate(static_cast<float>(Width / 2), static_cast<float>(Height / 2));
    if (!centred)
        transform.Scale(static_cast<float>(ScaleX), static_cast<float>(ScaleY));
    Rotate(transform);
    transform.Translate(static_cast<float>(x + X), static_cast<float>(y + Y));
    return transform;
}

QVCommon::QvTransform CBookPageItem::TextTransform(int x, int y, bool centred)
{
    QVCommon::QvTransform transform;
    // The label's own size is used when there is one, since a picture may have replaced the item's
    // Width and Height.
    const int width = m_label ? m_label->width : Width;
    const int height = m_label ? m_label->height : Height;
    transform.Translate(static_cast<float>(width / 2), static_cast<float>(height / 2));
    Rotate(transform);
    if (IsFixedPlace(centred)) {
        // This changes the item itself, which is why the method is not const; TextScale returns
        // 2.5 from here on.
        ScaleX = ScaleY = kFixedTextScale;
        transform.Translate(kFixedTextX, kFixedTextY);
    } else {
        transform.Translate(static_cast<float>(x + X), static_cast<float>(y + Y));
    }
    return transform;
}

float CBookPageItem::TextScale() const
{
    // The label takes one scale for both directions, so the smaller is used: 0.5 and 0.8 give 0.5.
    return static_cast<float>(std::min(ScaleX, ScaleY));
}

void CBookPageItem::Draw(QVCommon::Graphics *g, int x, int y, float alpha, bool centred)
{
    if (m_image) {
        QVCommon::QvTransform transform = ImageTransform(x, y, centred);
        g->SetColorizeImages(true);
        g->SetColor(QVCommon::Color(255, 255, 255, static_cast<int>(255.0f * alpha)));
        m_image->DrawTransform(g, &transform, 0.0f, 0.0f);
        g->SetColorizeImages(false);
    }
    if (m_label) {
        QVCommon::QvTransform transform = TextTransform(x, y, centred);
        // The scale must be read after TextTransform, which may just have set it to the fixed
        // value.
        m_label->SetScale(TextScale());
        // The two alphas multiply: a CA of 200 at alpha 0.5 draws the text at 100.
        m_label->SetColor(QVCommon::Color(CR, CG, CB, static_cast<int>(static_cast<float>(CA) * alpha)));
        m_label->DrawTransformed(g, transform, 1.0f);
    }
}

} // namespace QVGame
