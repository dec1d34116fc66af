#pragma once
// The narrator's voice: the selected profile's named value "SEX" (1 male,
// 2 female, 3 none; 0 or anything else: not chosen yet) and the text macro
// SEX ("MALE", "FEMALE", "NONE") that voiced texts and sound events name.
#include <string>

namespace Game {

enum NarratorVoice { kVoiceNotChosen = 0, kVoiceMale = 1, kVoiceFemale = 2, kVoiceNone = 3 };

inline bool IsChosenVoice(int voice)
{
    return voice >= kVoiceMale && voice <= kVoiceNone;
}

// The selected profile's "SEX"; 0 without a profile list, a selection or a value.
int SelectedProfileVoice();
// The macro SEX follows a chosen voice; any other value leaves it.
void ApplyVoiceMacro(int voice);
// A chosen voice into the selected profile (when one is selected) and the macro.
void StoreVoice(int voice);

// The two voice samples, played at the screen's horizontal centre.
inline const wchar_t *const kMaleVoiceSample = L"global_voice_male";
inline const wchar_t *const kFemaleVoiceSample = L"global_voice_female";
void PlayVoiceSample(const std::wstring &sample);
void StopVoiceSamples();

} // namespace Game
