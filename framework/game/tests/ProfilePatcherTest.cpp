/*
 * Checks how the patcher carries the texts of the "ProfilePatcher" node from one save tree to the
 * next. Load takes the node's strings and marks the patcher as changed; Save writes the node once
 * that mark is set, by a load that found the node or by MarkChanged. The mark outlives a later
 * load from a tree without the node.
 */
#include "framework/game/play/CProfilePatcherBase.h"

#include "framework/common/xml/CDataContainer.h"
#include "framework/game/tests/ProfilesTestSupport.h"

#include <gtest/gtest.h>

using namespace QVGame;
using QVCommon::CDataContainer;

TEST(ProfilePatcher, KeepsItsTextsAcrossLoadAndSave)
{
    // The fixture's current-form save holds a "ProfilePatcher" node.
    auto save = CDataContainer::Load(profiletest::FixturePath("profile_0.xml").wstring());
    ASSERT_TRUE(save);
    // An int beside the text, to show that ints are not carried over: the saved node must have
    // none.
    save->GetContainer(L"ProfilePatcher")->SetInt(L"Count", 3);
    CProfilePatcherBase patcher(nullptr);
    patcher.Load(save.get());
    EXPECT_TRUE(patcher.IsChanged());

    CDataContainer next(L"Save");
    // The target already has a node with another text. Save must replace its contents, or "Stale"
    // would survive next to "Note".
    next.AddContainer(L"ProfilePatcher")->SetString(L"Stale", L"x");
    patcher.Save(&next);
    const CDataContainer *node = next.GetContainer(L"ProfilePatcher");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Strings(), (CDataContainer::StringMap{{L"Note", L"kept"}}));
    EXPECT_TRUE(node->Ints().empty());
}

TEST(ProfilePatcher, WritesOnlyOnceMarked)
{
    CProfilePatcherBase patcher(nullptr);
    CDataContainer withValues(L"Save");
    withValues.AddContainer(L"ProfilePatcher")->SetString(L"A", L"1");
    patcher.Load(&withValues);

    // A tree without the node empties the texts and leaves the keeper as it was.
    CProfilePatcherBase fresh(nullptr);
    // The same tree is used twice, so the order matters: the unmarked patcher must leave it
    // without a node before the marked one loads from it.
    CDataContainer empty(L"Save");
    fresh.Load(&empty);
    fresh.Save(&empty);
    EXPECT_EQ(empty.GetContainer(L"ProfilePatcher"), nullptr);
    patcher.Load(&empty);
    patcher.Save(&empty);
    ASSERT_NE(empty.GetContainer(L"ProfilePatcher"), nullptr) << "marked by the earlier load";
    EXPECT_TRUE(empty.GetContainer(L"ProfilePatcher")->Strings().empty());

    // The container marks it after loading an existing save.
    CDataContainer other(L"Save");
    // This patcher wrote nothing above; the mark alone, with no texts, is enough to create the
    // node.
    fresh.MarkChanged();
    fresh.Save(&other);
    // Even when marked, Save has to accept a null tree.
    fresh.Save(nullptr);
    EXPECT_NE(other.GetContainer(L"ProfilePatcher"), nullptr);
}
