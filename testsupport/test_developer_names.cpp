// The developer profiles of the test programs (and of the test build's flow
// demo): registered before main, so that a profile named "builder" or
// "tester" is a developer's in every program that links this.
#include "framework/game/flow/developer_names.h"

namespace {

[[maybe_unused]] const bool kTestDeveloperNames = (QVGame::AddDeveloperNames(L"builder,tester"), true);

} // namespace
