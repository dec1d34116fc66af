#pragma once
// The texts every window keeps for the system: its caption and the adapter's
// name, cut the same way by each renderer.
#include <cstddef>
#include <string>

// Longest caption or adapter name a window keeps, in bytes.
constexpr size_t kWindowTextLimit = 255;

// At most 255 bytes of the title, each byte one wide character.
std::wstring windowTitleText(const char *title);
// At most size - 1 bytes of the name and a terminator; nothing for a size of 0.
void copyAdapterName(const std::string &name, char *buffer, size_t size);
