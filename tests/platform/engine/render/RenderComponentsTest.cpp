/*
 * Checks how render components are read from scene JSON and how a camera maps world points to the
 * screen. Each test loads a small scene into its own TestEngine, then looks at the component it
 * produced or at the SceneError that load threw. No renderer is added, so nothing here depends on
 * drawn pixels.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "tests/support/TestEngine.h"

namespace {

using nlohmann::json;

// Wraps one component in a scene with a single object, whose name "Thing" is what the error test
// expects to find in the message.
json withComponent(const json& component)
{
    return {{"objects", {{{"name", "Thing"}, {"components", {component}}}}}};
}

TEST(RenderComponentsTest, SceneDataNamesShapesAndLightKinds)
{
    testing_support::TestEngine t;
    t.load({{"objects",
             {{{"name", "Tree"},
               {"components", {{{"type", "MeshRenderer"}, {"mesh", "cone"}, {"color", "#228822"}}}}},
              {{"name", "Lamp"},
               {"components", {{{"type", "Light"}, {"lightType", "spot"}, {"range", 12}, {"spotAngle", 40}}}}}}}});
    EXPECT_EQ(t.object("Tree").getComponent<eng::MeshRenderer>()->mesh, eng::MeshShape::Cone);
    const auto* lamp = t.object("Lamp").getComponent<eng::Light>();
    EXPECT_EQ(lamp->type, eng::LightType::Spot);
    EXPECT_EQ(lamp->range, 12.0f);
}

TEST(RenderComponentsTest, UnknownShapeOrLightKindIsASceneErrorNamingTheObject)
{
    const std::pair<json, std::string> cases[] = {
        {{{"type", "MeshRenderer"}, {"mesh", "torus"}}, "unknown mesh 'torus'"},
        {{{"type", "MeshRenderer"}, {"mesh", 3}}, "expected a shape name"},
        {{{"type", "Light"}, {"lightType", "area"}}, "unknown light type 'area'"},
    };
    for (const auto& [component, problem] : cases) {
        // A new engine for each case, so that a load that threw halfway leaves nothing behind for
        // the next one.
        testing_support::TestEngine t;
        try {
            t.load(withComponent(component));
            // Reached only when load did not throw; the failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "no error for " << component.dump();
        } catch (const eng::SceneError& e) {
            EXPECT_NE(std::string(e.what()).find("Thing"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(problem), std::string::npos) << e.what();
        }
    }
}

TEST(RenderComponentsTest, CameraLooksAlongForwardWithRightOnTheRight)
{
    testing_support::TestEngine t;
    t.load(withComponent({{"type", "Camera"}}));
    auto* camera = t.object("Thing").getComponent<eng::Camera>();
    const eng::Vec2 screen(200, 100);
    // The result's x and y are pixels with y counted downwards, and z is the distance along the
    // camera's forward axis. A point straight ahead lands at half of 200 x 100, which is (100,
    // 50).
    const eng::Vec3 ahead = camera->worldToScreenPoint({0, 0, 10}, screen);
    EXPECT_NEAR(ahead.x, 100.0f, 1e-3f);
    EXPECT_NEAR(ahead.y, 50.0f, 1e-3f);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    EXPECT_GT(camera->worldToScreenPoint({1, 0, 10}, screen).x, 100.0f);
    EXPECT_LT(camera->worldToScreenPoint({0, 1, 10}, screen).y, 50.0f);
    EXPECT_LT(camera->worldToScreenPoint({0, 0, -10}, screen).z, 0.0f);
    // Yawed 90 degrees, it looks along +X.
    t.object("Thing").transform().setEulerAngles({0, 90, 0});
    EXPECT_NEAR(camera->worldToScreenPoint({10, 0, 0}, screen).x, 100.0f, 1e-3f);
    // A point straight behind has no sideways offset either, so only the sign of z shows that the
    // camera turned towards +X and not away from it.
    EXPECT_GT(camera->worldToScreenPoint({10, 0, 0}, screen).z, 0.0f);
}

} // namespace
