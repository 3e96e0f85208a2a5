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
// which), every enabled mesh renderer on an active object that lies at least
// partly in its view, lit and fogged, into the camera's viewport, then the
// sky on the pixels left uncovered. Copies of one mesh are drawn together,
// one instanced call each.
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
        bool mirrored;  // a mirroring scale turns the winding round
    };
    // What each copy of a mesh hands the vertex shader.
    struct Instance {
        glm::mat4 model;
        glm::mat3 normalMatrix;
        Color color;
    };
    // A run of instances of one mesh with one winding.
    struct Batch {
        const GpuMesh* mesh;
        bool mirrored;
        std::size_t first;
        int count;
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
    void gatherSeen(const View& view);
    void batchOpaque();
    void batchInOrder(const std::vector<Draw>& draws);
    void uploadInstances();
    void drawBatches(std::size_t from, std::size_t to);

    std::unique_ptr<GlProgram> meshProgram_;
    std::unique_ptr<GlProgram> skyProgram_;
    std::unique_ptr<EffectsPass> effects_;
    unsigned emptyVao_ = 0;
    unsigned instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
    std::map<std::string, std::unique_ptr<GpuMesh>> meshes_;
    std::set<const MeshRenderer*> reported_; // bad terrains already named in the log

    // Gathered afresh each frame.
    std::vector<Draw> opaque_, transparent_;
    // Those of them one view sees, and how they are drawn.
    std::vector<Draw> seenOpaque_, seenTransparent_;
    std::vector<Instance> instances_;
    std::vector<Batch> batches_;
    std::vector<std::size_t> batchOf_; // each opaque draw's batch, while grouping
    std::vector<SeenLight> lights_;
    std::vector<const Camera*> cameras_;
    const RenderSettings* settings_ = nullptr;
    bool sawLight_ = false;
    std::size_t triangles_ = 0;
    std::size_t drawCount_ = 0;
};

} // namespace eng
