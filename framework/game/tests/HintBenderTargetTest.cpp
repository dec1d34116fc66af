// The target description the hint cache hands to the robot: its scene,
// text, search by scene and comparison.
#include "framework/game/play/hints/CBenderPlayerTarget.h"

#include <gtest/gtest.h>

using namespace QVGame;

TEST(HintBenderTarget, TakesItsSceneFromTheNameOrElseTheArgumentAndDescribesItself)
{
    const CBenderPlayerTarget object(kHintTakeToPanel, L"S_1_BARN.lamp", L"S_1_BARN.lamp");
    EXPECT_EQ(object.scene, L"S_1_BARN");
    EXPECT_EQ(object.Describe(), L"S_1_BARN.lamp - TAKE_TO_PANEL (S_1_BARN.lamp)");
    const CBenderPlayerTarget mask(kHintZoomMask, L"", L"S_1_BARN_HO");
    EXPECT_EQ(mask.scene, L"S_1_BARN_HO");
    EXPECT_EQ(CBenderPlayerTarget(42, L"a.b", L"").Describe(), L"a.b - UNKNOWN ()");
    EXPECT_TRUE(CBenderPlayerTarget().IsEmpty());
}

TEST(HintBenderTarget, FindsTheNodeOfASceneDepthFirstAndComparesByKindNameAndArgument)
{
    CBenderPlayerTarget mask(kHintZoomMask, L"", L"S_1_SHELF");
    // A mask found by the search is named by the object that opens its close-up.
    CBenderPlayerTarget inner(kHintZoomMask, L"S_1_SHELF.box", L"S_1_BOX");
    inner.children.push_back(CBenderPlayerTarget(kHintTakeToPanel, L"S_1_BOX.key", L"S_1_BOX.key"));
    mask.children.push_back(CBenderPlayerTarget(kHintVariable, L"S_1_SHELF.book", L"S_1_SHELF.book.hint"));
    mask.children.push_back(inner);

    EXPECT_TRUE(mask.FindByScene(L"S_1_SHELF").Equals(mask));
    const CBenderPlayerTarget key = mask.FindByScene(L"S_1_BOX");
    EXPECT_EQ(key.name, L"S_1_BOX.key");
    // A node of the scene without a name is passed over.
    CBenderPlayerTarget outer(kHintZoomMask, L"", L"S_1_HALL");
    outer.children.push_back(CBenderPlayerTarget(kHintZoomMask, L"", L"S_1_BOX"));
    EXPECT_TRUE(outer.FindByScene(L"S_1_BOX").IsEmpty());
    EXPECT_TRUE(mask.FindByScene(L"S_9_NOWHERE").IsEmpty());

    EXPECT_TRUE(mask.Contains(key));
    EXPECT_FALSE(mask.Contains(CBenderPlayerTarget(kHintUseFromPanel, L"S_1_BOX.key", L"S_1_BOX.key")));
    EXPECT_FALSE(key.Contains(mask));
}
