#include "platform/engine/render/detail/ScenePass.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/ScreenArea.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/detail/EffectsPass.h"
#include "platform/engine/render/detail/GlProgram.h"
#include "platform/engine/render/detail/GpuMesh.h"
#include "platform/engine/render/GrassTufts.h"
#include "platform/engine/render/GroundSurface.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ProceduralMeshes.h"
#include "platform/engine/render/RenderSettings.h"
#include "platform/engine/render/ShadowBlob.h"
#include "platform/engine/render/detail/Shaders.h"
#include "platform/engine/render/ViewFrustum.h"
#include "platform/engine/render/detail/GlApi.h"

namespace eng {

namespace {

// What a scene without a single light gets, so that it is not drawn flat:
// a sun from above, behind the right shoulder.
const Vec3 kDefaultSunTowards = glm::normalize(Vec3(0.35f, 0.85f, -0.4f));
constexpr float kDefaultSunIntensity = 0.8f;

// Blobs sit this far over the ground they lie on.
constexpr float kBlobLift = 0.02f;

// The far hills: the grass seen through the haze.
const Vec3 kHillColor(0.3f, 0.42f, 0.33f);

Vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

// A direction's part along the ground, of the given length; a vertical one has none.
Vec3 flat(const Vec3& v, float length)
{
    const Vec3 f(v.x, 0.0f, v.z);
    const float l = glm::length(f);
    return l > 1e-6f ? f * (length / l) : Vec3(0.0f);
}

} // namespace

std::unique_ptr<ScenePass> ScenePass::create(bool gles)
{
    auto mesh = GlProgram::build("mesh", {Shaders::fogSnippet, Shaders::lightingSnippet, Shaders::meshVertex},
                                 {Shaders::meshFragment}, gles);
    auto sky = GlProgram::build("sky", Shaders::skyVertex, Shaders::skyFragment, gles);
    auto blobs = ShadowBlobs::create(gles);
    auto effects = EffectsPass::create(gles);
    if (!mesh || !sky || !blobs || !effects) {
        return nullptr;
    }
    return std::unique_ptr<ScenePass>(
        new ScenePass(std::move(mesh), std::move(sky), std::move(blobs), std::move(effects)));
}

ScenePass::ScenePass(std::unique_ptr<GlProgram> mesh, std::unique_ptr<GlProgram> sky,
                     std::unique_ptr<ShadowBlobs> blobs, std::unique_ptr<EffectsPass> effects)
    : meshProgram_(std::move(mesh)), skyProgram_(std::move(sky)), blobs_(std::move(blobs)),
      effects_(std::move(effects))
{
    // Core profiles draw nothing without a vertex array bound, even one without attributes.
    glGenVertexArrays(1, &emptyVao_);
}

ScenePass::~ScenePass() { glDeleteVertexArrays(1, &emptyVao_); }

void ScenePass::dropSceneMeshes()
{
    std::erase_if(meshes_, [](const auto& entry) { return entry.first.rfind("terrain", 0) == 0; });
    reported_.clear();
    reportedGrounds_.clear();
    grass_.reset();
    grassKey_.clear();
}

const GpuMesh* ScenePass::meshFor(const MeshRenderer& renderer)
{
    const std::string& key = renderer.meshKey();
    auto it = meshes_.find(key);
    if (it != meshes_.end()) {
        return it->second.get();
    }
    MeshData data;
    if (renderer.mesh == MeshShape::Terrain) {
        const std::string problem = renderer.terrainProblem();
        if (!problem.empty()) {
            if (reported_.insert(&renderer).second) {
                Log::error(fmt::format("{}: MeshRenderer is not drawn: {}", renderer.gameObject().path(), problem));
            }
            return nullptr;
        }
        data = ProceduralMeshes::terrain(renderer.heights, renderer.resolution, renderer.terrainSize);
    } else {
        data = ProceduralMeshes::shape(renderer.mesh);
    }
    return meshes_.emplace(key, std::make_unique<GpuMesh>(data)).first->second.get();
}

const GpuMesh* ScenePass::farMeshFor(MeshShape shape)
{
    const auto index = static_cast<std::size_t>(shape);
    if (!farMeshes_[index]) {
        MeshData data = ProceduralMeshes::farShape(shape);
        if (data.indices.empty()) {
            return nullptr;
        }
        farMeshes_[index] = std::make_unique<GpuMesh>(data);
    }
    return farMeshes_[index].get();
}

void ScenePass::collectMesh(const MeshRenderer& renderer, const glm::mat4& model)
{
    const GpuMesh* mesh = meshFor(renderer);
    if (!mesh || renderer.color.a <= 0.0f) {
        return;
    }
    const float det = glm::determinant(glm::mat3(model));
    if (std::abs(det) < 1e-12f) {
        return; // scaled flat to nothing
    }
    (renderer.color.a < 1.0f ? transparent_ : opaque_)
        .push_back({mesh, farMeshFor(renderer.mesh), model, renderer.color, 0.0f, det < 0.0f, false});
}

void ScenePass::collect(const Scene& scene)
{
    list_.refresh(scene);
    list_.place();
    collectLights();
    for (const auto& [renderer, node] : list_.meshes()) {
        if (list_.active(node) && renderer->enabled()) {
            collectMesh(*renderer, list_.world(node));
        }
    }
    for (const auto& [blob, node] : list_.blobs()) {
        if (list_.active(node) && blob->enabled()) {
            seenBlobs_.push_back({blob, list_.world(node)});
        }
    }
    for (const auto& [ground, node] : list_.grounds()) {
        if (list_.active(node) && ground->enabled()) {
            ground_ = ground;
            groundOrigin_ = Vec3(list_.world(node)[3]);
            break;
        }
    }
    for (const auto& [camera, node] : list_.cameras()) {
        if (list_.active(node) && camera->enabled()) {
            cameras_.push_back(camera);
        }
    }
    for (const auto& [settings, node] : list_.settings()) {
        if (list_.active(node) && settings->enabled()) {
            settings_ = settings;
            break;
        }
    }
}

void ScenePass::collectLights()
{
    for (const auto& [light, node] : list_.lights()) {
        if (!list_.active(node)) {
            continue;
        }
        // A light switched off still means the scene is lit on purpose.
        sawLight_ = true;
        if (light->enabled()) {
            const glm::mat4& world = list_.world(node);
            lights_.push_back({light, Vec3(world[3]), glm::normalize(Vec3(world * glm::vec4(kForward, 0.0f)))});
        }
    }
}

// In order of depth (scene order among equals), from the deepest camera
// that fills the window: it hides everything below it.
std::vector<const Camera*> ScenePass::camerasToDraw() const
{
    std::vector<const Camera*> order = cameras_;
    std::stable_sort(order.begin(), order.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (std::size_t i = order.size(); i-- > 0;) {
        if (order[i]->fillsWindow()) {
            order.erase(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    return order;
}

ScenePass::View ScenePass::viewOf(const Camera* camera, const Rect& pixels)
{
    const float aspect = pixels.width / std::max(pixels.height, 1.0f);
    View v;
    v.pixelHeight = pixels.height;
    if (camera) {
        v.view = camera->viewMatrix();
        v.projection = camera->projectionMatrix(aspect);
        v.position = camera->transform().position();
    } else {
        // No camera: the sky alone, seen level from the origin.
        v.projection = glm::perspectiveLH_NO(glm::radians(60.0f), aspect, 0.3f, 1000.0f);
    }
    return v;
}

void ScenePass::collectGround(const std::vector<const Camera*>& cameras)
{
    if (!ground_) {
        return;
    }
    const std::string problem = ground_->problem();
    if (!problem.empty()) {
        if (reportedGrounds_.insert(ground_).second) {
            Log::error(fmt::format("{}: GroundSurface is not drawn: {}", ground_->gameObject().path(), problem));
        }
        ground_ = nullptr;
        return;
    }
    const std::string key = "terrain-" + ground_->meshKey();
    auto it = meshes_.find(key);
    if (it == meshes_.end()) {
        it = meshes_.emplace(key, std::make_unique<GpuMesh>(ground_->mesh())).first;
    }
    const glm::mat4 model = glm::translate(glm::mat4(1.0f), groundOrigin_);
    opaque_.push_back({it->second.get(), nullptr, model, Color::white(), 0.0f, false, false});

    // Grass round the camera the player looks through: the one filling the window.
    const Camera* eye = nullptr;
    for (const Camera* c : cameras) {
        if (c->fillsWindow()) {
            eye = c;
        }
    }
    if (!eye) {
        return;
    }
    const Vec3 at = eye->transform().position();
    const Vec2 camera(at.x - groundOrigin_.x, at.z - groundOrigin_.z);
    const std::string grassKey = fmt::format("{}@{}", key, GrassTufts::cellKey(camera));
    if (grassKey != grassKey_) {
        grass_ = std::make_unique<GpuMesh>(GrassTufts::build(*ground_, camera));
        grassKey_ = grassKey;
    }
    grassDraws_.push_back({grass_.get(), nullptr, model, Color::white(), 0.0f, false, false});
}

ScenePass::Sun ScenePass::pickSun() const
{
    Sun sun{kDefaultSunTowards, Vec3(sawLight_ ? 0.0f : kDefaultSunIntensity)};
    float brightest = -1.0f;
    for (const SeenLight& seen : lights_) {
        const Light& l = *seen.light;
        // One sun: the brightest directional light that is switched on.
        if (l.type == LightType::Directional && l.intensity > brightest) {
            brightest = l.intensity;
            sun.towards = -seen.forward;
            sun.color = rgb(l.color) * std::max(l.intensity, 0.0f);
        }
    }
    return sun;
}

// Each blob on the ground under its object, or on whatever the object stands on
// when that is higher; worked out once a frame for every view.
void ScenePass::placeBlobs()
{
    blobList_.clear();
    for (const SeenBlob& seen : seenBlobs_) {
        const ShadowBlob& b = *seen.blob;
        if (!(b.radius > 0.0f) || !(b.strength > 0.0f)) {
            continue;
        }
        Vec3 centre(seen.world[3]);
        if (ground_) {
            const float half = ground_->size * 0.5f;
            const float x = centre.x - groundOrigin_.x, z = centre.z - groundOrigin_.z;
            if (std::abs(x) <= half && std::abs(z) <= half) {
                centre.y = std::max(centre.y, groundOrigin_.y + ground_->heightAt(x, z));
            }
        }
        centre.y += kBlobLift;
        const Vec3 right(seen.world[0]), forward(seen.world[2]);
        const float width = b.radius * glm::length(right);
        const float length = (b.length > 0.0f ? b.length : b.radius) * glm::length(forward);
        Vec3 across = flat(right, width), along = flat(forward, length);
        if (glm::length(across) < 1e-6f || glm::length(along) < 1e-6f) {
            // Lying on its side or straight up: a round patch of the larger size.
            const float r = std::max(width, length);
            across = Vec3(r, 0, 0);
            along = Vec3(0, 0, r);
        }
        blobList_.push_back({centre, across, along, std::min(b.strength, 1.0f)});
    }
}

glm::vec4 ScenePass::fogUniform(const RenderSettings& settings)
{
    float mode = 0.0f;
    if (settings.fogEnd > settings.fogStart && settings.fogEnd > 0.0f) {
        mode = 2.0f;
    } else if (settings.fogDensity > 0.0f) {
        mode = 1.0f;
    }
    return {settings.fogDensity, settings.fogStart, settings.fogEnd, mode};
}

Vec3 ScenePass::hazeColor(const RenderSettings& settings)
{
    return rgb(settings.fogEnd > 0.0f || settings.fogDensity > 0.0f ? settings.fogColor : settings.skyHorizon);
}

void ScenePass::clearView(const RenderSettings& settings)
{
    if (!ground_) {
        glClear(GL_DEPTH_BUFFER_BIT); // the sky covers every pixel the solids leave
        return;
    }
    // The near hills' colour under the horizon, as the sky would draw it
    // there: the sky then skips what lies wholly below the horizon, and a
    // pixel the ground does not reach still shows the hills.
    const Vec3 hills = glm::mix(hazeColor(settings), kHillColor, 0.6f);
    glClearColor(hills.x, hills.y, hills.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void ScenePass::clearToHorizon(const Rect& pixels, int windowHeight, const RenderSettings& settings)
{
    const Vec3 horizon = rgb(settings.skyHorizon);
    // Within the view's band, leaving a tall window's bars black.
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(pixels.x), static_cast<GLint>(static_cast<float>(windowHeight) - pixels.y - pixels.height),
              static_cast<GLsizei>(pixels.width), static_cast<GLsizei>(pixels.height));
    glClearColor(horizon.x, horizon.y, horizon.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void ScenePass::drawSky(const View& view, const RenderSettings& settings)
{
    glm::mat4 rotationOnly = view.view;
    rotationOnly[3] = glm::vec4(0, 0, 0, 1);
    const glm::mat4 inverse = glm::inverse(view.projection * rotationOnly);
    // On the far plane after the solid things: only the pixels nothing covered pass.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    skyProgram_->use();
    glUniformMatrix4fv(skyProgram_->uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(skyProgram_->uniform("uSkyTop"), 1, glm::value_ptr(rgb(settings.skyTop)));
    glUniform3fv(skyProgram_->uniform("uSkyHorizon"), 1, glm::value_ptr(rgb(settings.skyHorizon)));
    glUniform3fv(skyProgram_->uniform("uSunDirection"), 1, glm::value_ptr(sun_.towards));
    glUniform3fv(skyProgram_->uniform("uSunColor"), 1, glm::value_ptr(sun_.color));
    glUniform3fv(skyProgram_->uniform("uHazeColor"), 1, glm::value_ptr(hazeColor(settings)));
    glUniform3fv(skyProgram_->uniform("uHillColor"), 1, glm::value_ptr(kHillColor));
    // Hills only where a ground says there is land to the horizon.
    glUniform1f(skyProgram_->uniform("uHills"), ground_ ? 1.0f : 0.0f);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, Shaders::kSkyVertices);
    ++drawCount_;
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
}

void ScenePass::setLights(const View& view, const RenderSettings& settings)
{
    const GlProgram& p = *meshProgram_;
    std::vector<const SeenLight*> points;
    for (const SeenLight& seen : lights_) {
        const Light& l = *seen.light;
        if (l.type != LightType::Directional && l.intensity > 0.0f && l.range > 0.0f) {
            points.push_back(&seen);
        }
    }
    // More lamps than the shader takes: the ones nearest the camera matter most.
    auto distance = [&](const SeenLight* s) { return glm::length(s->position - view.position); };
    std::sort(points.begin(), points.end(),
              [&](const SeenLight* a, const SeenLight* b) { return distance(a) < distance(b); });
    const int count = std::min<int>(static_cast<int>(points.size()), Shaders::kMaxPointLights);
    std::vector<glm::vec4> positions, colors;
    std::vector<Vec3> directions;
    for (int i = 0; i < count; ++i) {
        const SeenLight& s = *points[static_cast<std::size_t>(i)];
        const Light& l = *s.light;
        const float cone = l.type == LightType::Spot
                               ? std::cos(glm::radians(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f))
                               : -2.0f;
        positions.emplace_back(s.position, l.range);
        colors.emplace_back(rgb(l.color) * l.intensity, cone);
        directions.push_back(s.forward);
    }
    glUniform3fv(p.uniform("uAmbient"), 1, glm::value_ptr(rgb(settings.ambient)));
    glUniform3fv(p.uniform("uSunDirection"), 1, glm::value_ptr(sun_.towards));
    glUniform3fv(p.uniform("uSunColor"), 1, glm::value_ptr(sun_.color));
    glUniform1i(p.uniform("uPointCount"), count);
    if (count > 0) {
        glUniform4fv(p.uniform("uPointPosition"), count, glm::value_ptr(positions[0]));
        glUniform4fv(p.uniform("uPointColor"), count, glm::value_ptr(colors[0]));
        glUniform3fv(p.uniform("uPointDirection"), count, glm::value_ptr(directions[0]));
    }
    glUniform3fv(p.uniform("uCameraPosition"), 1, glm::value_ptr(view.position));
    glUniform3fv(p.uniform("uFogColor"), 1, glm::value_ptr(rgb(settings.fogColor)));
    glUniform4fv(p.uniform("uFog"), 1, glm::value_ptr(fogUniform(settings)));
}

// The copies a view can see, near to far or far to near. A mini-map sees a
// small part of the town; the player's view, less than half the level.
void ScenePass::seen(std::vector<MeshDraw>& draws, const View& view, bool nearFirst)
{
    inView_.clear();
    const ViewFrustum frustum(view.projection * view.view);
    for (MeshDraw& d : draws) {
        if (frustum.mayHold(d.model, d.mesh->radius())) {
            d.small = d.farMesh && pixelsAcross(d, view) < kFarMeshBelowPixels;
            inView_.push_back(&d);
        }
    }
    auto nearer = [](const MeshDraw* a, const MeshDraw* b) { return a->distance < b->distance; };
    auto farther = [](const MeshDraw* a, const MeshDraw* b) { return a->distance > b->distance; };
    if (nearFirst) {
        std::sort(inView_.begin(), inView_.end(), nearer);
    } else {
        std::sort(inView_.begin(), inView_.end(), farther);
    }
}

// About how many pixels a copy's bounding sphere spans in the view.
float ScenePass::pixelsAcross(const MeshDraw& d, const View& view)
{
    const float radius = d.mesh->radius() * std::max({glm::length(Vec3(d.model[0])), glm::length(Vec3(d.model[1])),
                                                      glm::length(Vec3(d.model[2]))});
    // Perspective divides by the distance; an orthographic view does not.
    const bool perspective = view.projection[2][3] != 0.0f;
    const float depth = perspective ? std::max(d.distance, 1e-3f) : 1.0f;
    return 2.0f * radius / depth * view.projection[1][1] * view.pixelHeight * 0.5f;
}

// Near things first, so the depth test spares the pixels they hide; grass
// after them; see-through ones last and far to near, so they blend over what
// is behind.
void ScenePass::batchView(const View& view, bool wholeWindow)
{
    for (auto* list : {&opaque_, &transparent_}) {
        for (MeshDraw& d : *list) {
            d.distance = glm::length(Vec3(d.model[3]) - view.position);
        }
    }
    batches_.clear();
    seen(opaque_, view, true);
    batches_.addGrouped(inView_);
    solidEnd_ = batches_.size();
    if (wholeWindow) {
        seen(grassDraws_, view, true);
        batches_.addInOrder(inView_);
    }
    grassEnd_ = batches_.size();
    seen(transparent_, view, false);
    batches_.addInOrder(inView_);
    batches_.upload();
}

void ScenePass::cullBlobs(const View& view)
{
    blobsInView_.clear();
    const ViewFrustum frustum(view.projection * view.view);
    for (const ShadowBlobs::Blob& b : blobList_) {
        const float reach = std::max(glm::length(b.across), glm::length(b.along));
        if (frustum.mayHold(glm::translate(glm::mat4(1.0f), b.centre), reach)) {
            blobsInView_.push_back(b);
        }
    }
}

void ScenePass::draw(Scene& scene, int width, int height)
{
    opaque_.clear();
    transparent_.clear();
    grassDraws_.clear();
    lights_.clear();
    seenBlobs_.clear();
    ground_ = nullptr;
    cameras_.clear();
    settings_ = nullptr;
    sawLight_ = false;
    triangles_ = drawCount_ = 0;
    batches_.resetCounts();
    collect(scene);
    const RenderSettings defaults;
    const RenderSettings& settings = settings_ ? *settings_ : defaults;
    const Vec2 window(static_cast<float>(width), static_cast<float>(height));
    const std::vector<const Camera*> cameras = camerasToDraw();
    collectGround(cameras);
    placeBlobs();
    sun_ = pickSun();
    // A tall window shows the view in a landscape band, as the interface does.
    const Rect whole = screenArea(window.x, window.y);
    if (letterboxed(window.x, window.y)) {
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (cameras.empty()) {
        // Nothing to see but the sky: a screen with no camera (a menu) covers
        // it with its own pictures, so the horizon's colour stands in for it.
        clearToHorizon(whole, height, settings);
    } else if (!cameras.front()->fillsWindow()) {
        drawView(scene.engine(), viewOf(nullptr, whole), whole, height, true, settings);
    }
    for (const Camera* camera : cameras) {
        const bool wholeWindow = camera->fillsWindow();
        Rect pixels = whole;
        if (!wholeWindow) {
            pixels = camera->viewportIn(Vec2(whole.width, whole.height));
            pixels.x += whole.x;
            pixels.y += whole.y;
        }
        if (pixels.width < 1.0f || pixels.height < 1.0f) {
            continue;
        }
        drawView(scene.engine(), viewOf(camera, pixels), pixels, height, wholeWindow, settings);
    }
    drawCount_ += batches_.drawsDone();
    triangles_ += batches_.trianglesDone();
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glFrontFace(GL_CCW);
    glViewport(0, 0, width, height);
}

void ScenePass::drawView(Engine& engine, const View& view, const Rect& pixels, int windowHeight, bool wholeWindow,
                         const RenderSettings& settings)
{
    // GL counts rows from the bottom of the window.
    const auto x = static_cast<GLint>(pixels.x), w = static_cast<GLsizei>(pixels.width);
    const auto h = static_cast<GLsizei>(pixels.height);
    const auto y = static_cast<GLint>(static_cast<float>(windowHeight) - pixels.y - pixels.height);
    glViewport(x, y, w, h);
    if (wholeWindow) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
    }
    clearView(settings);
    batchView(view, wholeWindow);

    // Outward faces wind clockwise on screen in a left-handed view.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    meshProgram_->use();
    setLights(view, settings);
    glUniformMatrix4fv(meshProgram_->uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(view.projection * view.view));
    // What meshes without colours of their own read for them.
    glVertexAttrib3f(GpuMesh::kColorAttribute, 1.0f, 1.0f, 1.0f);
    batches_.draw(0, solidEnd_);
    glDisable(GL_CULL_FACE); // a blade shows both its faces
    batches_.draw(solidEnd_, grassEnd_);
    drawSky(view, settings);
    cullBlobs(view);
    blobs_->draw(blobsInView_, view.projection * view.view, view.position, fogUniform(settings));
    if (!blobsInView_.empty()) {
        triangles_ += blobsInView_.size() * 2;
        ++drawCount_;
    }
    if (grassEnd_ < batches_.size()) {
        meshProgram_->use();
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        batches_.draw(grassEnd_, batches_.size());
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    // Particles and marks go over each view's meshes.
    glFrontFace(GL_CCW);
    effects_->draw(engine, view.view, view.projection);
    drawCount_ += static_cast<std::size_t>(effects_->drawsLastFrame());
}

} // namespace eng
