/*
 * Holds one optional key curve per channel and moves a target by sampling them. Points are added
 * first, then Finish builds the curves; only after that do Sample and the Apply methods have
 * curves to work with. SetPoint changes a key at run time and also appends to a list of changes,
 * which Save writes and Load replays onto the same keys. A channel without keys yields
 * kUnsetValue, which runs through sampling and application as the sign of nothing to set.
 */
#include "framework/game/scene/CTrajectory.h"

#include "framework/common/fx/CKeyCurve.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/logic/decimal_text.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/scene_vocabulary.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QVGame {

using QVCommon::CDataContainer;

namespace {


// Whole numbers of a sampled value; values beyond the int range stay out of range.
int Truncate(double value)
{
    // The negated test also catches NaN, which fails both comparisons. Casting a double that does
    // not fit an int would be undefined. Inside the range the fraction is cut towards zero: 254.9
    // gives 254 and -0.9 gives 0.
    if (!(value > -2.0e9 && value < 2.0e9))
        return kUnsetValue;
    return static_cast<int>(value);
}

// The save keys of the channels that are saved.
const wchar_t *ChannelKey(int channel)
{
    switch (channel) {
    case kChannelX:
        return L"X";
    case kChannelY:
        return L"Y";
    case kChannelAlpha:
        return L"CA";
    case kChannelAngle:
        return L"Angle";
    case kChannelScaleX:
        return L"ScaleX";
    case kChannelScaleY:
        return L"ScaleY";
    default:
        return nullptr;
    }
}

// Each channel listed here needs a key in ChannelKey, because Load uses the key without testing it
// for null.
constexpr int kSavedChannels[] = {kChannelX, kChannelY, kChannelAngle, kChannelScaleX, kChannelScaleY, kChannelAlpha};

} // namespace

namespace {

// Gives the key of exactly that time the value and rebuilds the curve, so that
// changed and restored keys move the target at once; whether a key had that time.
bool SetKeyValue(QVCommon::CKeyCurve &curve, int time, double value)
{
    // Works on a copy, since Clear empties the curve before the keys are added back.
    std::vector<QVCommon::CKeyCurve::Key> keys = curve.GetKeys();
    const auto key = std::find_if(keys.begin(), keys.end(), [time](const auto &k) { return k.time == time; });
    if (key == keys.end())
        return false;
    key->value = value;
    curve.Clear();
    for (const auto &k : keys)
        curve.AddKey(k.time, k.value);
    curve.Build();
    return true;
}

} // namespace

// Points straight up or down are handled apart, so dy / dx never divides by zero. Two equal points
// count as up and give about 0.
float DirectionAngle(float x0, float y0, float x1, float y1)
{
    const float dx = x1 - x0, dy = y1 - y0;
    const float pi = static_cast<float>(std::numbers::pi);
    float theta = 0;
    if (dx > 0)
        theta = std::atan(dy / dx);
    else if (dx < 0)
        theta = std::atan(dy / dx) + pi;
    else
        theta = dy > 0 ? pi / 2 : 3 * pi / 2;
    // Turns the mathematical angle into the heading. For a move right theta is 0, the result -pi /
    // 2 and, after adding 2 pi, 3 pi / 2. For a move down and right by equal amounts theta is pi /
    // 4 and the heading ends as 5 pi / 4.
    float result = -theta - pi / 2;
    if (result < 0)
        result += 2 * pi;
    if (result > 2 * pi)
        result -= 2 * pi;
    return result;
}

CTrajectory::CTrajectory(const std::wstring &fullName, CEntryBase *parent, CSceneDatabase *database)
    : CNamedEntryBase(fullName, parent, database), m_channels(kChannelCount)
{
}

// Defined here because the header only forward-declares CKeyCurve, and destroying the unique_ptr
// needs the complete type.
CTrajectory::~CTrajectory() = default;

bool CTrajectory::HasChannel(int channel) const
{
    return channel >= 0 && channel < kChannelCount && m_channels[channel];
}

// The curve of a channel is created with its first key, so a channel that exists has at least one.
// The new key takes effect once Finish or Rebuild has built the curve.
void CTrajectory::AddPoint(double value, int channel, int time)
{
    if (channel < 0 || channel >= kChannelCount)
        return;
    if (!m_channels[channel])
        m_channels[channel] = std::make_unique<QVCommon::CKeyCurve>();
    m_channels[channel]->AddKey(time, value);
}

void CTrajectory::Finish(bool relative, bool autoRotate)
{
    m_relative = relative;
    m_autoRotate = autoRotate;
    Rebuild();
    m_hasClip = HasChannel(kChannelClipX) || HasChannel(kChannelClipY) || HasChannel(kChannelClipWidth) ||
                HasChannel(kChannelClipHeight);
}

void CTrajectory::Rebuild()
{
    for (auto &channel : m_channels) {
        if (channel)
            channel->Build();
    }
}

// With X ending at 500 and alpha at 800 the result is 800. The search starts from 0, so it is
// never negative.
int CTrajectory::GetDuration() const
{
    int duration = 0;
    for (const auto &channel : m_channels) {
        if (channel && channel->GetKeyCount() > 0)
            duration = std::max(duration, channel->GetLastTime());
    }
    return duration;
}

double CTrajectory::Sample(int channel, int time) const
{
    return HasChannel(channel) ? m_channels[channel]->Evaluate(time) : kUnsetValue;
}

// Changes are appended and not merged: two changes of the same key stay in the list in the order
// they were made.
void CTrajectory::RecordChange(int channel, int time, double value)
{
    m_changes.push_back({channel, time, value});
    m_changed = true;
}

void CTrajectory::SetPoint(double value, int channel, int time)
{
    if (HasChannel(channel))
        SetKeyValue(*m_channels[channel], time, value);
    RecordChange(channel, time, value);
}

void CTrajectory::SetPointFromObject(int time, CObjectState *state)
{
    if (!state)
        return;
    const CTransformParams &record = state->GetTransform();
    // Indexed by channel number. The zeros hold the places of red, green and blue, which the loop
    // below does not write.
    const double values[kChannelCount] = {record.x, record.y, 0, 0, 0, static_cast<double>(record.a),
                                          record.angle, record.scaleX, record.scaleY};
    for (int channel : {kChannelX, kChannelY, kChannelAlpha, kChannelAngle, kChannelScaleX, kChannelScaleY}) {
        // Without this test SetPoint would record a change for a channel the trajectory does not
        // have.
        if (HasChannel(channel))
            SetPoint(values[channel], channel, time);
    }
}

// step is the time since the previous sample. Relative motion takes all its changes over that
// span; absolute motion needs it only for the heading of auto-rotation.
void CTrajectory::Apply(ITransformable *target, int time, int step)
{
    if (!target)
        return;
    if (m_relative)
        ApplyRelative(target, time, step);
    else
        ApplyAbsolute(target, time, step);
}

// A channel without keys is still passed on, as kUnsetValue. That lies outside the limit in
// CTransformParams.h, so a target that applies those checks keeps its old value.
void CTrajectory::ApplyAbsolute(ITransformable *target, int time, int step)
{
    const auto p = [&](int channel) { return Sample(channel, time); };
    const auto q = [&](int channel) { return Sample(channel, time - step); };
    target->SetPosition(static_cast<float>(p(kChannelX)), static_cast<float>(p(kChannelY)));
    target->SetScale(static_cast<float>(p(kChannelScaleX)), static_cast<float>(p(kChannelScaleY)));
    if (!m_autoRotate) {
        target->SetAngle(static_cast<float>(p(kChannelAngle)));
    } else if (q(kChannelX) != p(kChannelX) && q(kChannelY) != p(kChannelY)) {
        // The heading is turned into degrees, the unit of the target's angle. An angle channel
        // acts as an offset: heading 90 with a sampled angle of 10 gives 100.
        const double heading = DirectionAngle(static_cast<float>(q(kChannelX)), static_cast<float>(q(kChannelY)),
                                              static_cast<float>(p(kChannelX)), static_cast<float>(p(kChannelY))) *
                                180.0 / std::numbers::pi;
        target->SetAngle(static_cast<float>(HasChannel(kChannelAngle) ? heading + p(kChannelAngle) : heading));
    }
    target->SetColor(Truncate(p(kChannelRed)), Truncate(p(kChannelGreen)), Truncate(p(kChannelBlue)),
                     Truncate(p(kChannelAlpha)));
}

void CTrajectory::ApplyRelative(ITransformable *target, int time, int step)
{
    // A copy, because GetTransform returns a reference and the setters below may alter the record
    // while its old values are still needed.
    const CTransformParams r = target->GetTransform();
    // If X goes from 100 to 130 during the step, a target at 40 moves to 70. A channel without
    // keys gives kUnsetValue minus itself, so 0, and leaves its value alone.
    const auto change = [&](int channel) { return Sample(channel, time) - Sample(channel, time - step); };
    target->SetPosition(static_cast<float>(r.x + change(kChannelX)), static_cast<float>(r.y + change(kChannelY)));
    target->SetScale(static_cast<float>(r.scaleX + change(kChannelScaleX)),
                     static_cast<float>(r.scaleY + change(kChannelScaleY)));
    if (!m_autoRotate) {
        target->SetAngle(static_cast<float>(r.angle + change(kChannelAngle)));
    } else {
        const double heading =
            DirectionAngle(static_cast<float>(Sample(kChannelX, time - step)),
                           static_cast<float>(Sample(kChannelY, time - step)),
                           static_cast<float>(Sample(kChannelX, time)), static_cast<float>(Sample(kChannelY, time))) *
            180.0 / std::numbers::pi;
        target->SetAngle(static_cast<float>(HasChannel(kChannelAngle) ? r.angle + change(kChannelAngle) + heading
                                                                      : heading));
    }
    target->SetColor(r.r + Truncate(change(kChannelRed)), r.g + Truncate(change(kChannelGreen)),
                     r.b + Truncate(change(kChannelBlue)), r.a + Truncate(change(kChannelAlpha)));
}

// Relative trajectories do not clip. HasClip is not consulted here, so a missing clip channel
// reaches SetClipRect as kUnsetValue.
void CTrajectory::ApplyClipRect(CObjectState *state, int time)
{
    if (!state || m_relative)
        return;
    state->SetClipRect(Truncate(Sample(kChannelClipX, time)), Truncate(Sample(kChannelClipY, time)),
                       Truncate(Sample(kChannelClipWidth, time)), Truncate(Sample(kChannelClipHeight, time)));
}

// Writes a container named after the trajectory, with one child per key time, named by that time
// in decimal.
void CTrajectory::Save(CDataContainer *node)
{
    if (!m_changed || !node)
        return;
    CDataContainer *own = node->AddContainer(GetName());
    for (const Change &change : m_changes) {
        const wchar_t *key = ChannelKey(change.channel);
        // Values are stored as whole thousandths: 12.3456 is saved as 12345 and read back as
        // 12.345.
        if (key)
            own->AddContainer(std::to_wstring(change.time))->SetInt(key, Truncate(change.value * 1000.0));
    }
}

// The curves must already hold their keys, because SetKeyValue changes existing keys and adds
// none. Children whose names are not decimal numbers are skipped.
void CTrajectory::Load(CDataContainer *node)
{
    const CDataContainer *own = node ? node->GetContainer(GetName()) : nullptr;
    if (!own)
        return;
    for (const auto &[name, keys] : own->Children()) {
        int time = 0;
        if (!ParseDecimalInt(name, time))
            continue;
        for (int channel : kSavedChannels) {
            const wchar_t *key = ChannelKey(channel);
            if (!keys->HasInt(key))
                continue;
            const double value = keys->GetInt(key) / 1000.0;
            if (HasChannel(channel))
                SetKeyValue(*m_channels[channel], time, value);
            // Recorded again even if the channel or key is missing, so that the next Save writes
            // the restored changes too.
            m_changes.push_back({channel, time, value});
        }
    }
    m_changed = true;
}

} // namespace QVGame
