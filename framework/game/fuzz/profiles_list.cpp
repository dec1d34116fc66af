// Bytes as "profiles.xml", with CRC files that match them and two small saves,
// through the start-up checks and the list operations: no crash, a valid
// selection, files that agree afterwards, and nothing written outside the
// user folder.
#include "framework/game/flow/ProfilesManager.h"
#include "framework/game/flow/profile_crc.h"
#include "framework/game/fuzz/fuzz_user_folder.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

int Crc(const std::string &bytes)
{
    return QVGame::ProfileCrc(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzfolder::Begin();
    const std::string list(reinterpret_cast<const char *>(data), size);
    const std::string save0 = "<!-- QVL_XML_DATA_V2 --><Save><Timer Time=\"1\"/></Save>";
    const std::string save1 = "<Container Name=\"Save\"><Int Name=\"A\" Value=\"1\"/></Container>";
    fuzzfolder::Put("profiles.xml", list);
    fuzzfolder::Put("profile_0.xml", save0);
    fuzzfolder::Put("profile_1.xml", save1);
    fuzzfolder::Put("crc1.dat", std::to_string(Crc(list)));
    fuzzfolder::Put("crc2.dat", std::to_string(Crc(list)) + "," + std::to_string(Crc(save0)) + "," +
                                    std::to_string(Crc(save1)));

    QVGame::ProfilesManager profiles(nullptr, 3, 2);
    profiles.ValidateCrc(0, false);
    profiles.LoadProfiles();
    profiles.ValidateCrc(0, true);
    profiles.ValidateProfiles();
    if (profiles.GetSelectedIndex() < -1 || profiles.GetSelectedIndex() >= profiles.GetProfilesCount() ||
        (profiles.GetProfilesCount() > 0 && profiles.GetSelectedIndex() < 0))
        abort();
    if (!profiles.ValidateCrc(0, true))
        abort();

    profiles.GetSelectedSaveFile();
    profiles.FindProfile(L"Ann");
    if (profiles.GetProfilesCount() > 1)
        profiles.DeleteProfile(profiles.GetProfilesCount() - 1);
    fuzzfolder::End();
    return 0;
}
