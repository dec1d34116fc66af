/*
 * Turns the text of an input script into a flat list of steps, each either a wait or one event.
 * ParseInputScript splits and numbers the lines, and parseLine chooses by the first word how to
 * read the rest, with helpers for buttons, keys and positions. One line may add several steps or
 * none. A line that fails adds none, because its checks come before anything is appended, and
 * reading goes on with the next line.
 */
#include "tools/uidemo/InputScript.h"

#include "engine/window/KEvent.h"

#include <cctype>
#include <map>
#include <sstream>

namespace uidemo {

namespace {

// Waits are bounded so that a script cannot keep the demo running for days.
constexpr int kLongestWaitMs = 600000;

// An empty name means the left button. An unknown one gives 0, which readPointer takes as failure.
int buttonCode(const std::string &name)
{
    static const std::map<std::string, int> buttons = {{"left", 1}, {"right", 2}, {"middle", 3}};
    auto found = buttons.find(name.empty() ? "left" : name);
    return found == buttons.end() ? 0 : found->second;
}

// The engine key code of a name or number; -1 for neither.
int keyCode(const std::string &word)
{
    static const std::map<std::string, int> keys = {
        {"left", K_VK_LEFT},   {"up", K_VK_UP},          {"down", K_VK_DOWN},         {"right", K_VK_RIGHT},
        {"space", K_VK_SPACE}, {"shift", K_VK_L_SHIFT},  {"return", K_VK_RETURN},     {"control", K_VK_L_CONTROL},
        {"backspace", K_VK_BACK}, {"tab", K_VK_TAB},     {"escape", K_VK_ESCAPE},     {"end", K_VK_END},
        {"home", K_VK_HOME},   {"delete", K_VK_DELETE},
    };
    if (auto found = keys.find(word); found != keys.end())
        return found->second;
    // Counts on the engine's letter codes being consecutive: "c" becomes K_VK_A + 2. Capital
    // letters are not accepted, and a single digit goes on to be read as a number.
    if (word.size() == 1 && std::islower(static_cast<unsigned char>(word[0])))
        return K_VK_A + (word[0] - 'a');
    std::istringstream number(word);
    int code = -1;
    // The eof test demands that the number fills the whole word, so "95" passes and "95x" does
    // not. An empty word fails the extraction and ends as -1.
    if (number >> code && number.eof() && code >= 0 && code <= K_VK_NONE)
        return code;
    return -1;
}

// waitMs stays 0, which is what marks the step as an event.
ScriptStep eventStep(int type)
{
    ScriptStep step;
    step.event.type = type;
    return step;
}

// Reads "X Y [BUTTON]" into the step; false when malformed.
bool readPointer(std::istringstream &words, ScriptStep &step)
{
    std::string button, rest;
    if (!(words >> step.event.x >> step.event.y))
        return false;
    // This read may fail: the name then stays empty and buttonCode answers with the left button.
    // Any word after the button makes the line malformed.
    words >> button;
    step.event.button = buttonCode(button);
    return step.event.button != 0 && !(words >> rest);
}

// Returns true for blank lines and comments without adding a step; error is filled in only when
// the result is false.
bool parseLine(const std::string &line, std::vector<ScriptStep> &steps, std::string &error)
{
    std::istringstream words(line);
    std::string verb;
    if (!(words >> verb) || verb[0] == '#')
        return true;
    if (verb == "move" || verb == "down" || verb == "up" || verb == "click" || verb == "double") {
        ScriptStep step = eventStep(verb == "move" ? K_EVENT_MOUSEMOVE : verb == "up" ? K_EVENT_MOUSEUP : K_EVENT_MOUSEDOWN);
        if (!readPointer(words, step)) {
            error = "expected: " + verb + " X Y [left|right|middle]";
            return false;
        }
        // The copies keep position and button, so the events of a click or double click differ in
        // type alone.
        ScriptStep release = step;
        release.event.type = K_EVENT_MOUSEUP;
        ScriptStep second = step;
        second.event.type = K_EVENT_DOUBLECLICK;
        if (verb == "double")
            steps.insert(steps.end(), {step, release, second, release});
        else if (verb == "click")
            steps.insert(steps.end(), {step, release});
        else
            steps.push_back(step);
        return true;
    }
    if (verb == "keydown" || verb == "keyup" || verb == "key") {
        std::string name;
        words >> name;
        const int code = keyCode(name);
        if (code < 0) {
            error = "unknown key \"" + name + "\"";
            return false;
        }
        ScriptStep press = eventStep(K_EVENT_KEYDOWN);
        press.event.keyCode = code;
        ScriptStep release = press;
        release.event.type = K_EVENT_KEYUP;
        // "key" matches neither exclusion and so adds the press and then the release.
        if (verb != "keyup")
            steps.push_back(press);
        if (verb != "keydown")
            steps.push_back(release);
        return true;
    }
    if (verb == "type") {
        std::string text;
        // Blanks before the text are dropped, those inside it kept. A bare "type" adds no steps
        // and is no error.
        std::getline(words >> std::ws, text);
        // Taken as unsigned char so that a byte above 127 does not become a negative character
        // code.
        for (unsigned char c : text) {
            ScriptStep typed = eventStep(K_EVENT_CHAR);
            typed.event.character = c;
            steps.push_back(typed);
        }
        return true;
    }
    ScriptStep step;
    int value = 0;
    // The remaining verbs all take a number, so an unknown verb without one gets this message too.
    if (!(words >> value)) {
        error = "expected a number after " + verb;
        return false;
    }
    // A wait of 0 has to be refused, since a step with waitMs 0 would count as an event.
    if (verb == "wait" && value > 0 && value <= kLongestWaitMs) {
        step.waitMs = value;
    } else if (verb == "wheel") {
        step = eventStep(K_EVENT_WHEEL);
        step.event.wheelDelta = value;
    } else if (verb == "char" && value > 0 && value < 0x110000) {
        // The bound is one past the last Unicode code point.
        step = eventStep(K_EVENT_CHAR);
        step.event.character = value;
    } else {
        error = "cannot read \"" + line + "\"";
        return false;
    }
    steps.push_back(step);
    return true;
}

} // namespace

std::vector<ScriptStep> ParseInputScript(const std::string &text, std::vector<ScriptError> &errors)
{
    std::vector<ScriptStep> steps;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Blank lines and comments are counted too, so the number matches what a text editor
        // shows.
        ++number;
        std::string error;
        if (!parseLine(line, steps, error))
            errors.push_back({number, error});
    }
    return steps;
}

} // namespace uidemo
