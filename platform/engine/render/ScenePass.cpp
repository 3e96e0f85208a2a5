/*
 * Turns a scene into GL draw calls, view by view. draw walks the object tree once and fills lists
 * of solid meshes, see-through meshes, lights and cameras; drawView then uses those lists for each
 * view, culling, grouping copies into instanced batches, uploading them and drawing meshes, sky
 * and effects in that order. The lists hold raw pointers into the scene and the mesh cache, so
 * they are good only during the draw call that filled them. Meshes stay cached between frames
 * under their meshKey. The constructor and destructor make GL calls, so both need the context
 * current.
 */
#include "platform/engine/render/ScenePass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/EffectsPass.h"
#include "platform/engine/render/GlProgram.h"
#include "platform/engine/render/GpuMesh.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ProceduralMeshes.h"
#include "platform/engine/render/RenderSettings.h"
#include "platform/engine/render/Shaders.h"

namespace eng {

namespace {

// What a scene without a single light gets, so that it is not drawn flat:
// a sun from above, behind the right shoulder.
const Vec3 kDefaultSunTowards = glm::normalize(Vec3(0.35f, 0.85f, -0.4f));
// Used for red, green and blue alike, so the default sun is a neutral 0.8 grey.
constexpr float kDefaultSunIntensity = 0.8f;

Vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

// The six planes of a view's clip space, to skip what it cannot see.
struct Frustum {
    // Each plane keeps an inward normal in xyz and an offset in w, so dot(xyz, point) + w is the
    // point's signed distance, negative on the outside.
    glm::vec4 planes[6];

    // glm indexes columns first, so m[c][r] gathers row r across the columns. A point is inside
    // when x, y and z each lie between -w and w in clip space, and each bound becomes a sum or
    // difference of rows: x >= -w turns into dot(row3 + row0, p) >= 0. The near plane, row3 +
    // row2, relies on GL's depth range of -1 to 1.
    explicit Frustum(const glm::mat4& m)
    {
        const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
        const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
        const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
        const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
        const glm::vec4 all[6] = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
        for (int i = 0; i < 6; ++i) {
            // Scaling the normal to unit length makes the plane give real distances, which mayHold
            // compares with a radius. A zero normal is kept as it is, since dividing by its length
            // would give NaN or infinity.
            const float length = glm::length(glm::vec3(all[i]));
            planes[i] = length > 0.0f ? all[i] / length : all[i];
        }
    }

    // Whether a mesh of `radius` about its origin, placed by `model`, may show.
    bool mayHold(const glm::mat4& model, float radius) const
    {
        // The mesh is treated as a sphere, grown by the longest of the model's three axes. With
        // radius 1 and scale (1, 3, 1) the reach is 3: a centre 2.5 outside a plane is kept, one
        // 3.5 outside is dropped. A sphere just beyond a corner can pass all six planes and still
        // be invisible, which costs a draw but loses nothing.
        const glm::vec3 centre(model[3]);
        const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                      glm::length(glm::vec3(model[2]))});
        const float reach = radius * scale;
        for (const glm::vec4& p : planes) {
            if (glm::dot(glm::vec3(p), centre) + p.w < -reach) {
                return false;
            }
        }
        return true;
    }
};

static_assert(sizeof(glm::mat4) == 16 * sizeof(float) && sizeof(glm::mat3) == 9 * sizeof(float) &&
                  sizeof(Color) == 4 * sizeof(float),
              "instance attributes are read as tightly packed floats");

// Applies scale first, then rotation, then translation, so an object's own scale and rotation do
// not move its position. collect puts the parent's matrix on the left of this one.
glm::mat4 localMatrix(const Transform& t)
{
    return glm::scale(glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()),
                      t.localScale());
}

} // namespace

std::unique_ptr<ScenePass> ScenePass::create(bool gles)
{
    auto mesh = GlProgram::build("mesh", Shaders::meshVertex, Shaders::meshFragment, gles);
    auto sky = GlProgram::build("sky", Shaders::skyVertex, Shaders::skyFragment, gles);
    auto effects = EffectsPass::create(gles);
    if (!mesh || !sky || !effects) {
        return nullptr;
    }
    return std::unique_ptr<ScenePass>(new ScenePass(std::move(mesh), std::move(sky), std::move(effects)));
}

ScenePass::ScenePass(std::unique_ptr<GlProgram> mesh, std::unique_ptr<GlProgram> sky,
                     std::unique_ptr<EffectsPass> effects)
    : meshProgram_(std::move(mesh)), skyProgram_(std::move(sky)), effects_(std::move(effects))
{
    // Core profiles draw nothing without a vertex array bound, even one without attributes.
    glGenVertexArrays(1, &emptyVao_);
    glGenBuffers(1, &instanceBuffer_);
}

ScenePass::~ScenePass()
{
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &emptyVao_);
}

void ScenePass::dropSceneMeshes()
{
    // rfind with position 0 only matches at the start of the key, so this is a prefix test. Any
    // key that begins with "terrain" is dropped here along with its GPU mesh.
    std::erase_if(meshes_, [](const auto& entry) { return entry.first.rfind("terrain", 0) == 0; });
    // The set holds addresses, and a later renderer may be given the address of a destroyed one;
    // without this its bad terrain would go unreported.
    reported_.clear();
}

// Builds a mesh the first time its key is asked for and returns the cached one from then on, so
// changes to a renderer show only if they change its key. A terrain with a problem is not cached:
// it is checked again on each call, logged once, and drawn as soon as the problem is gone.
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

void ScenePass::collectMesh(const MeshRenderer& renderer, const glm::mat4& model)
{
    const GpuMesh* mesh = meshFor(renderer);
    if (!mesh || renderer.color.a <= 0.0f) {
        return;
    }
    // The determinant is the volume scale. Near zero the matrix has no usable inverse for the
    // normals: a uniform scale of 0.00005 gives 1.25e-13 and is skipped. A negative one means the
    // model mirrors, which turns its triangles' winding round.
    const float det = glm::determinant(glm::mat3(model));
    if (std::abs(det) < 1e-12f) {
        return; // scaled flat to nothing
    }
    (renderer.color.a < 1.0f ? transparent_ : opaque_).push_back({mesh, model, renderer.color, 0.0f, det < 0.0f});
}

// Goes depth first, parents before children, carrying the world matrix down. An inactive object
// ends its whole branch, so a light below it does not count as seen either. Lights are handled
// before the general enabled check because even a disabled one must set sawLight_.
void ScenePass::collect(GameObject& object, const glm::mat4& parent)
{
    if (!object.activeSelf()) {
        return;
    }
    const glm::mat4 world = parent * localMatrix(object.transform());
    for (const auto& component : object.components()) {
        if (const auto* light = dynamic_cast<const Light*>(component.get())) {
            // A light switched off still means the scene is lit on purpose.
            sawLight_ = true;
            if (light->enabled()) {
                // The w of 0 keeps the object's position out of the direction, and normalising
                // removes any scale it inherited.
                lights_.push_back({light, Vec3(world[3]), glm::normalize(Vec3(world * glm::vec4(kForward, 0.0f)))});
            }
            continue;
        }
        if (!component->enabled()) {
            continue;
        }
        if (const auto* mesh = dynamic_cast<const MeshRenderer*>(component.get())) {
            collectMesh(*mesh, world);
        } else if (const auto* camera = dynamic_cast<const Camera*>(component.get())) {
            cameras_.push_back(camera);
        } else if (const auto* settings = dynamic_cast<const RenderSettings*>(component.get())) {
            // Keeps the first one found, in the order of this walk.
            settings_ = settings_ ? settings_ : settings;
        }
    }
    for (const auto& child : object.children()) {
        collect(*child, world);
    }
}

// In order of depth (scene order among equals), from the deepest camera
// that fills the window: it hides everything below it.
std::vector<const Camera*> ScenePass::camerasToDraw() const
{
    std::vector<const Camera*> order = cameras_;
    std::stable_sort(order.begin(), order.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // Searches from the top down, so the last camera that fills the window wins. With depths 0
    // (full), 1 (part), 2 (full) and 3 (part), the first two are erased and 2 and 3 remain. If
    // none fills the window, all are kept.
    for (std::size_t i = order.size(); i-- > 0;) {
        if (order[i]->fillsWindow()) {
            order.erase(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    return order;
}

ScenePass::View ScenePass::viewOf(const Camera* camera, float aspect)
{
    View v;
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

void ScenePass::drawSky(const View& view, const RenderSettings& settings)
{
    glm::mat4 rotationOnly = view.view;
    // Clearing the translation leaves only the camera's rotation, so the sky does not shift as the
    // camera moves.
    rotationOnly[3] = glm::vec4(0, 0, 0, 1);
    const glm::mat4 inverse = glm::inverse(view.projection * rotationOnly);
    glEnable(GL_DEPTH_TEST);
    // The depth buffer is cleared to the far value and the sky lies exactly there, so the default
    // GL_LESS would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    skyProgram_->use();
    glUniformMatrix4fv(skyProgram_->uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(skyProgram_->uniform("uSkyTop"), 1, glm::value_ptr(rgb(settings.skyTop)));
    glUniform3fv(skyProgram_->uniform("uSkyHorizon"), 1, glm::value_ptr(rgb(settings.skyHorizon)));
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, Shaders::kSkyVertices);
    // The mask must be back on before the next view, because glClear leaves the depth buffer alone
    // while depth writes are off.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void ScenePass::setLights(const View& view, const RenderSettings& settings)
{
    const GlProgram& p = *meshProgram_;
    Vec3 sunTowards = kDefaultSunTowards;
    // Black when the scene has any light component, even a disabled one, so the default sun
    // appears only in scenes without lights. An enabled directional light replaces it below.
    Vec3 sunColor(sawLight_ ? 0.0f : kDefaultSunIntensity);
    float brightest = -1.0f;
    std::vector<const SeenLight*> points;
    for (const SeenLight& seen : lights_) {
        const Light& l = *seen.light;
        if (l.type == LightType::Directional) {
            // One sun: the brightest directional light that is switched on.
            if (l.intensity > brightest) {
                brightest = l.intensity;
                sunTowards = -seen.forward;
                sunColor = rgb(l.color) * std::max(l.intensity, 0.0f);
            }
        } else if (l.intensity > 0.0f && l.range > 0.0f) {
            points.push_back(&seen);
        }
    }
    // More lamps than the shader takes: the ones nearest the camera matter most.
    auto distance = [&](const SeenLight* s) { return glm::length(s->position - view.position); };
    // Distance is measured from this view's camera, so two views of one frame may be lit by
    // different lamps.
    std::sort(points.begin(), points.end(),
              [&](const SeenLight* a, const SeenLight* b) { return distance(a) < distance(b); });
    const int count = std::min<int>(static_cast<int>(points.size()), Shaders::kMaxPointLights);
    std::vector<glm::vec4> positions, colors;
    std::vector<Vec3> directions;
    for (int i = 0; i < count; ++i) {
        const SeenLight& s = *points[static_cast<std::size_t>(i)];
        const Light& l = *s.light;
        // Holds the cosine of half the spot's angle: 60 degrees gives cos(30), about 0.866.
        // Clamping keeps the half angle between 0.5 and 89.5 degrees. A point light gets -2, which
        // lies below any real cosine, so no direction can fall outside its cone.
        const float cone = l.type == LightType::Spot
                               ? std::cos(glm::radians(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f))
                               : -2.0f;
        // The range travels in the position's w and the cone in the colour's w, so the three
        // arrays must stay in step, one entry per lamp.
        positions.emplace_back(s.position, l.range);
        colors.emplace_back(rgb(l.color) * l.intensity, cone);
        directions.push_back(s.forward);
    }
    glUniform3fv(p.uniform("uAmbient"), 1, glm::value_ptr(rgb(settings.ambient)));
    glUniform3fv(p.uniform("uSunDirection"), 1, glm::value_ptr(sunTowards));
    glUniform3fv(p.uniform("uSunColor"), 1, glm::value_ptr(sunColor));
    glUniform1i(p.uniform("uPointCount"), count);
    if (count > 0) {
        glUniform4fv(p.uniform("uPointPosition"), count, glm::value_ptr(positions[0]));
        glUniform4fv(p.uniform("uPointColor"), count, glm::value_ptr(colors[0]));
        glUniform3fv(p.uniform("uPointDirection"), count, glm::value_ptr(directions[0]));
    }
    glUniform3fv(p.uniform("uCameraPosition"), 1, glm::value_ptr(view.position));
    glUniform3fv(p.uniform("uFogColor"), 1, glm::value_ptr(rgb(settings.fogColor)));
    float mode = 0.0f;
    // Linear fog wins over density when both are set. The end must also be above zero: a start of
    // -10 and an end of -5 falls through to the density test.
    if (settings.fogEnd > settings.fogStart && settings.fogEnd > 0.0f) {
        mode = 2.0f;
    } else if (settings.fogDensity > 0.0f) {
        mode = 1.0f;
    }
    glUniform4f(p.uniform("uFog"), settings.fogDensity, settings.fogStart, settings.fogEnd, mode);
}

// What this view sees, near things first, so the depth test spares the
// pixels they hide; see-through ones far to near, so they blend over what is
// behind. A mini-map sees a small part of the town.
void ScenePass::gatherSeen(const View& view)
{
    const Frustum frustum(view.projection * view.view);
    auto gather = [&](const std::vector<Draw>& all, std::vector<Draw>& seen) {
        seen.clear();
        for (const Draw& d : all) {
            if (frustum.mayHold(d.model, d.mesh->radius())) {
                seen.push_back(d);
                // Measured to the mesh's origin, not its nearest surface, so the order is
                // approximate for large or overlapping meshes.
                seen.back().distance = glm::length(Vec3(d.model[3]) - view.position);
            }
        }
    };
    gather(opaque_, seenOpaque_);
    gather(transparent_, seenTransparent_);
    std::sort(seenOpaque_.begin(), seenOpaque_.end(),
              [](const Draw& a, const Draw& b) { return a.distance < b.distance; });
    std::sort(seenTransparent_.begin(), seenTransparent_.end(),
              [](const Draw& a, const Draw& b) { return a.distance > b.distance; });
}

// Each mesh becomes one batch, placed where its nearest copy was, its copies
// near to far within it: the depth test still spares most hidden pixels,
// and a forest is one call.
void ScenePass::batchOpaque()
{
    // Groups in two passes. The first finds each draw's batch and counts its copies; the second
    // gives each batch a run of slots and fills them. Draws A, B, A give batch numbers 0, 1, 0 and
    // counts 2 and 1, so the runs start at 0 and 2 and the instances end up as A, A, B. drawView
    // must have cleared batches_ and instances_ beforehand.
    batchOf_.resize(seenOpaque_.size());
    for (std::size_t i = 0; i < seenOpaque_.size(); ++i) {
        const Draw& d = seenOpaque_[i];
        auto it = std::find_if(batches_.begin(), batches_.end(),
                               [&](const Batch& b) { return b.mesh == d.mesh && b.mirrored == d.mirrored; });
        if (it == batches_.end()) {
            batches_.push_back({d.mesh, d.mirrored, 0, 0});
            // push_back may move the vector's storage, so the iterator has to be taken again.
            it = batches_.end() - 1;
        }
        ++it->count;
        batchOf_[i] = static_cast<std::size_t>(it - batches_.begin());
    }
    std::size_t first = instances_.size();
    for (Batch& b : batches_) {
        b.first = first;
        first += static_cast<std::size_t>(b.count);
        // From here the count serves as the fill position in the run; the second loop brings it
        // back to its full value.
        b.count = 0;
    }
    instances_.resize(first);
    for (std::size_t i = 0; i < seenOpaque_.size(); ++i) {
        const Draw& d = seenOpaque_[i];
        Batch& b = batches_[batchOf_[i]];
        instances_[b.first + static_cast<std::size_t>(b.count++)] = {
            d.model, glm::inverseTranspose(glm::mat3(d.model)), d.color};
    }
}

// See-through draws keep their far-to-near order: only neighbours of one
// mesh share a call, whose copies the GPU draws in turn.
void ScenePass::batchInOrder(const std::vector<Draw>& draws)
{
    for (const Draw& d : draws) {
        if (!batches_.empty() && batches_.back().mesh == d.mesh && batches_.back().mirrored == d.mirrored &&
            batches_.back().first + static_cast<std::size_t>(batches_.back().count) == instances_.size()) {
            ++batches_.back().count;
        } else {
            batches_.push_back({d.mesh, d.mirrored, instances_.size(), 1});
        }
        instances_.push_back({d.model, glm::inverseTranspose(glm::mat3(d.model)), d.color});
    }
}

void ScenePass::uploadInstances()
{
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Capacity is counted in instances and grows to twice the need, at least 256: 100 instances
    // allocate 256, and 300 then allocate 600. It does not shrink, so steady frames only overwrite
    // the start of the buffer.
    if (instances_.size() > instanceCapacity_) {
        instanceCapacity_ = std::max<std::size_t>(instances_.size() * 2, 256);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(Instance)), nullptr,
                     GL_STREAM_DRAW);
    }
    if (!instances_.empty()) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                        instances_.data());
    }
}

void ScenePass::drawBatches(std::size_t from, std::size_t to)
{
    constexpr GLsizei stride = sizeof(Instance);
    for (std::size_t i = from; i < to; ++i) {
        const Batch& b = batches_[i];
        // A mirrored model shows its outward faces the other way round, so the front side is
        // swapped to keep culling the back faces.
        glFrontFace(b.mirrored ? GL_CCW : GL_CW);
        b.mesh->bind();
        // glVertexAttribPointer records whichever array buffer is bound when it is called, so the
        // instance buffer must be bound after the mesh and before the attributes are set.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // The batch's start goes into the attribute pointers, since drawInstanced is given only a
        // count. An instance is 16 + 9 + 4 floats, 116 bytes, so a batch whose first is 2 starts
        // at byte 232.
        const std::size_t base = b.first * sizeof(Instance);
        auto attribute = [&](GLuint location, GLint size, std::size_t offset) {
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + offset));
            glVertexAttribDivisor(location, 1);
        };
        // A matrix attribute takes one location per column: the model uses 2 to 5, the normal
        // matrix 6 to 8 and the colour 9. The vertex shader's locations have to match these.
        for (GLuint column = 0; column < 4; ++column) {
            attribute(2 + column, 4, offsetof(Instance, model) + column * 4 * sizeof(float));
        }
        for (GLuint column = 0; column < 3; ++column) {
            attribute(6 + column, 3, offsetof(Instance, normalMatrix) + column * 3 * sizeof(float));
        }
        attribute(9, 4, offsetof(Instance, color));
        b.mesh->drawInstanced(b.count);
        // Both totals add up over all views of the frame, so a mesh seen by two cameras counts
        // twice. The sky and the effects are not included.
        triangles_ += b.mesh->triangleCount() * static_cast<std::size_t>(b.count);
        ++drawCount_;
    }
}

void ScenePass::draw(Scene& scene, int width, int height)
{
    opaque_.clear();
    transparent_.clear();
    lights_.clear();
    cameras_.clear();
    settings_ = nullptr;
    sawLight_ = false;
    triangles_ = drawCount_ = 0;
    for (const auto& root : scene.roots()) {
        collect(*root, glm::mat4(1.0f));
    }
    const RenderSettings defaults;
    const RenderSettings& settings = settings_ ? *settings_ : defaults;
    const Vec2 window(static_cast<float>(width), static_cast<float>(height));
    const std::vector<const Camera*> cameras = camerasToDraw();
    const Rect whole{0.0f, 0.0f, window.x, window.y};
    // camerasToDraw leaves a window-filling camera, if there is one, at the front, so checking the
    // first is enough. Without one, the sky view goes down first to cover the pixels around the
    // smaller viewports.
    if (cameras.empty() || !cameras.front()->fillsWindow()) {
        drawView(scene.engine(), viewOf(nullptr, window.x / std::max(window.y, 1.0f)), whole, height, true, settings);
    }
    for (const Camera* camera : cameras) {
        const bool wholeWindow = camera->fillsWindow();
        const Rect pixels = wholeWindow ? whole : camera->viewportIn(window);
        // Also keeps the aspect ratio below from dividing by zero.
        if (pixels.width < 1.0f || pixels.height < 1.0f) {
            continue;
        }
        drawView(scene.engine(), viewOf(camera, pixels.width / pixels.height), pixels, height, wholeWindow, settings);
    }
    // Puts back the state the views changed, so whatever draws next starts with no scissor, no
    // culling and the full viewport.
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
    // In a window 600 high, a rect at y 10 with height 100 has its lower edge at row 490 from the
    // bottom.
    const auto y = static_cast<GLint>(static_cast<float>(windowHeight) - pixels.y - pixels.height);
    glViewport(x, y, w, h);
    if (wholeWindow) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
    }
    // The clear obeys the scissor, so a smaller view resets only its own rectangle. Colour is not
    // cleared, since meshes and sky together cover the view.
    glClear(GL_DEPTH_BUFFER_BIT);
    gatherSeen(view);
    instances_.clear();
    batches_.clear();
    batchOpaque();
    const std::size_t opaqueBatches = batches_.size();
    batchInOrder(seenTransparent_);
    uploadInstances();

    // Outward faces wind clockwise on screen in a left-handed view.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // glUniform calls act on the program in use, so this must come before setLights and the
    // view-projection upload.
    meshProgram_->use();
    setLights(view, settings);
    glUniformMatrix4fv(meshProgram_->uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(view.projection * view.view));
    drawBatches(0, opaqueBatches);
    // The sky last among the solid things, on the far plane: it fills only
    // the pixels nothing covered.
    drawSky(view, settings);
    if (opaqueBatches < batches_.size()) {
        // drawSky left its own program in use and culling off. The mesh program still holds the
        // uniforms set above, so they need no second upload.
        meshProgram_->use();
        glEnable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque target stays opaque: a source alpha of 0.5
        // over 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Depth is still tested but not written, so a see-through surface does not hide what is
        // drawn after it.
        glDepthMask(GL_FALSE);
        drawBatches(opaqueBatches, batches_.size());
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    // Particles and marks go over each view's meshes.
    glFrontFace(GL_CCW);
    effects_->draw(engine, view.view, view.projection);
}

} // namespace eng
