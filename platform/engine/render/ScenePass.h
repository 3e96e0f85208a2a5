#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/engine/Gui.h"
#include "platform/engine/Math.h"

namespace eng {

class Camera;
class EffectsPass;
class Engine;
class GameObject;
class GlProgram;
class GpuMesh;
class Light;
class MeshRenderer;
class RenderSettings;
class Scene;

// Draws the 3D views of a scene: for each camera that shows (Camera says
// which), the sky, then every enabled mesh renderer on an active object, lit
// and fogged, into the camera's viewport.
class ScenePass {
public:
    // Nullptr, with an error line, when its shaders do not build.
    static std::unique_ptr<ScenePass> create(bool gles);
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    void draw(Scene& scene, int width, int height);
    const EffectsPass& effects() const { return *effects_; }
    // Terrains belong to their scene; the shared shapes stay.
    void dropSceneMeshes();
    std::size_t trianglesLastFrame() const { return triangles_; }
    std::size_t drawsLastFrame() const { return drawCount_; }

private:
    struct Draw {
        const GpuMesh* mesh;
        glm::mat4 model;
        Color color;
        float distance; // from the camera, for the drawing order
    };
    struct SeenLight {
        const Light* light;
        Vec3 position;
        Vec3 forward;
    };
    struct View {
        glm::mat4 view{1.0f};
        glm::mat4 projection{1.0f};
        Vec3 position{0.0f};
    };

    ScenePass(std::unique_ptr<GlProgram> mesh, std::unique_ptr<GlProgram> sky, std::unique_ptr<EffectsPass> effects);
    void collect(GameObject& object, const glm::mat4& parent);
    void collectMesh(const MeshRenderer& renderer, const glm::mat4& model);
    const GpuMesh* meshFor(const MeshRenderer& renderer);
    std::vector<const Camera*> camerasToDraw() const;
    static View viewOf(const Camera* camera, float aspect);
    void drawView(Engine& engine, const View& view, const Rect& pixels, int windowHeight, bool wholeWindow,
                  const RenderSettings& settings);
    void drawSky(const View& view, const RenderSettings& settings);
    void setLights(const View& view, const RenderSettings& settings);
    void drawList(const std::vector<Draw>& draws, const View& view);

    std::unique_ptr<GlProgram> meshProgram_;
    std::unique_ptr<GlProgram> skyProgram_;
    std::unique_ptr<EffectsPass> effects_;
    unsigned emptyVao_ = 0;
    std::map<std::string, std::unique_ptr<GpuMesh>> meshes_;
    std::set<const MeshRenderer*> reported_; // bad terrains already named in the log

    // Gathered afresh each frame.
    std::vector<Draw> opaque_, transparent_;
    std::vector<SeenLight> lights_;
    std::vector<const Camera*> cameras_;
    const RenderSettings* settings_ = nullptr;
    bool sawLight_ = false;
    std::size_t triangles_ = 0;
    std::size_t drawCount_ = 0;
};

} // namespace eng
