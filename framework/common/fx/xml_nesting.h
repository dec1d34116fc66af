#pragma once
// Nested XML structures (sprite trees, composite actions) are read by
// recursion; deeper than this they are refused, with a log line, so that a
// hostile file cannot exhaust the stack.
namespace QVCommon {

class XMLReader;

constexpr int kMaxXmlNesting = 256;

// Reads up to and including the end of the element whose start node was
// just read, counting the nesting of everything inside it.
void SkipXmlElement(XMLReader &reader);
// True, with a log line, when depth is past the limit.
bool RefuseXmlNesting(const char *reader, int depth);

} // namespace QVCommon
