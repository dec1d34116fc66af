/*
 * Builds a help window from one section of the game description and shows it until a mouse
 * release. The constructor reads the background and its position, then creates the labels relative
 * to that position and fits the header to its rectangle. Draw fades the picture and the labels
 * together from the dialog's alpha.
 */
#include "framework/game/dialogs/MinigameHelpDialog.h"

#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteFont.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/common/ui/UILabel.h"
#include "framework/game/dialogs/dialog_text.h"
#include "framework/game/flow/CController.h"
#include "framework/game/scene/CGameDescription.h"

namespace QVGame {

namespace {

const wchar_t *const kSection = L"MinigameHelpWnd";
// How far a shrunk header moves down per unit of shrinking.
constexpr float kHeaderDrop = 33.0f;

// Null without a controller. The helpers below then return empty values, so the constructor needs
// no checks of its own for them.
const CGameDescription *Description()
{
    CController *controller = GetController();
    return controller ? controller->GetGameDescription() : nullptr;
}

std::wstring Info(const std::wstring &key)
{
    const CGameDescription *description = Description();
    return description ? description->GetInfoString(kSection, key) : std::wstring();
}

QVCommon::Rect InfoRect(const std::wstring &key)
{
    const CGameDescription *description = Description();
    return description ? description->GetInfoRect(kSection, key) : QVCommon::Rect();
}

QVCommon::Color InfoColor(const std::wstring &key)
{
    const CGameDescription *description = Description();
    return description ? description->GetInfoColor(kSection, key) : QVCommon::Color();
}

bool HasInfo(const std::wstring &key)
{
    const CGameDescription *description = Description();
    return description && description->HasInfo(kSection, key);
}

} // namespace

// The null listener means that nobody is told a result; the window only opens and closes.
MinigameHelpDialog::MinigameHelpDialog(const std::wstring &headerId, const std::wstring &descriptionId)
    : CGameDialogBase(L"MinigameHelp", nullptr, true)
{
    m_background = QVCommon::GetControlImage(Info(L"BackImage"));
    const CGameDescription *description = Description();
    // Must be read before the first AddLabel call, which adds this position to each label's own.
    if (description)
        m_backPosition = description->GetInfoPoint(kSection, L"BackLocation");

    m_header = AddLabel(L"mgh_header", L"TextHeader", GetLocalText(headerId), 1.0f);
    // A header without a font counts as width 0 and so gets the largest scale.
    const int textWidth = m_header->font ? m_header->font->GetStringWidth(m_header->GetText()) : 0;
    const float scale = HeaderScale(m_header->width, textWidth);
    m_header->SetScale(scale);
    // Moves the smaller text down to make up for its lost height. At scale 0.5 the shift is 16.5,
    // so y = 100 becomes 116; even the largest scale, 0.8, shifts it by 6.6.
    m_header->y = static_cast<int>(static_cast<float>(m_header->y) + (1.0f - scale) * kHeaderDrop);

    m_description = AddLabel(L"mgh_desc", L"TextDesc", GetLocalText(descriptionId), 0.9f);
    if (HasInfo(L"TextCloseRect"))
        m_closeHint = AddLabel(L"mgh_close", L"TextClose", GetLocalText(L"STR_MG_HELP_CLOSE"), 0.6f);
    // The close button belongs to the touch-screen layouts only.
    m_buttons.push_back(nullptr);
}

MinigameHelpDialog::~MinigameHelpDialog()
{
    QVCommon::UnloadControlSprite(m_background);
}

float MinigameHelpDialog::HeaderScale(int rectWidth, int textWidth)
{
    if (textWidth <= 0)
        return kLargestHeaderScale;
    // A rectangle 410 wide and a text 800 wide give 400 / 800 = 0.5. A text 400 wide would give
    // 1.0, which is cut to 0.8.
    const float fitted = static_cast<float>(rectWidth - 10) / static_cast<float>(textWidth);
    return fitted < kLargestHeaderScale ? fitted : kLargestHeaderScale;
}

QVCommon::UILabel *MinigameHelpDialog::AddLabel(const wchar_t *name, const std::wstring &key, const std::wstring &text,
                                                float scale)
{
    // The key is a prefix: "TextHeader" reads "TextHeaderRect", "TextHeaderFont" and
    // "TextHeaderColor". A new label therefore needs these three entries in the section.
    const QVCommon::Rect rect = InfoRect(key + L"Rect");
    auto *label = new QVCommon::UILabel(name, Info(key + L"Font"), rect.width, rect.height, false);
    label->SetColor(InfoColor(key + L"Color"));
    label->SetText(text);
    label->SetOffset(0, 0);
    label->SetScale(scale);
    label->x = m_backPosition.x + rect.x;
    label->y = m_backPosition.y + rect.y;
    // The list takes ownership; the returned pointer is only for further adjustment.
    m_labels.push_back(label);
    return label;
}

void MinigameHelpDialog::Draw(QVCommon::Graphics *g)
{
    CGameDialogBase::Draw(g);
    if (m_background) {
        g->SetColorizeImages(true);
        g->SetColor(QVCommon::Color(255, 255, 255, m_alpha));
        m_background->DrawXY(g, m_backPosition.x, m_backPosition.y);
        g->SetColorizeImages(false);
    }
    // Labels take an opacity from 0 to 1, while the picture takes the alpha from 0 to 255: alpha
    // 51 is opacity 0.2.
    const float opacity = static_cast<float>(m_alpha) / 255.0f;
    for (QVCommon::UILabel *label : m_labels)
        if (label && label->visible)
            label->Draw(g, label->x, label->y, opacity, true);
    DrawButtons(g);
}

void MinigameHelpDialog::MouseUp(int px, int py, int button, int clicks)
{
    CGameDialogBase::MouseUp(px, py, button, clicks);
    // Closes wherever the release falls, after the base has handled it.
    Close(false);
}

void MinigameHelpDialog::OnButtonPressed(int id)
{
    if (id == 0)
        Close(false);
}

} // namespace QVGame
