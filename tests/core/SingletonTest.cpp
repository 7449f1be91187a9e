#include <gtest/gtest.h>

#include "core/Singleton.h"

namespace {
struct Boss : Singleton<Boss> {};
}  // namespace

TEST(Singleton, SecondInstanceRemovesItselfAndTheFirstKeepsServing) {
    eng::Engine e;
    eng::GameObject* a = eng::CreateObject("a");
    eng::GameObject* b = eng::CreateObject("b");
    Boss* first = a->AddComponent<Boss>();
    Boss* second = b->AddComponent<Boss>();
    EXPECT_EQ(Boss::Instance(), first);
    e.Frame(1.0 / 60);
    EXPECT_EQ(b->GetComponent<Boss>(), nullptr);
    EXPECT_NE(e.FindByPath("b"), nullptr);  // only the component goes
    (void)second;
    // Once the first is gone, the next scene's instance takes over.
    eng::Destroy(a);
    e.Frame(1.0 / 60);
    EXPECT_EQ(Boss::Instance(), nullptr);
    Boss* third = eng::CreateObject("c")->AddComponent<Boss>();
    EXPECT_EQ(Boss::Instance(), third);
}
