#pragma once
// The one log line of the sprite-side readers (sprite list, layouts, action
// files, particle property lists) for a file the XML reader gave up on: what
// was read before the fault is kept, the rest is not read.
namespace QVCommon {

class XMLReader;

// Logs nothing while the reader has no error.
void LogXmlReadError(const char *reader, const XMLReader &xml);

} // namespace QVCommon
