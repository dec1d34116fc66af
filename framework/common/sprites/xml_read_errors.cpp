/*
 * Turns an XML reader's error state into one log line naming the calling reader, the file, the
 * line and the message.
 */
#include "framework/common/sprites/xml_read_errors.h"

#include "engine/core/log.h"
#include "framework/common/xml/XMLReader.h"

namespace QVCommon {

void LogXmlReadError(const char *reader, const XMLReader &xml)
{
    if (xml.HasError())
        logMessage("[%s] %s, line %d: %ls; the rest of the file is not read.", reader, xml.GetFileName().c_str(),
                   xml.GetLine(), xml.GetErrorMessage().c_str());
}

} // namespace QVCommon
