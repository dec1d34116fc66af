/*
 * Keeps the voice stored in the profile and the text macro in step: StoreVoice writes the profile
 * first and then hands the same value to ApplyVoiceMacro, which can also be called alone. A
 * missing controller or macro table is passed over without an error.
 */
#include "game/dialogs/narrator_voice.h"

#include "framework/common/xml/CMacroTable.h"
#include "framework/game/flow/CController.h"
#include "game/dialogs/dialog_controls.h"

namespace Game {

namespace {

const wchar_t *MacroText(int voice)
{
    switch (voice) {
    case kVoiceMale:
        return L"MALE";
    case kVoiceFemale:
        return L"FEMALE";
    // Only kVoiceNone gets here, as ApplyVoiceMacro turns away values outside 1..3.
    default:
        return L"NONE";
    }
}

} // namespace

int SelectedProfileVoice()
{
    QVGame::CController *controller = QVGame::GetController();
    const QVGame::ProfilesManager *profiles = controller ? controller->GetProfiles() : nullptr;
    return profiles ? profiles->GetExtraValue(L"SEX") : kVoiceNotChosen;
}

void ApplyVoiceMacro(int voice)
{
    if (!IsChosenVoice(voice))
        return;
    if (QVCommon::CMacroTable *macros = QVCommon::GetTextMacroTable())
        macros->SetMacro(L"SEX", MacroText(voice));
}

void StoreVoice(int voice)
{
    if (!IsChosenVoice(voice))
        return;
    if (QVGame::CController *controller = QVGame::GetController())
        controller->SetProfileExtraValue(L"SEX", voice);
    // Runs even without a controller, so the macro follows the choice though nothing was stored.
    ApplyVoiceMacro(voice);
}

void PlayVoiceSample(const std::wstring &sample)
{
    PlaySoundAt(sample, ScreenSize().x / 2);
}

void StopVoiceSamples()
{
    StopSound(kMaleVoiceSample);
    StopSound(kFemaleVoiceSample);
}

} // namespace Game
