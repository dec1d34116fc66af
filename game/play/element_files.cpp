#include "game/play/element_files.h"

#include "engine/core/log.h"
#include "framework/common/app/CQvAppBase.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/util/string_helpers.h"
#include "framework/common/xml/XMLReader.h"

namespace Game {

namespace {

// The source is named only for a log line, so it is spelled out only then.
template <typename NameSource>
void VisitOpened(QVCommon::XMLReader &reader, const char *who, const NameSource &source,
                 const StartElementVisitor &visit)
{
    QVCommon::XMLElement element;
    while (reader.NextElement(element)) {
        if (element.kind == QVCommon::XMLElement::KindStartElement)
            visit(element);
    }
    if (reader.HasError())
        logMessage("[%s] %s is damaged at line %d (%s); what came before is kept", who, source().c_str(),
                   reader.GetLine(), QVCommon::WStringToString(reader.GetErrorMessage()).c_str());
}

} // namespace

std::wstring GamePropertyPath(const std::wstring &file)
{
    if (auto *application = dynamic_cast<QVCommon::CQvAppBase *>(QVCommon::GetAppBase()))
        return application->GetPropertyFilePath(file);
    return L"properties/invariant/" + file;
}

bool VisitStartElements(const std::wstring &path, const char *reader, const StartElementVisitor &visit)
{
    QVCommon::XMLReader xml;
    const auto source = [&path] { return QVCommon::WStringToString(path); };
    if (!xml.OpenFile(path)) {
        logMessage("[%s] cannot read %s", reader, source().c_str());
        return false;
    }
    VisitOpened(xml, reader, source, visit);
    return true;
}

bool VisitStartElements(const unsigned char *bytes, size_t count, const char *reader,
                        const StartElementVisitor &visit)
{
    QVCommon::XMLReader xml;
    if (!xml.OpenBytes(bytes, count)) {
        logMessage("[%s] cannot read the given bytes", reader);
        return false;
    }
    VisitOpened(xml, reader, [] { return std::string("the given bytes"); }, visit);
    return true;
}

} // namespace Game
