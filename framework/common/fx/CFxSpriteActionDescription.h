#pragma once
// The parsed form of one FX sprite action written in XML: it keeps the
// element's values and creates any number of fresh, independent actions
// from them. One description class per action element; CreateFromName maps
// the element names (case-sensitive) to them.
#include "framework/common/graphics/geometry.h"

#include <string>
#include <vector>

namespace QVCommon {

class IFxSpriteActionBase;
class XMLReader;
struct XMLElement;

class CFxSpriteActionDescriptionBase {
public:
    explicit CFxSpriteActionDescriptionBase(const std::wstring &elementName) : m_elementName(elementName) {}
    virtual ~CFxSpriteActionDescriptionBase() = default;
    CFxSpriteActionDescriptionBase(const CFxSpriteActionDescriptionBase &) = delete;
    CFxSpriteActionDescriptionBase &operator=(const CFxSpriteActionDescriptionBase &) = delete;

    // The milliseconds the action is expected to take.
    virtual int GetDuration() = 0;
    // A new action, owned by the caller.
    virtual IFxSpriteActionBase *CreateAction() = 0;
    // Reads the element whose start node the reader just gave, up to and
    // including its end node; nothing for another element or node kind.
    virtual void ParseXml(XMLReader *reader, XMLElement *element);
    // The same at a nesting depth (the outermost action is 0).
    void ParseXmlAt(XMLReader &reader, const XMLElement &element, int depth);

    // A new description for the element name; null for any other name.
    static CFxSpriteActionDescriptionBase *CreateFromName(const std::wstring &elementName);

    const std::wstring &GetElementName() const { return m_elementName; }

    std::wstring name;

protected:
    virtual void ReadAttributes(const XMLElement &element) = 0;
    // A node inside the element; skipped unless the kind reads it.
    virtual void ReadInnerNode(XMLReader &reader, const XMLElement &node, int depth);

private:
    std::wstring m_elementName;
};

// "Sequence", "Parallel" and "Loop": child action elements.
class FxSpriteActionCompositeDescription : public CFxSpriteActionDescriptionBase {
public:
    using CFxSpriteActionDescriptionBase::CFxSpriteActionDescriptionBase;
    ~FxSpriteActionCompositeDescription() override;

    const std::vector<CFxSpriteActionDescriptionBase *> &GetChildren() const { return m_children; }

protected:
    void ReadAttributes(const XMLElement &) override {}
    void ReadInnerNode(XMLReader &reader, const XMLElement &node, int depth) override;
    // The sum of the children's durations, saturated.
    double ChildDurationSum();

    std::vector<CFxSpriteActionDescriptionBase *> m_children;
};

class FxSpriteActionSequenceDescription : public FxSpriteActionCompositeDescription {
public:
    using FxSpriteActionCompositeDescription::FxSpriteActionCompositeDescription;
    int GetDuration() override;
    IFxSpriteActionBase *CreateAction() override;
};

class FxSpriteActionParallelDescription : public FxSpriteActionCompositeDescription {
public:
    using FxSpriteActionCompositeDescription::FxSpriteActionCompositeDescription;
    int GetDuration() override;
    IFxSpriteActionBase *CreateAction() override;
};

class FxSpriteActionLoopDescription : public FxSpriteActionCompositeDescription {
public:
    using FxSpriteActionCompositeDescription::FxSpriteActionCompositeDescription;
    // The children's sum times Iterations (0 for an endless loop).
    int GetDuration() override;
    IFxSpriteActionBase *CreateAction() override;

    int iterations = 0;

protected:
    void ReadAttributes(const XMLElement &element) override;
};

// The leaves share "Duration".
class FxSpriteActionTimedDescription : public CFxSpriteActionDescriptionBase {
public:
    using CFxSpriteActionDescriptionBase::CFxSpriteActionDescriptionBase;
    int GetDuration() override { return duration; }

    int duration = 0;

protected:
    void ReadAttributes(const XMLElement &element) override;
};

class FxSpriteActionWaitDescription : public FxSpriteActionTimedDescription {
public:
    using FxSpriteActionTimedDescription::FxSpriteActionTimedDescription;
    IFxSpriteActionBase *CreateAction() override;
};

class FxSpriteActionMoveToDescription : public FxSpriteActionTimedDescription {
public:
    using FxSpriteActionTimedDescription::FxSpriteActionTimedDescription;
    IFxSpriteActionBase *CreateAction() override;

    int x = 0;
    int y = 0;
    bool relative = false;

protected:
    void ReadAttributes(const XMLElement &element) override;
};

class FxSpriteActionRotateToDescription : public FxSpriteActionTimedDescription {
public:
    using FxSpriteActionTimedDescription::FxSpriteActionTimedDescription;
    IFxSpriteActionBase *CreateAction() override;

    float angle = 0.0f;
    bool clockwise = true;

protected:
    void ReadAttributes(const XMLElement &element) override;
};

class FxSpriteActionScaleToDescription : public FxSpriteActionTimedDescription {
public:
    using FxSpriteActionTimedDescription::FxSpriteActionTimedDescription;
    IFxSpriteActionBase *CreateAction() override;

    float scaleX = 1.0f;
    float scaleY = 1.0f;

protected:
    void ReadAttributes(const XMLElement &element) override;
};

class FxSpriteActionFadeToDescription : public FxSpriteActionTimedDescription {
public:
    using FxSpriteActionTimedDescription::FxSpriteActionTimedDescription;
    IFxSpriteActionBase *CreateAction() override;

    float alpha = 0.0f;

protected:
    void ReadAttributes(const XMLElement &element) override;
};

class FxSpriteActionColorToDescription : public FxSpriteActionTimedDescription {
public:
    using FxSpriteActionTimedDescription::FxSpriteActionTimedDescription;
    IFxSpriteActionBase *CreateAction() override;

    // Four comma-separated integers; any other text gives (0, 0, 0, 0).
    Color colour;

protected:
    void ReadAttributes(const XMLElement &element) override;
};

class FxSpriteActionAnimToDescription : public CFxSpriteActionDescriptionBase {
public:
    using CFxSpriteActionDescriptionBase::CFxSpriteActionDescriptionBase;
    int GetDuration() override;
    IFxSpriteActionBase *CreateAction() override;

    int start = 0;
    int end = 0;

protected:
    void ReadAttributes(const XMLElement &element) override;
};

class FxSpriteActionMoveByTrajectoryDescription : public CFxSpriteActionDescriptionBase {
public:
    using CFxSpriteActionDescriptionBase::CFxSpriteActionDescriptionBase;
    // The span of the key times; 999999 without keys.
    int GetDuration() override;
    IFxSpriteActionBase *CreateAction() override;

    bool relative = false;
    // One entry per key, in document order.
    std::vector<int> curves;
    std::vector<int> times;
    std::vector<float> values;

protected:
    void ReadAttributes(const XMLElement &element) override;
    // "Point" elements add their keys.
    void ReadInnerNode(XMLReader &reader, const XMLElement &node, int depth) override;
};

} // namespace QVCommon
