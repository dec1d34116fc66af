// Bytes as the two CRC files (up to the first line feed "crc1.dat", the rest
// "crc2.dat") beside a fixed list of three profiles, two of them with saves:
// the start-up checks never crash, leave files that agree with each other
// and write nothing outside the user folder.
#include "framework/game/flow/ProfilesManager.h"
#include "framework/game/fuzz/fuzz_user_folder.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The seeds hold this list's true checksums.
const char kList[] =
    "<!-- QVL_XML_DATA_V2 --><List SelectedProfile=\"1\" VersionNumber=\"3\">"
    "<Profile_0 Name=\"$Ann\"/><Profile_1 Name=\"$Bob\" FileName=\"$profile_0.xml\"/>"
    "<Profile_2 Name=\"$Cid\" FileName=\"$profile_1.xml\"/></List>";
const char kSave0[] = "<!-- QVL_XML_DATA_V2 --><Save><Timer Time=\"1\"/></Save>";
const char kSave1[] = "<Container Name=\"Save\"><Int Name=\"A\" Value=\"1\"/></Container>";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzfolder::Begin();
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    const size_t split = bytes.find('\n');
    fuzzfolder::Put("profiles.xml", kList);
    fuzzfolder::Put("profile_0.xml", kSave0);
    fuzzfolder::Put("profile_1.xml", kSave1);
    if (split != 0)
        fuzzfolder::Put("crc1.dat", bytes.substr(0, split));
    if (split != std::string::npos)
        fuzzfolder::Put("crc2.dat", bytes.substr(split + 1));

    QVGame::ProfilesManager profiles(nullptr, 3, 2);
    profiles.ValidateCrc(0, false);
    profiles.LoadProfiles();
    profiles.ValidateCrc(0, true);
    profiles.ValidateProfiles();
    // Whatever was found, the files agree now.
    if (!profiles.ValidateCrc(0, true))
        abort();
    fuzzfolder::End();
    return 0;
}
