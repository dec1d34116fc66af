// Bytes as the settings of the game's message bar and item window and as the
// texts of a few captions. The input's lines are, in order, the values of
// the "BlackBar" keys, those of the "GetItemWnd" keys, then the texts of a
// caption key, of the two numbered variants of a key without a text of its
// own, of the item window's description and of the item's name. A message
// bar queues, repeats, replaces and skips captions and runs every one to its
// end without drawing; an item window is built and its description made.
// Whatever the bytes say: no crash, no hang, every caption ends in time and
// stays between 2 and 10 seconds unless told otherwise, and the description
// ends with the item's name.
#include "framework/common/app/framework_globals.h"
#include "framework/common/ui/UILabel.h"
#include "framework/common/xml/CTextLibrary.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneDatabase.h"
#include "game/fuzz/scratch_app_folder.h"
#include "game/play/BlackBarText.h"
#include "game/play/GetInventoryItemWindow.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

const char *const kBlackBarKeys[] = {"Margin", "MarginWide", "Font", "BackColor", "TextColor"};
const char *const kItemWindowKeys[] = {"BackImage",      "BackLocation",  "IconRect",        "TextHeaderRect",
                                       "TextHeaderFont", "TextHeaderColor", "TextDescRect",  "TextDescFont",
                                       "TextDescColor",  "TextCloseRect", "TextCloseFont",   "TextCloseColor"};
const char *const kTextKeys[] = {"CAPTION", "VARIANT.1", "VARIANT.2", "STR_GREAT_JOB_DESC", "ITEM_NAME"};
// Every caption is over after 10 s shown and a second of sliding.
constexpr int kStepMs = 20;
constexpr int kLongestCaptionMs = 10000 + 1000;

// The data files beside the run's application object.
void SetUpOnce()
{
    static bool done = [] {
        gamefuzz::EnterScratchAppFolder("fuzz-settings");
        std::ofstream("game_desc.xml") << R"(<Game><Scene Name="S_1" File="s.xml"/></Game>)";
        std::ofstream("s.xml") << R"(<Scenes><S_1><Objects><gem DisplayName="ITEM_NAME"><States><idle/></States>)"
                                  R"(</gem></Objects></S_1></Scenes>)";
        return true;
    }();
    (void)done;
}

std::vector<std::string> Lines(const uint8_t *data, size_t size)
{
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            lines.emplace_back();
        else
            lines.back().push_back(static_cast<char>(data[i]));
    }
    return lines;
}

// The text as an attribute value: markup escaped, control characters left out.
std::string Attribute(const std::string &text)
{
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default:
            if (static_cast<unsigned char>(c) >= 0x20)
                escaped += c;
        }
    }
    return escaped;
}

// key="value" for each key, from the lines starting at first (missing lines are left out).
std::string Keys(const std::vector<std::string> &lines, size_t first, const char *const *keys, size_t count)
{
    std::string attributes;
    for (size_t i = 0; i < count && first + i < lines.size(); ++i)
        attributes += std::string(" ") + keys[i] + "=\"" + Attribute(lines[first + i]) + "\"";
    return attributes;
}

void RunToTheEnd(Game::BlackBarText &bar, int captions)
{
    for (int ms = 0; !bar.GetQueue().empty(); ms += kStepMs) {
        if (ms > captions * kLongestCaptionMs)
            abort();
        const Game::BlackBarCaption &front = *bar.GetQueue().front();
        if (front.GetDuration() < 2000 || front.GetDuration() > 10000)
            abort();
        bar.Update(kStepMs);
    }
}

void PlayCaptions()
{
    Game::BlackBarText bar;
    bar.ShowText(L"CAPTION");
    bar.Update(kStepMs);
    bar.ShowText(L"CAPTION", L"", -1);
    bar.SkipCaption();
    for (int i = 0; i < 3; ++i) {
        bar.ShowText(L"VARIANT", L"", -1);
        bar.Update(600);
        bar.SkipCaption();
    }
    bar.ShowTextWithImage(L"CAPTION", L"ITEM_NAME", 0);
    bar.Clear();
    bar.ShowText(L"CAPTION", L"", -1);
    bar.ShowText(L"VARIANT");
    RunToTheEnd(bar, 2);
}

void MakeDescription()
{
    QVGame::CGameContainer container(L"ChapterSE", 1);
    QVGame::CScene *scene = container.GetDatabase()->GetScene(L"S_1");
    if (!scene || scene->GetObjects().empty())
        abort();
    QVGame::CObject *gem = scene->GetObjects().front();
    Game::GetInventoryItemWindow window(nullptr);
    window.SetItem(gem, L"");
    window.BuildDescription();
    const QVCommon::CTextLibrary *texts = QVCommon::GetTextLibrary();
    if (window.GetLabel(1)->GetText() != texts->GetText(L"STR_GREAT_JOB_DESC") + texts->GetText(L"ITEM_NAME"))
        abort();
    for (int ms = 0; ms < 600; ms += kStepMs)
        window.Update(kStepMs);
    window.MouseUp(0, 0, 0, 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    SetUpOnce();
    const std::vector<std::string> lines = Lines(data, size);
    const size_t barKeys = std::size(kBlackBarKeys), windowKeys = std::size(kItemWindowKeys);
    std::ofstream("game_info.xml", std::ios::trunc)
        << "<!-- QVL_XML_DATA_V2 -->\n<Info><BlackBar" << Keys(lines, 0, kBlackBarKeys, barKeys) << "/><GetItemWnd"
        << Keys(lines, barKeys, kItemWindowKeys, windowKeys) << "/></Info>";
    std::ofstream strings("strings.xml", std::ios::trunc);
    strings << "<Strings>";
    for (size_t i = 0; i < std::size(kTextKeys) && barKeys + windowKeys + i < lines.size(); ++i)
        strings << "<" << kTextKeys[i] << " Data=\"" << Attribute(lines[barKeys + windowKeys + i]) << "\"/>";
    strings << "</Strings>";
    strings.close();

    QVCommon::CTextLibrary texts(std::vector<std::wstring>{L"strings.xml"}, L"en");
    QVCommon::g_textLibrary = &texts;
    {
        QVGame::CController controller(std::make_unique<QVGame::CGameDescription>(L"game_desc.xml", L"game_info.xml"),
                                       nullptr);
        QVGame::SetController(&controller);
        PlayCaptions();
        MakeDescription();
        QVGame::SetController(nullptr);
    }
    QVCommon::g_textLibrary = nullptr;
    return 0;
}
