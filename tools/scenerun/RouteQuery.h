#pragma once
// scenerun --route FROM TO: the scene graph of a data folder asked for the
// way from one scene to another.
#include <filesystem>
#include <string>

namespace scenerun {

// "route FROM -> TO: OBJECT, N steps" or "route FROM -> TO: none", for the
// graph of the data folder (the current folder while it runs).
std::string DescribeRoute(const std::filesystem::path &data, const std::wstring &from, const std::wstring &to);

} // namespace scenerun
