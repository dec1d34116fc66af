// An FX action description over arbitrary bytes: parsed, built, then run
// on a sprite for a few updates.
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/CFxSpriteActionDescription.h"
#include "framework/common/fx/IFxSpriteActionBase.h"
#include "framework/common/xml/XMLReader.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QVCommon::XMLReader reader;
    if (!reader.OpenBytes(data, size))
        return 0;
    QVCommon::XMLElement element;
    // Passes over whatever precedes the first start element, since the action's name is taken from
    // that element.
    while (reader.NextElement(element))
        if (element.kind == QVCommon::XMLElement::KindStartElement)
            break;
    std::unique_ptr<QVCommon::CFxSpriteActionDescriptionBase> description(
        QVCommon::CFxSpriteActionDescriptionBase::CreateFromName(element.name));
    if (!description)
        return 0;
    // The start element has already been taken from the reader, so it is handed over along with
    // it.
    description->ParseXml(&reader, &element);
    description->GetDuration();
    QVCommon::CFxSprite sprite(std::wstring(), false);
    sprite.RunAction(description->CreateAction());
    // The steps range from no time at all to a jump of 100000, so one sprite meets both an empty
    // update and one far longer than those before it.
    for (int step : {0, 16, 250, 1000, 100000})
        sprite.Update(step);
    return 0;
}
