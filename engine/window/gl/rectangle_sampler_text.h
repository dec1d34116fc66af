#pragma once
// Fragment programs sample their pictures as 2D textures. Where pictures
// live in rectangle textures instead, the same program is compiled a second
// time with its samplers turned to RECT.
#include <string>

// The program text with every "texture[<n>], 2D" sampler (spaces allowed
// around the comma) turned to RECT; empty when it samples no 2D texture.
std::string rectangleSamplerText(const std::string &program);
