/*
 * Reads tutorial steps and their arrows from XML and works out each arrow's centre and angle while
 * reading. Both entry points, for a path and for bytes in memory, open a reader and hand it to
 * ReadSteps, which builds the list in one forward pass. An empty optional means that the source
 * could not be opened; damage found later still gives the steps read up to there. TutorialFilePath
 * chooses the file to read and FindStep searches the finished list.
 */
#include "framework/game/dialogs/TutorialStep.h"

#include "engine/core/log.h"
#include "framework/common/app/CQvAppBase.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/text_forms.h"
#include "framework/common/xml/XMLReader.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace QVGame {

using QVCommon::XMLElement;
using QVCommon::XMLReader;

namespace {

std::wstring LocalisedPropertyPath(const std::wstring &file)
{
    // The cast gives null both without an application and for one of another type; either way the
    // invariant folder is used.
    if (auto *application = dynamic_cast<QVCommon::CQvAppBase *>(QVCommon::GetAppBase()))
        return application->GetPropertyFilePath(file);
    return L"properties/invariant/" + file;
}

TutorialStep ReadStep(const XMLElement &element)
{
    TutorialStep step;
    step.id = element.GetAttribute(L"Id");
    step.requireClick = element.GetAttributeBool(L"RequreClick", false);
    step.passClicks = element.GetAttributeBool(L"SkipClickToScene", true);
    step.passMoves = element.GetAttributeBool(L"SkipMouseMoveToScene", true);
    step.textFont = element.GetAttribute(L"TextFont");
    step.text = element.GetAttribute(L"Text");
    step.textColor = QVCommon::StringToColor(element.GetAttribute(L"TextColor"));
    step.textRect = QVCommon::StringToRect(element.GetAttribute(L"TextRect"));
    step.windowLocation = QVCommon::StringToPoint(element.GetAttribute(L"WindowLocation"));
    step.maskLocation = QVCommon::StringToPoint(element.GetAttribute(L"MaskLocation"));
    step.maskImage = element.GetAttribute(L"MaskImage");
    step.maskRect = QVCommon::StringToRect(element.GetAttribute(L"MaskRect"));
    step.sceneName = element.GetAttribute(L"SceneName");
    step.isSpecial = element.GetAttributeInt(L"IsSpecial", 0);
    // Presence is kept separately, because a point alone could not tell a missing shadow from one
    // placed at the same coordinates as the default.
    step.hasShadow = element.HasAttribute(L"ShadowLocation");
    step.shadowLocation = QVCommon::StringToPoint(element.GetAttribute(L"ShadowLocation"));
    return step;
}

TutorialArrow ReadArrow(const XMLElement &element)
{
    TutorialArrow arrow;
    arrow.start = QVCommon::StringToPoint(element.GetAttribute(L"Start"));
    arrow.end = QVCommon::StringToPoint(element.GetAttribute(L"End"));
    arrow.target = element.GetAttribute(L"Target");
    arrow.ComputeGeometry();
    return arrow;
}

std::vector<TutorialStep> ReadSteps(XMLReader &reader, const std::wstring &source)
{
    // The tests in the loop compare element.path, which holds the enclosing elements without the
    // element itself, so path reporting is turned on before the first element is read.
    reader.SetReportPaths(true);
    std::vector<TutorialStep> steps;
    XMLElement element;
    while (reader.NextElement(element)) {
        if (element.kind != XMLElement::KindStartElement)
            continue;
        // An arrow belongs to the step added last, since its start tag comes after that of its
        // Tutorial. The check for an empty list guards back().
        if (element.name == L"Tutorial" && element.path == L"Tutorials")
            steps.push_back(ReadStep(element));
        else if (element.name == L"Arrow" && element.path == L"Tutorials/Tutorial" && !steps.empty())
            steps.back().arrows.push_back(ReadArrow(element));
    }
    if (reader.HasError())
        logMessage("[TutorialDialog::ReadSteps] !!! %ls: %ls; %d steps read before it.", source.c_str(),
                   reader.GetErrorMessage().c_str(), static_cast<int>(steps.size()));
    return steps;
}

} // namespace

// Takes the direction from start to end with y growing downwards, then turns it into a
// counterclockwise angle measured from up. An arrow to the right has direction 0, which gives -90
// and after the wrap 270; one pointing up has 3*pi/2, which gives -360 and then 0.
void TutorialArrow::ComputeGeometry()
{
    // The tutorial file may give points at the ends of the int range.
    const auto middle = [](int a, int b) { return static_cast<int>((int64_t{a} + b) / 2); };
    // The division drops the fraction towards zero: 10 and 15 give 12.
    center = {middle(start.x, end.x), middle(start.y, end.y)};
    const double dx = static_cast<double>(end.x) - start.x;
    const double dy = static_cast<double>(end.y) - start.y;
    const double pi = std::numbers::pi;
    double direction;
    // A vertical arrow is handled apart to avoid dividing by zero. Equal start and end points also
    // come here, take the second value and end with angle 0.
    if (dx == 0.0)
        direction = dy > 0.0 ? pi / 2.0 : 3.0 * pi / 2.0;
    else if (dx > 0.0)
        direction = std::atan(dy / dx);
    else
        direction = std::atan(dy / dx) + pi;
    double a = -direction - pi / 2.0;
    if (a < 0.0)
        a += 2.0 * pi;
    if (a > 2.0 * pi)
        a -= 2.0 * pi;
    angle = static_cast<float>(a * 180.0 / pi);
}

std::optional<std::vector<TutorialStep>> ReadTutorialFile(const std::wstring &path)
{
    XMLReader reader;
    if (!reader.OpenFile(path)) {
        logMessage("[TutorialDialog::ReadSteps] !!! Cannot open %ls; no tutorial steps.", path.c_str());
        return std::nullopt;
    }
    return ReadSteps(reader, path);
}

// Unlike the file variant, a failed open is not logged here. The fixed source name takes the place
// of the path in ReadSteps' error message.
std::optional<std::vector<TutorialStep>> ReadTutorialBytes(const unsigned char *bytes, size_t count)
{
    XMLReader reader;
    if (!reader.OpenBytes(bytes, count))
        return std::nullopt;
    return ReadSteps(reader, L"tutorial bytes");
}

std::wstring TutorialFilePath(bool wideScreen)
{
    if (wideScreen) {
        const std::wstring wide = LocalisedPropertyPath(L"tutorial_wide.xml");
        // Only the wide file is checked for existence; if the plain one is missing, that shows up
        // when ReadTutorialFile tries to open it.
        if (QVCommon::FileExists(wide))
            return wide;
    }
    return LocalisedPropertyPath(L"tutorial.xml");
}

// The pointer refers into the caller's vector, so adding or removing steps can invalidate it.
TutorialStep *FindStep(std::vector<TutorialStep> &steps, const std::wstring &id)
{
    for (TutorialStep &step : steps)
        if (step.id == id)
            return &step;
    return nullptr;
}

} // namespace QVGame
