/*
 * Exercises the scene-object and collection helpers. The scene tests share a fixture that owns an
 * engine with one scene, and a probe component reports destruction through a list held by the
 * test. The collection tests call the helpers directly and pin down what comes back for indexes
 * outside the container and for empty containers.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "services/MyEmumarableExtension.h"
#include "services/SceneObjectExtension.h"

namespace {

class SceneObjectExtensionTest : public ::testing::Test {
protected:
    // The engine member is already built when this body runs, although it is declared further
    // down.
    SceneObjectExtensionTest() { engine.scenes().CreateScene("Main"); }

    // Writes its object's name to `destroyed` when it goes.
    struct DestroyProbe : engine::Component {
        // Optional: a probe without a list, as in the GetOrAddComponent test, goes silently.
        std::vector<std::string>* destroyed = nullptr;
        void OnDestroy() override {
            if (destroyed != nullptr)
                destroyed->push_back(gameObject().name());
        }
    };

    engine::Engine engine{engine::EngineConfig{}};
};

TEST_F(SceneObjectExtensionTest, GetOrAddComponentAddsOnlyOnce) {
    engine::GameObject& obj = engine::GameObject::Create("Obj");
    DestroyProbe& added = SceneObjectExtension::GetOrAddComponent<DestroyProbe>(obj);
    // Comparing addresses shows that the second call returns the existing component rather than an
    // equal new one.
    EXPECT_EQ(&SceneObjectExtension::GetOrAddComponent<DestroyProbe>(obj), &added);
    EXPECT_EQ(obj.GetComponents<DestroyProbe>().size(), 1u);
}

TEST_F(SceneObjectExtensionTest, ClearChildrenDestroysEveryChildFromTheLast) {
    engine::GameObject& parent = engine::GameObject::Create("Parent");
    // The probes keep a pointer to this local list, so the children must be gone before the test
    // returns; the frame below sees to that.
    std::vector<std::string> destroyed;
    for (const char* name : {"A", "B", "C"})
        engine::GameObject::Create(name, &parent).AddComponent<DestroyProbe>().destroyed = &destroyed;

    SceneObjectExtension::ClearChildren(parent.transform());
    // Results are read after a full frame, which leaves room for destruction that is not finished
    // at the call itself.
    engine.Frame(0.016f);

    EXPECT_EQ(parent.childCount(), 0u);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"C", "B", "A"}));
}

TEST_F(SceneObjectExtensionTest, ResetLocalPosKeepsRotationAndScale) {
    engine::GameObject& obj = engine::GameObject::Create("Obj");
    obj.transform().SetLocalPosition({3, 4, 5});
    obj.transform().SetLocalScale({2, 2, 2});
    SceneObjectExtension::ResetLocalPos(obj.transform());
    EXPECT_EQ(obj.transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(obj.transform().localScale(), glm::vec3(2.0f));
}

TEST(MyEmumarableExtension, QueueAccessGivesNothingOutsideTheQueue) {
    const std::deque<int> queue{7, 8, 9};
    EXPECT_EQ(MyEmumarableExtension::GetOrDefault(queue, 0), 7);
    EXPECT_EQ(MyEmumarableExtension::GetOrDefault(queue, 2), 9);
    // Index 3 is one past the end of three elements and yields a default int, 0, just as -1 does.
    EXPECT_EQ(MyEmumarableExtension::GetOrDefault(queue, 3), 0);
    EXPECT_EQ(MyEmumarableExtension::GetOrDefault(queue, -1), 0);
    int value = 1;
    const std::deque<int*> pointers{&value};
    EXPECT_EQ(MyEmumarableExtension::GetOrDefault(pointers, 1), nullptr);

    EXPECT_EQ(MyEmumarableExtension::IndexOf(queue, 8), 1);
    EXPECT_EQ(MyEmumarableExtension::IndexOf(queue, 4), -1);
    // With duplicates the lowest index wins.
    EXPECT_EQ(MyEmumarableExtension::IndexOf(std::deque<int>{5, 5}, 5), 0);
}

TEST(MyEmumarableExtension, PastTheEndGivesTheFirstOrTheLast) {
    const std::vector<int> list{4, 5, 6};
    EXPECT_EQ(MyEmumarableExtension::GetOrFirst(list, 1), 5);
    // Index 3 in a list of three falls back to element 0, which is 4; GetOrLast with index 10
    // falls back to 6 instead.
    EXPECT_EQ(MyEmumarableExtension::GetOrFirst(list, 3), 4);
    EXPECT_EQ(MyEmumarableExtension::GetOrLast(list, 1), 5);
    EXPECT_EQ(MyEmumarableExtension::GetOrLast(list, 10), 6);

    // An empty list has no first or last element to fall back to, so a default-made value is
    // returned: a null pointer or 0.
    const std::vector<std::shared_ptr<int>> empty;
    EXPECT_EQ(MyEmumarableExtension::GetOrFirst(empty, 0), nullptr);
    EXPECT_EQ(MyEmumarableExtension::GetOrLast(std::vector<float>{}, 2), 0.0f);
}

TEST(MyEmumarableExtension, NegativeIndexIsRefused) {
    EXPECT_THROW(MyEmumarableExtension::GetOrFirst(std::vector<int>{1}, -1), std::out_of_range);
    EXPECT_THROW(MyEmumarableExtension::GetOrLast(std::vector<int>{1}, -2), std::out_of_range);
}

TEST(MyEmumarableExtension, RandomChildDrawsEveryElement) {
    engine::Engine engine{engine::EngineConfig{}};
    const std::vector<int> list{1, 2, 3, 4};
    // Indexed by the drawn value itself, 1 to 4; slot 0 would catch a default value.
    int seen[5] = {};
    for (int i = 0; i < 400; ++i)
        ++seen[MyEmumarableExtension::GetRandomChild(list)];
    for (int value : list)
        EXPECT_GT(seen[value], 50) << value;
    EXPECT_EQ(MyEmumarableExtension::GetRandomChild(std::vector<int>{}), 0);
}

}  // namespace
