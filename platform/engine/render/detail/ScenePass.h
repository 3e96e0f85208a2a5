#pragma once

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/engine/ui/Gui.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/render/detail/MeshBatches.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/detail/RenderList.h"
#include "platform/engine/render/detail/ShadowBlobs.h"

namespace eng {

class Camera;
class EffectsPass;
class Engine;
class GlProgram;
class GpuMesh;
class GroundSurface;
class Light;
class MeshRenderer;
class RenderSettings;
class Scene;
class ShadowBlob;

// Draws the 3D views of a scene: for each camera that shows (Camera says
// which), every enabled mesh renderer on an active object that lies at least
// partly in its view, and the ground surface, lit and fogged, copies of one
// mesh in one instanced call; then the sky on the pixels left uncovered, then
// the contact shadows and what is see-through, into the camera's viewport.
// Grass grows round the camera that fills the window.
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
    // The scene is going: its renderers are not to be read again.
    void forgetScene() { list_.forget(); }
    std::size_t trianglesLastFrame() const { return triangles_; }
    std::size_t drawsLastFrame() const { return drawCount_; }

private:
    struct SeenLight {
        const Light* light;
        Vec3 position;
        Vec3 forward;
    };
    struct SeenBlob {
        const ShadowBlob* blob;
        glm::mat4 world;
    };
    struct Sun {
        Vec3 towards;
        Vec3 color;
    };
    struct View {
        glm::mat4 view{1.0f};
        glm::mat4 projection{1.0f};
        Vec3 position{0.0f};
        float pixelHeight = 1.0f; // of the viewport
    };
    // Round shapes narrower than this, in pixels, are drawn with fewer sides:
    // at that size nobody can count them, while each vertex costs as much as
    // a near one's.
    static constexpr float kFarMeshBelowPixels = 10.0f;

    ScenePass(std::unique_ptr<GlProgram> mesh, std::unique_ptr<GlProgram> sky, std::unique_ptr<ShadowBlobs> blobs,
              std::unique_ptr<EffectsPass> effects);
    void collect(const Scene& scene);
    void collectMesh(const MeshRenderer& renderer, const glm::mat4& model);
    void collectLights();
    const GpuMesh* meshFor(const MeshRenderer& renderer);
    std::vector<const Camera*> camerasToDraw() const;
    static View viewOf(const Camera* camera, const Rect& pixels);
    void drawView(Engine& engine, const View& view, const Rect& pixels, int windowHeight, bool wholeWindow,
                  const RenderSettings& settings);
    void collectGround(const std::vector<const Camera*>& cameras);
    void placeBlobs();
    Sun pickSun() const;
    static Vec3 hazeColor(const RenderSettings& settings);
    void clearView(const RenderSettings& settings);
    void clearToHorizon(const Rect& pixels, int windowHeight, const RenderSettings& settings);
    void drawSky(const View& view, const RenderSettings& settings);
    void setLights(const View& view, const RenderSettings& settings);
    static glm::vec4 fogUniform(const RenderSettings& settings);
    void batchView(const View& view, bool wholeWindow);
    void seen(std::vector<MeshDraw>& draws, const View& view, bool nearFirst);
    static float pixelsAcross(const MeshDraw& d, const View& view);
    const GpuMesh* farMeshFor(MeshShape shape);
    void cullBlobs(const View& view);

    std::unique_ptr<GlProgram> meshProgram_;
    std::unique_ptr<GlProgram> skyProgram_;
    std::unique_ptr<ShadowBlobs> blobs_;
    std::unique_ptr<EffectsPass> effects_;
    unsigned emptyVao_ = 0;
    RenderList list_;
    MeshBatches batches_;
    std::map<std::string, std::unique_ptr<GpuMesh>> meshes_;
    std::array<std::unique_ptr<GpuMesh>, static_cast<std::size_t>(MeshShape::Terrain) + 1> farMeshes_; // by shape
    std::set<const MeshRenderer*> reported_; // bad terrains already named in the log
    std::set<const GroundSurface*> reportedGrounds_;
    // The tufts round the camera, rebuilt when it moves to another cell or the ground changes.
    std::unique_ptr<GpuMesh> grass_;
    std::string grassKey_;

    // Gathered afresh each frame.
    std::vector<MeshDraw> opaque_, transparent_, grassDraws_;
    // And for each view: what it can see, and where each part of it ends among the batches.
    std::vector<const MeshDraw*> inView_;
    std::vector<ShadowBlobs::Blob> blobsInView_;
    std::size_t solidEnd_ = 0, grassEnd_ = 0;
    std::vector<SeenLight> lights_;
    std::vector<SeenBlob> seenBlobs_;
    std::vector<ShadowBlobs::Blob> blobList_;
    const GroundSurface* ground_ = nullptr;
    Vec3 groundOrigin_{0.0f};
    Sun sun_{};
    std::vector<const Camera*> cameras_;
    const RenderSettings* settings_ = nullptr;
    bool sawLight_ = false;
    std::size_t triangles_ = 0;
    std::size_t drawCount_ = 0;
};

} // namespace eng
