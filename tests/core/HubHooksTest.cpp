/*
 * Checks that a hub hook can be called at any time: before a controller is set, while one is set,
 * and after its object is destroyed.
 */
#include <gtest/gtest.h>

#include "core/HubHooks.h"
#include "support/TestGame.h"

namespace {
class FakeRestaurant : public eng::Component, public IRestaurant {
  public:
    void CheckStars() override { ++calls; }
    int calls = 0;
};
}  // namespace

TEST(HubHooks, NullFormUntilAControllerRegistersAndAfterItIsGone) {
    TestGame g;
    g.LoadScene(1);
    HubHooks::Restaurant.Get().CheckStars();  // no controller: does nothing
    eng::GameObject* go = g.E().ActiveScene()->CreateObject("Restaurant");
    auto* fake = go->AddComponent<FakeRestaurant>();
    HubHooks::Restaurant.Set(fake);
    HubHooks::Restaurant.Get().CheckStars();
    EXPECT_EQ(fake->calls, 1);
    eng::Destroy(go);
    g.Frames(1);
    // Nothing here clears the hook by hand, so destroying the object must have emptied it.
    EXPECT_FALSE(HubHooks::Restaurant.IsSet());
    HubHooks::Restaurant.Get().CheckStars();
}
