#pragma once
// An item of the main-object panel: a piece shown in the panel's strip, or
// the main object itself ("IsMain"), which the panel keeps out of the strip
// and lets the player find once every piece is in. It stands for one or two
// scene objects. A found piece object fades where it was while a swarm of 40
// sparkles flies from its pixels into the cell, and a countable piece
// reveals its count picture ("<inventory picture>_COUNT") from the left as
// its objects arrive. A found main object pulses, then flies to a fixed
// point of the screen.
//
// Pieces are not usable unless "Usable" is exactly "1".
#include "framework/game/play/tasks/CItemSparkleFlight.h"
#include "framework/game/play/tasks/CTaskItemQuest.h"

#include <memory>
#include <vector>

namespace QVGame {

class CTaskQuestMainObject;

class CTaskItemQuestMainObject : public CTaskItemQuest, public ISparklePieceOwner {
public:
    static constexpr size_t kMaxObjects = 2;
    static constexpr int kSparkleCount = 40;
    static constexpr int kSparkleExtraTime = 1500;
    static constexpr int kObjectFade = 1000;
    static constexpr int kRevealTail = 500;
    // Where the found main object flies.
    static constexpr int kMainTargetX = 660;
    static constexpr int kMainTargetY = 720;
    static inline const std::wstring kCountSuffix = L"_COUNT";

    CTaskItemQuestMainObject(const std::wstring &name, CEntryBase *task, CSceneDatabase *database);
    ~CTaskItemQuestMainObject() override;

    void LoadFromXml(const QVCommon::XmlNode *element) override;
    // Beyond the second object nothing is added.
    void AddObject(const std::wstring &objectPath) override;
    bool OnObjectFound(CObject *object) override;
    void SetState(int requested, int ms) override;
    void DrawCount(QVCommon::Graphics *g) override;
    // The quest cell's measuring, then the count picture and one sparkle
    // flight and one fade per object.
    void SetCellSize(int w, int h, int cursorW, int cursorH) override;
    void DrawFlight(QVCommon::Graphics *g) override;
    bool IsFlyingIn() override { return state == kFlyingIn && remaining > 0; }
    // Leaves the strip; the hint cache is not told (the panel did that).
    void Remove() override;
    void Update(int ms) override;
    void Draw(QVCommon::Graphics *g) override;
    void Save(QVCommon::CDataContainer *node) override;
    void Load(QVCommon::CDataContainer *node) override;

    // Re-aims the sparkles at the cell's top-left.
    void SetCellOrigin(int x, int y);
    // The revealed width of a countable piece, else the cell's width.
    int GetTargetWidth() const override;
    QVCommon::CSpriteImage *GetSparkleTargetImage() const override;
    QVCommon::Rect GetSparkleCellRect() const override { return cellRect; }
    // The width the count picture grows by in that step; 0 while not revealing.
    float RevealStep(int ms);

    bool isMain = false;
    bool needToUnlock = false;
    int revealRemaining = 0;
    float revealedWidth = 0.0f;
    QVCommon::CSpriteImage *countImage = nullptr;
    QVCommon::Rect cellRect;
    bool revealing = false;
    std::vector<std::unique_ptr<CItemSparkleFlightPiece>> flights;
    std::vector<int> objectFades;
    int currentFlight = -1;
    std::vector<bool> dropSoundPending;

private:
    // The "HalfRect" last loaded, saved again while the cell has no size yet
    // (a game saved before its panel's first update, right after a load).
    int m_loadedHalfRect = 0;

    CTaskQuestMainObject *GetPanel() const;
    CItemSparkleFlightPiece *CurrentFlight() const;
    // 25 ms per sparkle of the current flight plus 500, or 500 without one.
    int RevealTime() const;
    void StartPiece(CTaskItemQuestObject &record, size_t index, int time);
    void DrawMainFlight(QVCommon::Graphics *g, CTaskItemQuestObject &record);
    void DrawPieceFlight(QVCommon::Graphics *g);
    void DrawFlights(QVCommon::Graphics *g);
};

} // namespace QVGame
