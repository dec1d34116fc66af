// Bytes as "game_mode.xml", read by the difficulty choice, which is built
// once without and once with a running game (whose mode reads the same
// bytes): every mode button and check box is clicked, both sliders are
// moved to their ends, and OK is pressed. Nothing crashes; the selected
// mode stays one of the four; the slider ends give 1 and 90 seconds; OK
// reports the selected mode once.
#include "framework/common/ui/UIButton.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/dialogs/CGameDialogBase.h"
#include "framework/game/play/CGameMode.h"
#include "game/dialogs/GameModeDialog.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The data folder: made current while an input runs, then removed
// (libFuzzer ends the process without exit handlers).
const fs::path &ModeDataFolder()
{
    static const fs::path folder = [] {
        std::string pattern =
            (fs::is_directory("/dev/shm") ? "/dev/shm/" : "/tmp/") + std::string("fuzz-mode-dialog-XXXXXX");
        if (!mkdtemp(pattern.data()))
            abort();
        return fs::path(pattern);
    }();
    return folder;
}

class Results : public QVGame::IGameDialogListener {
public:
    void OnDialogResult(const std::wstring &, int result, const std::wstring &) override { results.push_back(result); }
    std::vector<int> results;
};

void Exercise(Game::GameModeDialog &dialog, Results &listener)
{
    using Game::GameModeDialog;
    // Without pictures the controls are points: a click on a control's
    // corner reaches it.
    const auto click = [&dialog](int id) {
        const QVCommon::UIButton *button = dialog.GetButtons()[static_cast<size_t>(id)];
        if (!button)
            abort();
        dialog.MouseMove(button->x, button->y);
        dialog.MouseDown(button->x, button->y, 1, 1);
        dialog.MouseUp(button->x, button->y, 1, 1);
    };
    for (int id = 0; id < GameModeDialog::kControlCount; ++id) {
        if (id == GameModeDialog::kOkButton || id == GameModeDialog::kCancelButton)
            continue;
        click(id);
        dialog.Update(20);
        if (dialog.GetSelectedMode() < 1 || dialog.GetSelectedMode() > 4)
            abort();
    }
    for (int slider : {GameModeDialog::kHintSlider, GameModeDialog::kSkipSlider}) {
        QVCommon::UISlider *control = dialog.GetSlider(slider);
        control->SetValue(1.0);
        control->SetValue(0.0);
        const int low = slider == GameModeDialog::kHintSlider ? dialog.GetHintTime() : dialog.GetSkipTime();
        control->SetValue(1.0);
        const int high = slider == GameModeDialog::kHintSlider ? dialog.GetHintTime() : dialog.GetSkipTime();
        if (low != 1000 || high != GameModeDialog::kSliderRangeMs)
            abort();
    }
    dialog.FindMatchingMode();
    const int selected = dialog.GetSelectedMode();
    // OK as its button reports it (a click waits until the dialog has faded in).
    dialog.OnButtonPressed(GameModeDialog::kOkButton);
    if (listener.results != std::vector<int>{selected})
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fs::path previous = fs::current_path();
    fs::create_directories(ModeDataFolder() / "properties/invariant");
    fs::current_path(ModeDataFolder());
    std::ofstream(ModeDataFolder() / "properties/invariant/game_mode.xml", std::ios::binary)
        .write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));

    QVGame::CGameMode running;
    running.LoadMode(2);
    for (QVGame::CGameMode *mode : {static_cast<QVGame::CGameMode *>(nullptr), &running}) {
        Results listener;
        Game::GameModeDialog dialog(L"GameModeMenu", &listener,
                                    QVCommon::CDataContainer::Load(QVGame::CGameMode::GetModeFilePath()), mode);
        Exercise(dialog, listener);
    }
    fs::current_path(previous);
    fs::remove_all(ModeDataFolder());
    return 0;
}
