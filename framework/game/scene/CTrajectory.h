#pragma once
// A named motion path of a scene: up to 13 channels (position, colour,
// angle, scale, clip rectangle), each a curve through keyed values over time,
// applied to anything transformable, absolutely or as changes since the
// previous sample. Key values changed at run time are saved.
#include "framework/common/xml/CProgressKeeper.h"
#include "framework/game/scene/CEntryBase.h"

#include <memory>
#include <string>
#include <vector>

namespace QVCommon {
class CKeyCurve;
}

namespace QVGame {

class CObjectState;
class ITransformable;

enum TrajectoryChannel {
    kChannelX = 0,
    kChannelY = 1,
    kChannelRed = 2,
    kChannelGreen = 3,
    kChannelBlue = 4,
    kChannelAlpha = 5,
    kChannelAngle = 6,
    kChannelScaleX = 7,
    kChannelScaleY = 8,
    kChannelClipX = 9,
    kChannelClipY = 10,
    kChannelClipWidth = 11,
    kChannelClipHeight = 12,
    kChannelCount = 13,
};

// The heading of a motion from (x0, y0) to (x1, y1) in radians, screen y
// growing downwards: up 0, right 3 pi / 2, down pi, left pi / 2.
float DirectionAngle(float x0, float y0, float x1, float y1);

class CTrajectory : public CNamedEntryBase, public QVCommon::CProgressKeeper {
public:
    struct Change {
        int channel;
        int time;
        double value;
    };

    CTrajectory(const std::wstring &fullName, CEntryBase *parent, CSceneDatabase *database);
    ~CTrajectory() override;

    void AddPoint(double value, int channel, int time);
    // After loading: the flags, and every channel's curve.
    void Finish(bool relative, bool autoRotate);
    void Rebuild();
    // The largest last-key time over the channels; 0 without channels.
    int GetDuration() const;
    // The key of exactly that time gets the value (its curve is rebuilt); the
    // change is recorded in any case.
    void SetPoint(double value, int channel, int time);
    // Writes the state's position, alpha, angle and scale into the keys of that time.
    void SetPointFromObject(int time, CObjectState *state);
    // The channel's value at the time, clamped to its keys; -9999 without keys.
    double Sample(int channel, int time) const;
    void Apply(ITransformable *target, int time, int step);
    void ApplyClipRect(CObjectState *state, int time);

    void Load(QVCommon::CDataContainer *node) override;
    void Save(QVCommon::CDataContainer *node) override;

    bool HasChannel(int channel) const;
    bool IsRelative() const { return m_relative; }
    bool IsAutoRotate() const { return m_autoRotate; }
    bool HasClip() const { return m_hasClip; }
    const std::vector<Change> &GetChanges() const { return m_changes; }

private:
    void RecordChange(int channel, int time, double value);
    void ApplyAbsolute(ITransformable *target, int time, int step);
    void ApplyRelative(ITransformable *target, int time, int step);

    // One curve per channel, null for a channel without keys.
    std::vector<std::unique_ptr<QVCommon::CKeyCurve>> m_channels;
    std::vector<Change> m_changes;
    bool m_relative = false;
    bool m_autoRotate = false;
    bool m_hasClip = false;
};

} // namespace QVGame
