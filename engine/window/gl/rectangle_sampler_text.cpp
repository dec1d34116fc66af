/*
 * Rewrites the 2D samplers of a fragment program to RECT in one pass over its text.
 * rectangleSamplerText finds each "texture[" and asks twoDimensionalTarget whether a full sampler
 * follows and where its "2D" starts. Offsets always refer to the untouched input, while the output
 * is built up separately.
 */
#include "engine/window/gl/rectangle_sampler_text.h"

#include <cctype>
#include <string_view>

namespace {

bool isProgramSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool isWordCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Where the "2D" of a sampler starting at `at` ("texture[<digits>]", a
// comma between optional spaces) lies, or npos when the text there is not
// such a sampler.
size_t twoDimensionalTarget(std::string_view text, size_t at)
{
    constexpr std::string_view kUnit = "texture[";
    size_t i = at + kUnit.size();
    const size_t digits = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
        ++i;
    // At least one digit is required, so "texture[]" is refused, as is an index that isn't closed
    // by a bracket.
    if (i == digits || i >= text.size() || text[i] != ']')
        return std::string_view::npos;
    ++i;
    while (i < text.size() && isProgramSpace(text[i]))
        ++i;
    if (i >= text.size() || text[i] != ',')
        return std::string_view::npos;
    ++i;
    while (i < text.size() && isProgramSpace(text[i]))
        ++i;
    // The character after "2D" must not continue a word, so "2DX" is left alone. The index never
    // passes the end of the text, so substr can't throw.
    if (text.substr(i, 2) != "2D" || (i + 2 < text.size() && isWordCharacter(text[i + 2])))
        return std::string_view::npos;
    return i;
}

} // namespace

std::string rectangleSamplerText(const std::string &program)
{
    std::string twin;
    bool turned = false;
    size_t copied = 0;
    for (size_t at = program.find("texture["); at != std::string::npos; at = program.find("texture[", at + 1)) {
        const size_t target = twoDimensionalTarget(program, at);
        if (target == std::string_view::npos)
            continue;
        // Copies everything since the last replacement, then writes RECT and skips the two
        // characters of "2D". So "texture[0], 2D;" becomes "texture[0], RECT;".
        twin.append(program, copied, target - copied).append("RECT");
        copied = target + 2;
        turned = true;
    }
    if (!turned)
        return std::string();
    // Adds the rest of the program after the last replaced target.
    return twin.append(program, copied, std::string::npos);
}
