#pragma once
// The steps of the tutorial file: hint windows with a text, a highlighted
// area and arrows, shown once when the player first meets a situation.
//
// The file has a root "Tutorials" holding one "Tutorial" per step, each
// holding its "Arrow"s. Only elements at exactly those places count; every
// other element is passed over. What was read before a damaged part stays.
#include "framework/common/graphics/geometry.h"

#include <optional>
#include <string>
#include <vector>

namespace QVGame {

struct TutorialArrow {
    QVCommon::Point start;
    QVCommon::Point end;
    QVCommon::Point center;
    // Degrees; on screen an arrow pointing up is 0, left 90, down 180, right 270.
    float angle = 0.0f;
    // The panel item the arrow points at; empty for a fixed arrow.
    std::wstring target;

    // Centre and angle from start and end.
    void ComputeGeometry();
};

struct TutorialStep {
    std::wstring id;
    // Only a click inside the mask closes the step.
    bool requireClick = false;
    QVCommon::Rect textRect;
    std::wstring textFont;
    QVCommon::Color textColor{0, 0, 0, 0};
    std::wstring text;
    QVCommon::Point windowLocation;
    QVCommon::Point maskLocation;
    QVCommon::Point shadowLocation;
    bool hasShadow = false;
    std::wstring maskImage;
    QVCommon::Rect maskRect;
    // Clicks and pointer moves inside the mask reach the play screen.
    bool passClicks = true;
    bool passMoves = true;
    // Empty: any scene.
    std::wstring sceneName;
    std::vector<TutorialArrow> arrows;
    int isSpecial = 0;
};

// The steps of the file in file order; none when the file cannot be opened.
std::optional<std::vector<TutorialStep>> ReadTutorialFile(const std::wstring &path);
std::optional<std::vector<TutorialStep>> ReadTutorialBytes(const unsigned char *bytes, size_t count);

// "tutorial_wide.xml" on a wide screen when it exists, else "tutorial.xml",
// both as localised property files.
std::wstring TutorialFilePath(bool wideScreen);

// The first step of that id, or null.
TutorialStep *FindStep(std::vector<TutorialStep> &steps, const std::wstring &id);

} // namespace QVGame
