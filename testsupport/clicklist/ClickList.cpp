/*
 * Turns click list text into commands, one line at a time, and collects an error for each line it
 * cannot read. The first word picks the command: words that take a point come from a table, which
 * HasPoint searches too, and the rest are matched by name. A line yields a command only if its
 * arguments read fully with nothing left over, and a bad line does not stop the ones after it.
 */
#include "testsupport/clicklist/ClickList.h"

#include <sstream>

namespace clicklist {

namespace {

struct PointCommand {
    const char *word;
    Command::Kind kind;
};

// Parsing and HasPoint both follow this table, so a command that takes X Y needs a row here and no
// branch of its own in ParseClickList.
const PointCommand kPointCommands[] = {
    {"click", Command::kClick}, {"rclick", Command::kRightClick}, {"move", Command::kMove},
    {"down", Command::kDown},   {"up", Command::kUp},             {"drag", Command::kDrag},
};

const PointCommand *FindPointCommand(const std::string &word)
{
    for (const PointCommand &command : kPointCommands)
        if (word == command.word)
            return &command;
    return nullptr;
}

// Reads count whole numbers and nothing after them.
bool ReadNumbers(std::istringstream &in, int count, int *values)
{
    for (int i = 0; i < count; ++i) {
        if (!(in >> values[i]))
            return false;
    }
    std::string rest;
    // Any further word fails the line: "click 10 20 5" leaves "5" over, and "click 10 20.5" reads
    // 20 and leaves ".5".
    return !(in >> rest);
}

} // namespace

bool HasPoint(Command::Kind kind)
{
    for (const PointCommand &command : kPointCommands)
        if (kind == command.kind)
            return true;
    return false;
}

std::vector<Command> ParseClickList(const std::string &text, std::vector<ClickListError> &errors)
{
    std::vector<Command> commands;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // The comment is cut before the first word is read, so a line holding only a comment is
        // counted in number but gives neither a command nor an error.
        if (const size_t hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream in(line);
        std::string word;
        if (!(in >> word))
            continue;
        Command command;
        int values[2] = {0, 0};
        bool ok = false;
        if (const PointCommand *point = FindPointCommand(word)) {
            command.kind = point->kind;
            ok = ReadNumbers(in, 2, values);
            command.x = values[0];
            command.y = values[1];
        } else if (word == "key" || word == "keydown" || word == "keyup" || word == "wait") {
            command.kind = word == "key"       ? Command::kKey
                           : word == "keydown" ? Command::kKeyDown
                           : word == "keyup"   ? Command::kKeyUp
                                               : Command::kWait;
            // Negative codes and times are refused, while 0 passes.
            ok = ReadNumbers(in, 1, values) && values[0] >= 0;
            command.value = values[0];
        } else if (word == "hold") {
            command.kind = Command::kHold;
            std::string item, rest;
            ok = static_cast<bool>(in >> item) && !(in >> rest);
            // Each char is widened on its own without decoding, so only ASCII names arrive as they
            // were written.
            command.item.assign(item.begin(), item.end());
        } else if (word == "run") {
            command.kind = Command::kRun;
            std::string path, rest;
            ok = static_cast<bool>(in >> path) && !(in >> rest);
            command.item.assign(path.begin(), path.end());
        } else if (word == "fire") {
            command.kind = Command::kFire;
            std::string kind, argument, rest;
            // Both words are required, and as they are split at white space neither can contain a
            // blank.
            ok = static_cast<bool>(in >> kind >> argument) && !(in >> rest);
            command.event.assign(kind.begin(), kind.end());
            command.item.assign(argument.begin(), argument.end());
        } else if (word == "close" || word == "skip") {
            command.kind = word == "close" ? Command::kClose : Command::kSkip;
            std::string rest;
            ok = !(in >> rest);
        } else {
            errors.push_back({number, "unknown command \"" + word + "\""});
            continue;
        }
        if (ok)
            commands.push_back(command);
        else
            errors.push_back({number, "cannot read \"" + word + "\" arguments"});
    }
    return commands;
}

} // namespace clicklist
