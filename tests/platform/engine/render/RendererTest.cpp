#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/engine/core/Subsystems.h"
#include "platform/engine/render/Renderer.h"
#include "tests/support/OffscreenWindow.h"
#include "tests/support/TestEngine.h"

namespace {

using Pixel = std::array<int, 3>;
using nlohmann::json;

const Pixel kRed{255, 0, 0};
const Pixel kSky{0, 0, 255};

// A red box 5 m in front of a camera at the origin, under a flat blue sky.
// Full ambient light and a switched-off sun leave the box exactly red.
json boxScene(const json& boxPosition = {0, 0, 5})
{
    return {{"objects",
             {{{"name", "Main Camera"}, {"components", {{{"type", "Camera"}}}}},
              {{"name", "Box"},
               {"position", boxPosition},
               {"components", {{{"type", "MeshRenderer"}, {"mesh", "box"}, {"color", {1, 0, 0}}}}}},
              {{"name", "Settings"},
               {"components",
                {{{"type", "RenderSettings"}, {"skyTop", {0, 0, 1}}, {"skyHorizon", {0, 0, 1}}, {"ambient", {1, 1, 1}}}}}},
              {{"name", "Sun"}, {"components", {{{"type", "Light"}, {"enabled", false}}}}}}}};
}

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = testing_support::openOffscreenWindow(160, 120, gles());
        if (!window) {
            GTEST_SKIP() << "no GL context can be created on this machine";
        }
        // The renderer alone, so that tests can fill the draw list themselves.
        t.engine().addSubsystem(eng::Renderer::create(t.engine(), *window));
        ASSERT_NE(t.engine().subsystem<eng::Renderer>(), nullptr);
    }
    void TearDown() override
    {
        // The renderer's GL objects go while the context still exists.
        engineHolder.reset();
    }
    virtual bool gles() const { return false; }

    Pixel pixel(int x, int y)
    {
        const auto rgba = window->readPixels();
        const auto i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(window->pixelWidth()) +
                        static_cast<std::size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    Pixel centre() { return pixel(80, 60); }
    // The mean colour of the 9 x 9 pixels round a point.
    Pixel patch(int x, int y)
    {
        Pixel sum{0, 0, 0};
        for (int dy = -4; dy <= 4; ++dy) {
            for (int dx = -4; dx <= 4; ++dx) {
                const Pixel p = pixel(x + dx, y + dy);
                for (int i = 0; i < 3; ++i) {
                    sum[static_cast<std::size_t>(i)] += p[static_cast<std::size_t>(i)];
                }
            }
        }
        return {sum[0] / 81, sum[1] / 81, sum[2] / 81};
    }

    std::unique_ptr<eng::SdlWindow> window;
    std::unique_ptr<testing_support::TestEngine> engineHolder = std::make_unique<testing_support::TestEngine>();
    testing_support::TestEngine& t = *engineHolder;
};

// A screen without a camera (a menu) draws no sky at all: its pictures
// cover the view, and the horizon's colour is all that shows between them.
TEST_F(RendererTest, WithoutACameraTheViewIsTheHorizonsColourAndNoSkyIsDrawn)
{
    t.load({{"objects",
             {{{"name", "Settings"},
               {"components", {{{"type", "RenderSettings"}, {"skyTop", {0, 0, 1}}, {"skyHorizon", {0, 1, 0}}}}}}}}});
    t.frames(1);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{80, 60}, std::pair{159, 119}}) {
        EXPECT_EQ(pixel(x, y), (Pixel{0, 255, 0})) << x << "," << y;
    }
    EXPECT_EQ(t.engine().subsystem<eng::Renderer>()->drawsLastFrame(), 0u);
}

TEST_F(RendererTest, RedBoxInTheMiddleAndSkyAround)
{
    t.load(boxScene());
    t.frames(1);
    EXPECT_EQ(centre(), kRed);
    for (auto [x, y] : {std::pair{2, 2}, {157, 2}, {2, 117}, {157, 117}}) {
        EXPECT_EQ(pixel(x, y), kSky) << x << "," << y;
    }
    EXPECT_EQ(t.engine().subsystem<eng::Renderer>()->trianglesLastFrame(), 12u);
}

// Y up and X right on screen, as the world's axes are.
TEST_F(RendererTest, WorldAxesShowTheRightWayRound)
{
    struct Case {
        json position;
        int x, y;       // where the box must show
        int awayX, awayY; // the mirror image, which must be sky
    };
    const Case cases[] = {
        {{2, 0, 5}, 122, 60, 38, 60},
        {{-2, 0, 5}, 38, 60, 122, 60},
        {{0, 2, 5}, 80, 18, 80, 102},
        {{0, 0, -5}, -1, -1, 80, 60}, // behind the camera: nothing
    };
    for (const Case& c : cases) {
        t.load(boxScene(c.position));
        t.frames(1);
        if (c.x >= 0) {
            EXPECT_EQ(pixel(c.x, c.y), kRed) << c.position.dump();
        }
        EXPECT_EQ(pixel(c.awayX, c.awayY), kSky) << c.position.dump();
    }
}

TEST_F(RendererTest, EnabledCameraWithHigherDepthTakesOver)
{
    json scene = boxScene();
    // Looks the other way from behind the first camera; the box is out of its view.
    scene["objects"].push_back({{"name", "Map Camera"},
                                {"position", {0, 0, -10}},
                                {"rotation", {0, 180, 0}},
                                {"components", {{{"type", "Camera"}, {"depth", 1}, {"enabled", false}}}}});
    t.load(scene);
    t.frames(1);
    EXPECT_EQ(centre(), kRed);
    auto* map = t.object("Map Camera").getComponent<eng::Camera>();
    map->setEnabled(true);
    t.frames(1);
    EXPECT_EQ(centre(), kSky);
    map->depth = -1.0f;
    t.frames(1);
    EXPECT_EQ(centre(), kRed);
}

// The main camera looks away from the box; a map camera straight above it
// draws into the top right quarter, until a full-window camera of higher
// depth takes over.
TEST_F(RendererTest, ViewportCameraDrawsInItsCornerAboveTheMainView)
{
    json scene = boxScene();
    scene["objects"][0]["rotation"] = {0, 180, 0};
    scene["objects"].push_back({{"name", "Mini Map"},
                                {"position", {0, 20, 5}},
                                {"rotation", {90, 0, 0}},
                                {"components",
                                 {{{"type", "Camera"},
                                   {"depth", 1},
                                   {"orthographic", true},
                                   {"orthographicSize", 2},
                                   {"viewportPosition", {0.5, 0}},
                                   {"viewportSize", {0.5, 0.5}}}}}});
    scene["objects"].push_back({{"name", "Cover"},
                                {"rotation", {0, 180, 0}},
                                {"components", {{{"type", "Camera"}, {"depth", 2}, {"enabled", false}}}}});
    t.load(scene);
    t.frames(1);
    EXPECT_EQ(centre(), kSky);
    EXPECT_EQ(pixel(120, 30), kRed) << "middle of the top right quarter";
    EXPECT_EQ(pixel(40, 30), kSky);
    EXPECT_EQ(pixel(120, 90), kSky);
    EXPECT_EQ(pixel(82, 2), kSky) << "the box is 1 m of the map's 4 m";

    t.object("Cover").getComponent<eng::Camera>()->setEnabled(true);
    t.frames(1);
    EXPECT_EQ(pixel(120, 30), kSky);
}

// What a view cannot see is not sent to the GPU; what it may see always is.
TEST_F(RendererTest, MeshesOutOfViewAreSkipped)
{
    struct Case {
        json position;
        json scale;
        std::size_t triangles;
    };
    const Case cases[] = {
        {{0, 0, 5}, 1, 12u},
        {{0, 0, -5}, 1, 0u},    // behind the camera
        {{40, 0, 5}, 1, 0u},    // far to the side
        {{0, 0, 5000}, 1, 0u},  // beyond the far plane
        {{40, 0, 5}, 80, 12u},  // its middle out of view, its bulk across the right edge
        {{-3.6, 0, 5}, 1, 12u}, // across the left edge: half of it shows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position.dump() + " scale " + c.scale.dump());
        json scene = boxScene(c.position);
        scene["objects"][1]["scale"] = c.scale;
        t.load(scene);
        t.frames(1);
        EXPECT_EQ(t.engine().subsystem<eng::Renderer>()->trianglesLastFrame(), c.triangles);
    }
    EXPECT_EQ(pixel(4, 60), kRed) << "the part inside the left edge";
    EXPECT_EQ(pixel(30, 60), kSky);
}

// A round shape only a few pixels across is drawn with fewer sides; near, or
// when it has no such version, it keeps all of them.
TEST_F(RendererTest, RoundShapesFarAwayTakeFewerTriangles)
{
    struct Case {
        const char* mesh;
        json position;
        std::size_t triangles;
    };
    const Case cases[] = {
        {"sphere", {0, 0, 5}, 352u}, {"sphere", {0, 0, 150}, 80u}, {"capsule", {0, 0, 150}, 64u}, {"box", {0, 0, 150}, 12u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mesh) + " at " + c.position.dump());
        json scene = boxScene(c.position);
        scene["objects"][1]["components"][0]["mesh"] = c.mesh;
        t.load(scene);
        t.frames(1);
        EXPECT_EQ(t.engine().subsystem<eng::Renderer>()->trianglesLastFrame(), c.triangles);
    }
}

// Boxes turned, stretched, mirrored and coloured each their own way, in sun
// and shade: drawn together, in one call for each winding, every pixel is
// what the same box gives when it is drawn on its own.
TEST_F(RendererTest, CopiesInOneCallDrawTheSamePixelsAsEachDrawnAlone)
{
    struct Box {
        json position, rotation, scale, color;
    };
    const std::vector<Box> boxes = {
        {{-2.3, 1.1, 7}, {0, 0, 0}, {1, 1, 1}, {1, 0, 0}},
        {{0, 1.1, 7}, {30, 45, 0}, {1.4, 0.5, 1}, {0, 1, 0}},
        {{2.3, 1.1, 7}, {0, 25, 10}, {-1, 1, 1}, {1, 1, 0}}, // mirrored
        {{-1.2, -1.2, 6}, {10, -30, 0}, {0.7, 1.1, 0.7}, {0, 1, 1}},
        {{1.2, -1.2, 6}, {-20, 60, 30}, {0.9, 0.9, -0.6}, {1, 0, 1}}, // mirrored
    };
    auto picture = [&](const std::vector<Box>& shown) {
        json objects = {{{"name", "Main Camera"}, {"components", {{{"type", "Camera"}}}}},
                        {{"name", "Settings"},
                         {"components",
                          {{{"type", "RenderSettings"}, {"skyTop", {0, 0, 1}}, {"skyHorizon", {0.2, 0.2, 1}},
                            {"ambient", {0.3, 0.3, 0.3}}}}}},
                        {{"name", "Sun"}, {"rotation", {50, 30, 0}}, {"components", {{{"type", "Light"}}}}}};
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const Box& b = shown[i];
            objects.push_back({{"name", "Box" + std::to_string(i)},
                               {"position", b.position},
                               {"rotation", b.rotation},
                               {"scale", b.scale},
                               {"components", {{{"type", "MeshRenderer"}, {"mesh", "box"}, {"color", b.color}}}}});
        }
        t.load({{"objects", objects}});
        t.frames(1);
        return window->readPixels();
    };
    const auto empty = picture({});
    std::vector<std::vector<std::uint8_t>> alone;
    for (const Box& b : boxes) {
        alone.push_back(picture({b}));
    }
    const auto together = picture(boxes);
    const auto* renderer = t.engine().subsystem<eng::Renderer>();
    EXPECT_EQ(renderer->trianglesLastFrame(), 12u * boxes.size());
    EXPECT_EQ(renderer->drawsLastFrame(), 3u) << "one call for each winding, and the sky";

    int wrong = 0, covered = 0;
    for (std::size_t p = 0; p < together.size(); p += 4) {
        auto expected = empty.begin() + static_cast<std::ptrdiff_t>(p);
        for (const auto& one : alone) {
            if (!std::equal(one.begin() + static_cast<std::ptrdiff_t>(p),
                            one.begin() + static_cast<std::ptrdiff_t>(p + 3), expected)) {
                expected = one.begin() + static_cast<std::ptrdiff_t>(p);
                ++covered;
                break;
            }
        }
        wrong += std::equal(expected, expected + 3, together.begin() + static_cast<std::ptrdiff_t>(p)) ? 0 : 1;
    }
    EXPECT_GT(covered, 1500) << "the boxes fill a good part of the picture";
    EXPECT_EQ(wrong, 0);
}

// The pass keeps its list of what to draw between frames: it must still
// follow objects switched off and on, removed, and made while the game runs.
TEST_F(RendererTest, DrawsFollowObjectsThatComeGoAndSwitch)
{
    t.load(boxScene());
    t.frames(1);
    ASSERT_EQ(centre(), kRed);
    t.object("Box").setActive(false);
    t.frames(1);
    EXPECT_EQ(centre(), kSky) << "switched off";
    t.object("Box").setActive(true);
    t.frames(1);
    EXPECT_EQ(centre(), kRed) << "switched on again";
    t.engine().scene().destroy(t.object("Box"));
    t.frames(2);
    EXPECT_EQ(centre(), kSky) << "removed";
    eng::GameObject& made = t.engine().scene().createObject("Made");
    made.transform().setPosition({0, 0, 5});
    made.addComponent<eng::MeshRenderer>()->color = eng::Color{0, 1, 0, 1};
    t.frames(1);
    EXPECT_EQ(centre(), (Pixel{0, 255, 0})) << "made while running";
    made.getComponent<eng::MeshRenderer>()->setEnabled(false);
    t.frames(1);
    EXPECT_EQ(centre(), kSky) << "its renderer switched off";
}

TEST_F(RendererTest, PointLightSwitchesAndDims)
{
    json scene = boxScene();
    scene["objects"][2]["components"][0]["ambient"] = {0, 0, 0};
    scene["objects"].push_back({{"name", "Lamp"},
                                {"position", {0, 0, 2}},
                                {"components", {{{"type", "Light"}, {"lightType", "point"}, {"range", 10}, {"intensity", 1}}}}});
    t.load(scene);
    t.frames(1);
    const int bright = centre()[0];
    EXPECT_GT(bright, 100);
    EXPECT_LT(bright, 255);
    auto* lamp = t.object("Lamp").getComponent<eng::Light>();
    lamp->intensity = 0.5f;
    t.frames(1);
    const int dim = centre()[0];
    EXPECT_LT(dim, bright);
    EXPECT_GT(dim, 20);
    lamp->setEnabled(false);
    t.frames(1);
    EXPECT_EQ(centre(), (Pixel{0, 0, 0}));
}

TEST_F(RendererTest, FogTurnsFarThingsToFogColour)
{
    json scene = boxScene({0, 0, 200});
    scene["objects"][1]["scale"] = 80;
    scene["objects"][2]["components"][0]["fogColor"] = {0, 1, 0};
    scene["objects"][2]["components"][0]["fogStart"] = 10;
    scene["objects"][2]["components"][0]["fogEnd"] = 50;
    t.load(scene);
    t.frames(1);
    EXPECT_EQ(centre(), (Pixel{0, 255, 0}));
}

TEST_F(RendererTest, InterfaceQuadsDrawOverTheViewAndTexturesFollowTheirVersion)
{
    t.load(boxScene());
    auto& ui = t.engine().uiDrawList();
    ui.textures[7] = eng::UiTexture{1, 1, {0, 255, 0, 255}, 1};
    ui.quads.push_back(eng::UiQuad{eng::Rect{76, 56, 8, 8}, eng::Color::white(), 7});
    ui.quads.push_back(eng::UiQuad{eng::Rect{0, 0, 10, 10}, eng::Color{1, 1, 0, 1}, 0});
    t.frames(1);
    EXPECT_EQ(centre(), (Pixel{0, 255, 0}));
    EXPECT_EQ(pixel(5, 5), (Pixel{255, 255, 0}));
    EXPECT_EQ(pixel(88, 60), kRed);

    ui.textures[7].rgba = {255, 255, 255, 255};
    t.frames(1);
    EXPECT_EQ(centre(), (Pixel{0, 255, 0})) << "same version, no upload";
    ui.textures[7].version = 2;
    t.frames(1);
    EXPECT_EQ(centre(), (Pixel{255, 255, 255}));
}

// A round picture is drawn as its ring, not its square: with a texture
// opaque everywhere, only the ring between the radii shows, the hole and the
// corners keep the view, and a disc (inner radius 0) covers its middle.
TEST_F(RendererTest, ARoundQuadCoversOnlyItsRing)
{
    t.load(boxScene({0, 0, -5})); // behind the camera: sky all over
    auto& ui = t.engine().uiDrawList();
    ui.textures[7] = eng::UiTexture{1, 1, {255, 255, 0, 255}, 1};
    eng::UiQuad ring{eng::Rect{0, 0, 100, 100}, eng::Color::white(), 7};
    ring.disc = {0.49f, 0.39f};
    eng::UiQuad disc{eng::Rect{110, 10, 40, 40}, eng::Color::white(), 7};
    disc.disc = {0.49f, 0.0f};
    ui.quads = {ring, disc};
    t.frames(1);
    const Pixel yellow{255, 255, 0};
    EXPECT_EQ(pixel(50, 50), kSky) << "the ring's hole";
    EXPECT_EQ(pixel(50, 94), yellow) << "on the ring";
    EXPECT_EQ(pixel(94, 50), yellow) << "on the ring";
    EXPECT_EQ(pixel(2, 2), kSky) << "the square's corner";
    EXPECT_EQ(pixel(130, 30), yellow) << "the disc's middle";
    EXPECT_EQ(pixel(111, 11), kSky) << "the disc's corner";
}

// A lower render scale draws the 3D view coarser and stretches it over the
// frame; the interface drawn after it keeps every pixel.
TEST_F(RendererTest, ALowerRenderScaleSoftensTheViewButNotTheInterface)
{
    t.load(boxScene());
    auto& ui = t.engine().uiDrawList();
    ui.quads.push_back(eng::UiQuad{eng::Rect{20, 0, 1, 120}, eng::Color{1, 1, 0, 1}, 0});
    auto blendedAlongTheMiddle = [&] {
        int blended = 0;
        for (int x = 0; x < 160; ++x) {
            const Pixel p = pixel(x, 60);
            blended += p != kRed && p != kSky && p != Pixel{255, 255, 0} ? 1 : 0;
        }
        return blended;
    };
    t.frames(1);
    EXPECT_EQ(blendedAlongTheMiddle(), 0);

    ui.renderScale = 0.25f;
    t.frames(1);
    EXPECT_EQ(centre(), kRed);
    EXPECT_EQ(pixel(2, 2), kSky);
    EXPECT_GT(blendedAlongTheMiddle(), 0) << "the box's edges come from a quarter of the pixels";
    EXPECT_EQ(pixel(20, 60), (Pixel{255, 255, 0}));
    EXPECT_EQ(pixel(19, 60), kSky);
    EXPECT_EQ(pixel(21, 60), kSky);
}

TEST(RendererInstallTest, WithDevicesTheRendererComesLastAndDrawsThisFramesWidgets)
{
    auto window = testing_support::openOffscreenWindow(160, 120);
    if (!window) {
        GTEST_SKIP() << "no GL context can be created on this machine";
    }
    {
        testing_support::TestEngine t;
        eng::installSubsystems(t.engine(), eng::SubsystemOptions{true, window.get()});
        ASSERT_NE(t.engine().subsystem<eng::Renderer>(), nullptr);
        json scene = boxScene();
        scene["objects"].push_back(
            {{"name", "Canvas"},
             {"components", {{{"type", "Canvas"}}}},
             {"children",
              {{{"name", "Cover"},
                {"components", {{{"type", "UiRect"}, {"stretch", true}}, {{"type", "Image"}, {"color", {0, 1, 0}}}}}}}}});
        t.load(scene);
        t.frames(1);
        const auto rgba = window->readPixels();
        const std::size_t centre = (60u * 160u + 80u) * 4u;
        EXPECT_EQ((Pixel{rgba[centre], rgba[centre + 1], rgba[centre + 2]}), (Pixel{0, 255, 0}));
    }
}

TEST(RendererInstallTest, WithoutDevicesThereIsNoRenderer)
{
    testing_support::TestEngine t;
    eng::installSubsystems(t.engine(), eng::SubsystemOptions{false});
    EXPECT_EQ(t.engine().subsystem<eng::Renderer>(), nullptr);
}

TEST_F(RendererTest, TerrainWithWrongSampleCountIsReportedOnceAndSkipped)
{
    json scene = boxScene();
    scene["objects"].push_back(
        {{"name", "Ground"},
         {"components", {{{"type", "MeshRenderer"}, {"mesh", "terrain"}, {"resolution", 3}, {"heights", {0, 0, 0}}}}}});
    eng::LogCapture log;
    t.load(scene);
    t.frames(3);
    EXPECT_EQ(log.count("Ground: MeshRenderer is not drawn: a terrain of resolution 3 needs 9 heights, found 3"), 1);
    EXPECT_EQ(centre(), kRed);
}

TEST_F(RendererTest, TerrainFromHeightFieldIsDrawn)
{
    json scene = boxScene({0, -100, 0}); // the box out of sight
    // A flat ground 2 m below the camera, 100 m each way from under it.
    scene["objects"].push_back({{"name", "Ground"},
                                {"position", {-50, -2, -50}},
                                {"components",
                                 {{{"type", "MeshRenderer"},
                                   {"mesh", "terrain"},
                                   {"color", {0, 1, 0}},
                                   {"resolution", 2},
                                   {"heights", {0, 0, 0, 0}},
                                   {"terrainSize", {100, 10, 100}}}}}});
    t.load(scene);
    t.frames(1);
    EXPECT_EQ(pixel(80, 110), (Pixel{0, 255, 0}));
    EXPECT_EQ(pixel(80, 10), kSky);
}

// Looking straight down from 5 m on a green ground, with a shadow blob under
// an object at the middle: the blob darkens the middle and nothing round it,
// on a flat plane, on a ground surface whose bumps rise above the object's
// feet, and on top of a crate the object stands on.
TEST_F(RendererTest, ShadowBlobDarkensTheGroundRightUnderItsObject)
{
    const json plane = {{"name", "Ground"},
                        {"components", {{{"type", "MeshRenderer"}, {"mesh", "plane"}, {"color", {0, 1, 0}}}}}};
    const json surface = {{"name", "Ground"},
                          {"components",
                           {{{"type", "GroundSurface"}, {"size", 40}, {"cells", 40}, {"relief", 0.5},
                             {"hills", 0}, {"grass", {0, 1, 0}}, {"dryGrass", {0, 1, 0}}}}}};
    const json crate = {{"name", "Crate"},
                        {"scale", {6, 2, 6}},
                        {"components", {{{"type", "MeshRenderer"}, {"mesh", "box"}, {"color", {0, 1, 0}}}}}};
    struct Case {
        const char* name;
        json ground;
        float standsAt;
    } cases[] = {{"plane", plane, 0.0f}, {"surface", surface, 0.0f}, {"crate", crate, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json scene = boxScene({0, -100, 0});
        scene["objects"][0]["position"] = {0, 5, 0};
        scene["objects"][0]["rotation"] = {90, 0, 0};
        scene["objects"].push_back(c.ground);
        scene["objects"].push_back({{"name", "Deer"},
                                    {"position", {0, c.standsAt, 0}},
                                    {"components", {{{"type", "ShadowBlob"}, {"radius", 1.0}, {"strength", 0.8}}}}});
        t.load(scene);
        t.frames(1);
        // Patches, not pixels, so a tuft or a stone on the surface does not decide it.
        const Pixel under = patch(80, 60), beside = patch(80, 10);
        EXPECT_GT(beside[1], 120);
        EXPECT_LT(under[1], beside[1] / 2) << under[1] << " under, " << beside[1] << " beside";
        EXPECT_LT(under[0], 30);
    }
}

TEST_F(RendererTest, GroundSurfaceWithBadFieldsIsReportedOnceAndSkipped)
{
    json scene = boxScene();
    scene["objects"].push_back({{"name", "Ground"}, {"components", {{{"type", "GroundSurface"}, {"cells", 1}}}}});
    eng::LogCapture log;
    t.load(scene);
    t.frames(3);
    EXPECT_EQ(log.count("Ground: GroundSurface is not drawn: a ground needs 2 to 400 cells a side, found 1"), 1);
    EXPECT_EQ(centre(), kRed);
}

TEST_F(RendererTest, ScreenshotIsAPngOfTheLastFrame)
{
    t.load(boxScene());
    t.frames(1);
    const auto file = std::filesystem::temp_directory_path() / "sniper_render_test_shot.png";
    std::filesystem::remove(file);
    ASSERT_TRUE(window->saveScreenshot(file));
    ASSERT_GT(std::filesystem::file_size(file), 8u);
    std::ifstream in(file, std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    std::filesystem::remove(file);
}

TEST_F(RendererTest, ScreenshotIntoAMissingFolderFailsWithAnErrorLine)
{
    t.load(boxScene());
    t.frames(1);
    eng::LogCapture log;
    EXPECT_FALSE(window->saveScreenshot("/nonexistent-folder/shot.png"));
    EXPECT_TRUE(log.contains("Could not write the screenshot /nonexistent-folder/shot.png: No such file or directory"));
}

// A phone has GLES 3: the same shaders must build and draw there.
class GlesRendererTest : public RendererTest {
protected:
    bool gles() const override { return true; }
};

TEST_F(GlesRendererTest, RedBoxInTheMiddleAndSkyAround)
{
    t.load(boxScene());
    t.frames(1);
    EXPECT_EQ(centre(), kRed);
    EXPECT_EQ(pixel(2, 2), kSky);
}

} // namespace
