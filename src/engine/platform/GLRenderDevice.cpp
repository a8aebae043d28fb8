/*
 * Draws a frame's draw list with OpenGL: sky, instanced mesh batches and trails into an offscreen
 * target, then the overlay on the frame at full size. Draw sizes the target, renders the scene,
 * resolves and perhaps scales it into the frame, adds the overlay and, where the frame is kept,
 * copies it to the window. GPU copies of meshes and textures are made on first use and found again
 * by id. The passes share GL state such as the program, depth mask and culling, so their order
 * matters. Creating, using and destroying the device need a current GL context.
 */
#include "engine/platform/GLRenderDevice.h"

#include "engine/platform/GL.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_map>

#include "engine/platform/ShaderProgram.h"
#include "engine/platform/ShaderSources.h"

namespace engine {

namespace {

// One vertex array with its buffers. Vertices and indices are uploaded once, while the instance
// buffer is refilled for each batch drawn with the mesh.
struct GpuMesh {
    GLuint vao = 0, vertices = 0, indices = 0, instances = 0;
    GLsizei indexCount = 0;
};

// The weak pointer does not keep the texture alive; its expiry is the signal to delete the GPU
// copy. The version is the one last uploaded, with 0 for a new entry, so a texture must carry
// another number to get its first upload.
struct GpuTexture {
    GLuint id = 0;
    uint32_t version = 0;
    std::weak_ptr<Texture> source;
};

/// The scene is drawn into `drawFbo` (multisampled when asked) at the
/// scene's size, which may be below the frame's. It is resolved straight
/// into the frame, or, when it must also be scaled up, into `sceneFbo` first
/// (a multisampled copy cannot scale). The overlay is then drawn on the
/// frame at its full size. The frame is `frameFbo` where the last one is
/// kept for read-back, else the window's own framebuffer.
struct FrameTarget {
    int width = 0, height = 0, sceneWidth = 0, sceneHeight = 0, samples = 0;
    bool keepsFrame = true;
    GLuint drawFbo = 0, drawColor = 0, drawDepth = 0;
    GLuint sceneFbo = 0, sceneColor = 0;
    GLuint frameFbo = 0, frameColor = 0;

    bool scaled() const { return sceneWidth != width || sceneHeight != height; }

    // OpenGL ignores the name 0 when deleting, so targets that were not made need no check. Sizes
    // and names are reset, but samples and keepsFrame survive because they are settings that the
    // next EnsureTarget reads.
    void Release() {
        GLuint fbos[] = {drawFbo, sceneFbo, frameFbo};
        GLuint rbs[] = {drawColor, drawDepth, sceneColor, frameColor};
        glDeleteFramebuffers(3, fbos);
        glDeleteRenderbuffers(4, rbs);
        *this = FrameTarget{0, 0, 0, 0, samples, keepsFrame};
    }
};

/// A single-sample colour target of this size.
void MakeColorTarget(GLuint& fbo, GLuint& color, int width, int height) {
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
}

/// The scene's pixels along a side of `size` at `scale`: never below half.
int SceneSize(int size, float scale) {
    // A height of 1080 at 0.75 gives 810, at 0.3 it is raised from 324 to 540, and at 1.5 it is
    // held to 1080. Odd sizes round the half up, so 1081 goes no lower than 541.
    const int scaled = static_cast<int>(std::lround(static_cast<float>(size) * scale));
    return std::clamp(scaled, (size + 1) / 2, size);
}

void SetColor3(GLint location, Color c) { glUniform3f(location, c.r, c.g, c.b); }

}  // namespace

// Holds the GL objects behind the device. A new Impl has its programs but no vertex arrays or
// buffers until Init has succeeded.
struct GLRenderDevice::Impl {
    ShaderProgram mesh{ShaderSources::MESH_VERTEX, ShaderSources::MESH_FRAGMENT};
    ShaderProgram trail{ShaderSources::TRAIL_VERTEX, ShaderSources::TRAIL_FRAGMENT};
    ShaderProgram canvas{ShaderSources::CANVAS_VERTEX, ShaderSources::CANVAS_FRAGMENT};
    ShaderProgram sky{ShaderSources::SKY_VERTEX, ShaderSources::SKY_FRAGMENT};
    std::unordered_map<uint32_t, GpuMesh> meshes;
    std::unordered_map<uint32_t, GpuTexture> textures;
    GLuint trailVao = 0, trailVbo = 0, canvasVao = 0, canvasVbo = 0, skyVao = 0;
    FrameTarget target;
    int drawCalls = 0;

    // Also runs when Init failed halfway: names still at 0 are ignored by the delete calls.
    ~Impl() {
        for (auto& [id, m] : meshes) {
            GLuint buffers[] = {m.vertices, m.indices, m.instances};
            glDeleteBuffers(3, buffers);
            glDeleteVertexArrays(1, &m.vao);
        }
        for (auto& [id, t] : textures) glDeleteTextures(1, &t.id);
        GLuint buffers[] = {trailVbo, canvasVbo};
        glDeleteBuffers(2, buffers);
        GLuint vaos[] = {trailVao, canvasVao, skyVao};
        glDeleteVertexArrays(3, vaos);
        target.Release();
    }

    bool Init(int samples, std::string* error) {
        for (const ShaderProgram* p : {&mesh, &trail, &canvas, &sky})
            if (!p->valid()) {
                if (error) *error = p->error();
                return false;
            }
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // Below 2 samples there is nothing to average, so that becomes 0, and a request above the
        // driver's limit is lowered to it: with a limit of 4, 8 becomes 4 and 1 becomes 0.
        target.samples = samples > maxSamples ? maxSamples : (samples < 2 ? 0 : samples);

        // The core profile needs a bound vertex array even for a draw that reads no attributes.
        glGenVertexArrays(1, &skyVao);  // the sky's corners come from gl_VertexID
        glGenVertexArrays(1, &trailVao);
        glGenBuffers(1, &trailVbo);
        // The vertex array records the layout and the buffer bound at each glVertexAttribPointer
        // call. Refilling the same buffer later therefore needs no new setup, but the buffer has
        // to be bound before these calls.
        glBindVertexArray(trailVao);
        glBindBuffer(GL_ARRAY_BUFFER, trailVbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(TrailVertex), (void*)offsetof(TrailVertex, position));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(TrailVertex), (void*)offsetof(TrailVertex, color));

        glGenVertexArrays(1, &canvasVao);
        glGenBuffers(1, &canvasVbo);
        glBindVertexArray(canvasVao);
        glBindBuffer(GL_ARRAY_BUFFER, canvasVbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex), (void*)offsetof(CanvasVertex, x));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex), (void*)offsetof(CanvasVertex, u));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex), (void*)offsetof(CanvasVertex, r));
        glBindVertexArray(0);
        return true;
    }

    // Rebuilds the targets when the frame's or the scene's size changes, and otherwise returns at
    // once, so a steady size allocates nothing. It may leave another framebuffer bound; Draw binds
    // its own afterwards.
    void EnsureTarget(int width, int height, int sceneWidth, int sceneHeight) {
        if (target.width == width && target.height == height && target.sceneWidth == sceneWidth &&
            target.sceneHeight == sceneHeight && target.drawFbo)
            return;
        // Must come before the new sizes are stored, because Release sets them to zero.
        target.Release();
        target.width = width;
        target.height = height;
        target.sceneWidth = sceneWidth;
        target.sceneHeight = sceneHeight;
        // Without a kept frame frameFbo stays 0, the name of the window's framebuffer, so Draw can
        // bind it in both cases.
        if (target.keepsFrame) MakeColorTarget(target.frameFbo, target.frameColor, width, height);
        if (target.scaled()) MakeColorTarget(target.sceneFbo, target.sceneColor, sceneWidth, sceneHeight);

        glGenFramebuffers(1, &target.drawFbo);
        glGenRenderbuffers(1, &target.drawColor);
        glGenRenderbuffers(1, &target.drawDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, target.drawColor);
        // With 0 samples this is ordinary single-sample storage. Colour and depth must have the
        // same sample count and size for the framebuffer to be complete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, target.samples, GL_RGBA8, sceneWidth, sceneHeight);
        glBindRenderbuffer(GL_RENDERBUFFER, target.drawDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, target.samples, GL_DEPTH_COMPONENT24, sceneWidth,
                                         sceneHeight);
        glBindFramebuffer(GL_FRAMEBUFFER, target.drawFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target.drawColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.drawDepth);
    }

    // Uploads a mesh the first time its id is seen and returns the stored entry afterwards, so
    // later changes to a mesh under the same id do not reach the GPU. Entries stay until Impl is
    // destroyed. The reference remains valid when the map grows, as unordered_map does not move
    // its elements.
    GpuMesh& MeshFor(const Mesh& source) {
        auto [it, added] = meshes.try_emplace(source.id());
        GpuMesh& m = it->second;
        if (!added) return m;
        glGenVertexArrays(1, &m.vao);
        GLuint buffers[3];
        glGenBuffers(3, buffers);
        m.vertices = buffers[0];
        m.indices = buffers[1];
        m.instances = buffers[2];
        m.indexCount = static_cast<GLsizei>(source.indices().size());
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
        glBufferData(GL_ARRAY_BUFFER, source.vertices().size() * sizeof(MeshVertex), source.vertices().data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, position));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, normal));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, uv));
        // The index buffer binding belongs to the vertex array, so it has to be made while m.vao
        // is bound. Drawing then needs just the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, source.indices().size() * sizeof(uint32_t), source.indices().data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, m.instances);
        // A matrix attribute takes four locations, here 3 to 6, one column of four floats each;
        // column 2 starts 32 bytes into the model matrix. The divisor of 1 advances them once per
        // instance instead of once per vertex.
        for (int column = 0; column < 4; ++column) {
            glEnableVertexAttribArray(3 + column);
            glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                  (void*)(offsetof(InstanceData, model) + column * 4 * sizeof(float)));
            glVertexAttribDivisor(3 + column, 1);
        }
        glEnableVertexAttribArray(7);
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), (void*)offsetof(InstanceData, color));
        glVertexAttribDivisor(7, 1);
        glBindVertexArray(0);
        return m;
    }

    // Leaves the texture bound on the active unit, which the callers set to unit 0. The pixels are
    // sent again when the texture's version differs from the uploaded one.
    void BindTexture(const std::shared_ptr<Texture>& texture) {
        auto [it, added] = textures.try_emplace(texture->id());
        GpuTexture& t = it->second;
        if (added) {
            glGenTextures(1, &t.id);
            t.source = texture;
        }
        glBindTexture(GL_TEXTURE_2D, t.id);
        if (t.version == texture->version()) return;
        t.version = texture->version();
        const Image& image = texture->image();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.pixels().data());
        // The smaller levels are derived from the pixels just sent and have to be rebuilt with
        // them, since the minifying filter reads them.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    /// GPU copies of textures nobody holds any more.
    void DropUnusedTextures() {
        for (auto it = textures.begin(); it != textures.end();)
            if (it->second.source.expired()) {
                glDeleteTextures(1, &it->second.id);
                // Erasing invalidates the iterator, so the loop goes on from the one that erase
                // returns.
                it = textures.erase(it);
            } else {
                ++it;
            }
    }

    // Blended surfaces are still tested against depth but do not write it, so they cannot hide one
    // another. The opaque branch turns depth writes back on, and passes end with it to leave that
    // state behind.
    void SetBlend(Blend blend) {
        if (blend == Blend::Opaque) {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            return;
        }
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        // With source 0.8 at alpha 0.25 over 0.4, additive gives 0.2 + 0.4 = 0.6 and the other
        // mode 0.2 + 0.3 = 0.5. Additive leaves the target's alpha as it was.
        if (blend == Blend::Additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }

    // Expects the mesh program to be in use with its frame uniforms set, as glUniform acts on the
    // current program. It sets blending and culling itself, so batches may follow in varying
    // states.
    void DrawBatch(const engine::DrawBatch& batch) {
        GpuMesh& m = MeshFor(*batch.mesh);
        glUniform1i(mesh.Uniform("uShading"), static_cast<int>(batch.key.shading));
        SetBlend(batch.key.blend);
        // Lit meshes are closed shapes; sprites and billboards show both sides.
        if (batch.key.shading == Shading::Lit)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        BindTexture(batch.texture);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.instances);
        // Specifying the whole buffer anew lets the driver hand out fresh storage, so a batch that
        // reuses the mesh need not wait for the GPU to finish reading the previous instances.
        glBufferData(GL_ARRAY_BUFFER, batch.instances.size() * sizeof(InstanceData), batch.instances.data(),
                     GL_STREAM_DRAW);
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.instances.size()));
        ++drawCalls;
    }

    /// The sky behind everything, where the camera asks for one.
    void DrawSky(const CameraState& cam, Color horizon) {
        // A sky with zero alpha means none, and the cleared background colour stays visible.
        if (cam.sky.a <= 0) return;
        // With the depth test off nothing is written to depth either, so it keeps its cleared
        // value and the scene covers the sky.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        SetBlend(Blend::Opaque);
        glUseProgram(sky.id());
        glUniform3f(sky.Uniform("uForward"), cam.forward.x, cam.forward.y, cam.forward.z);
        glUniform3f(sky.Uniform("uRight"), cam.right.x, cam.right.y, cam.right.z);
        glUniform3f(sky.Uniform("uUp"), cam.up.x, cam.up.y, cam.up.z);
        // The half width and half height of the view at distance 1: a tangent of 0.5 and an aspect
        // of 2 give (1, 0.5).
        glUniform2f(sky.Uniform("uTan"), cam.tanHalfFov * cam.aspect, cam.tanHalfFov);
        SetColor3(sky.Uniform("uHorizon"), horizon);
        SetColor3(sky.Uniform("uSky"), cam.sky);
        glBindVertexArray(skyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++drawCalls;
    }

    void DrawScene(const FrameDrawList& list) {
        const CameraState& cam = list.camera();
        const LightingState& light = list.lighting;
        // The view is applied first and the projection second, so the product is taken in this
        // order.
        const Matrix4x4 viewProjection = cam.projection * cam.view;

        DrawSky(cam, cam.background);
        glEnable(GL_DEPTH_TEST);
        // Equal depth passes, so a surface drawn again at the same depth is not rejected.
        glDepthFunc(GL_LEQUAL);
        glFrontFace(GL_CW);  // meshes wind counter-clockwise about their normals in a left-handed frame
        glCullFace(GL_BACK);

        glUseProgram(mesh.id());
        glUniformMatrix4fv(mesh.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
        glUniform3f(mesh.Uniform("uCameraRight"), cam.right.x, cam.right.y, cam.right.z);
        glUniform3f(mesh.Uniform("uCameraUp"), cam.up.x, cam.up.y, cam.up.z);
        glUniform3f(mesh.Uniform("uCameraPosition"), cam.position.x, cam.position.y, cam.position.z);
        Vector3 dir = light.lightDirection.normalized();
        glUniform3f(mesh.Uniform("uLightDirection"), dir.x, dir.y, dir.z);
        SetColor3(mesh.Uniform("uLightColor"), light.lightColor);
        SetColor3(mesh.Uniform("uAmbient"), light.ambient);
        glUniform1i(mesh.Uniform("uFog"), light.fog ? 1 : 0);
        SetColor3(mesh.Uniform("uFogColor"), light.fogColor);
        // The end is kept above the start so that the range has a width: start 10 and end 10 are
        // sent as 10 and 11.
        glUniform2f(mesh.Uniform("uFogRange"), light.fogStart, light.fogEnd > light.fogStart ? light.fogEnd
                                                                                           : light.fogStart + 1);
        glUniform3f(mesh.Uniform("uHaze"), light.hazeHeight, light.hazeStrength, float(target.sceneHeight));
        glUniform1i(mesh.Uniform("uTexture"), 0);
        glActiveTexture(GL_TEXTURE0);

        // Opaque first; then what blends: sprites on the ground, see-through
        // meshes, trails, and particles last.
        for (const auto& b : list.batches())
            if (!b.instances.empty() && b.key.blend == Blend::Opaque) DrawBatch(b);
        // Pulls flat blended sprites slightly towards the viewer in depth, so they do not flicker
        // against the surface they lie on. It is switched off again before the see-through meshes.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1, -1);
        // The blended passes choose batches by shading, so a blended batch of a further kind of
        // shading would need a pass of its own to appear.
        for (const auto& b : list.batches())
            if (!b.instances.empty() && b.key.blend != Blend::Opaque && b.key.shading == Shading::Unlit) DrawBatch(b);
        glDisable(GL_POLYGON_OFFSET_FILL);
        for (const auto& b : list.batches())
            if (!b.instances.empty() && b.key.blend != Blend::Opaque && b.key.shading == Shading::Lit) DrawBatch(b);

        // Trails are plain triangles with no indices or instances, drawn with their own program.
        // The mesh program is put back afterwards because the billboard pass goes through
        // DrawBatch again.
        if (!list.trailVertices().empty()) {
            glDisable(GL_CULL_FACE);
            SetBlend(Blend::Alpha);
            glUseProgram(trail.id());
            glUniformMatrix4fv(trail.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
            glBindVertexArray(trailVao);
            glBindBuffer(GL_ARRAY_BUFFER, trailVbo);
            glBufferData(GL_ARRAY_BUFFER, list.trailVertices().size() * sizeof(TrailVertex),
                         list.trailVertices().data(), GL_STREAM_DRAW);
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(list.trailVertices().size()));
            ++drawCalls;
            glUseProgram(mesh.id());
        }
        for (const auto& b : list.batches())
            if (!b.instances.empty() && b.key.blend != Blend::Opaque && b.key.shading == Shading::Billboard)
                DrawBatch(b);
        // Puts back opaque drawing, and with it depth writes, for whatever draws next.
        SetBlend(Blend::Opaque);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
    }

    // Draws the overlay into the framebuffer that Draw has bound. There is no depth test, so later
    // runs cover earlier ones.
    void DrawCanvas(const CanvasDrawList& canvas) {
        if (canvas.empty()) return;
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        SetBlend(Blend::Alpha);
        glUseProgram(this->canvas.id());
        // Built from the frame's size and not the scene's, so overlay coordinates keep their
        // meaning when the scene is drawn smaller.
        Matrix4x4 projection = Matrix4x4::Orthographic(0, float(target.width), 0, float(target.height));
        glUniformMatrix4fv(this->canvas.Uniform("uProjection"), 1, GL_FALSE, projection.m);
        glUniform1i(this->canvas.Uniform("uTexture"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(canvasVao);
        glBindBuffer(GL_ARRAY_BUFFER, canvasVbo);
        // The runs share this one upload; each draws its own range of vertices with its own
        // texture.
        glBufferData(GL_ARRAY_BUFFER, canvas.vertices().size() * sizeof(CanvasVertex), canvas.vertices().data(),
                     GL_STREAM_DRAW);
        for (const CanvasRun& run : canvas.runs()) {
            BindTexture(run.texture);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.firstVertex), static_cast<GLsizei>(run.vertexCount));
            ++drawCalls;
        }
        SetBlend(Blend::Opaque);
    }
};

std::unique_ptr<GLRenderDevice> GLRenderDevice::Create(int msaaSamples, bool keepsLastFrame, std::string* error) {
    auto impl = std::make_unique<Impl>();
    // Has to be set before the first Draw, when EnsureTarget decides whether to make the frame's
    // own target.
    impl->target.keepsFrame = keepsLastFrame;
    // On failure the caller gets null, and the message if it passed a place for one; Impl frees
    // what was made.
    if (!impl->Init(msaaSamples, error)) return nullptr;
    return std::unique_ptr<GLRenderDevice>(new GLRenderDevice(std::move(impl)));
}

GLRenderDevice::GLRenderDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because unique_ptr can destroy Impl only where the type is complete.
GLRenderDevice::~GLRenderDevice() = default;

void GLRenderDevice::Draw(const FrameDrawList& list, int width, int height, float sceneScale, int left,
                          int windowWidth) {
    // An empty size, as from a minimised window, draws nothing and leaves the last frame and the
    // draw count as they were.
    if (width <= 0 || height <= 0) return;
    Impl& d = *impl_;
    FrameTarget& t = d.target;
    d.drawCalls = 0;
    d.EnsureTarget(width, height, SceneSize(width, sceneScale), SceneSize(height, sceneScale));
    glBindFramebuffer(GL_FRAMEBUFFER, t.drawFbo);
    glViewport(0, 0, t.sceneWidth, t.sceneHeight);
    // Without a camera the scene is plain black, but the overlay is still drawn on top.
    Color bg = list.hasCamera() ? list.camera().background : Color::black();
    glClearColor(bg.r, bg.g, bg.b, 1);
    // glClear respects the depth mask, so depth writes must be on or the old depth would remain.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (list.hasCamera()) d.DrawScene(list);

    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.drawFbo);
    if (t.scaled()) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.sceneFbo);
        // Resolving samples requires equal source and target rectangles, so this step copies one
        // to one and the next blit does the scaling, for example from 960x540 to 1920x1080 with
        // linear filtering.
        glBlitFramebuffer(0, 0, t.sceneWidth, t.sceneHeight, 0, 0, t.sceneWidth, t.sceneHeight, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, t.sceneFbo);
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.frameFbo);
    glBlitFramebuffer(0, 0, t.sceneWidth, t.sceneHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      t.scaled() ? GL_LINEAR : GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, t.frameFbo);
    glViewport(0, 0, width, height);
    d.DrawCanvas(list.canvas());
    glBindVertexArray(0);
    if (t.keepsFrame) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, t.frameFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // The copy below covers only the frame's width, so the rest is blackened first: a 1440
        // wide frame at left 240 in a 1920 window leaves 240 on either side.
        if (windowWidth > width) {  // the sides of a wide window
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glBlitFramebuffer(0, 0, width, height, left, 0, left + width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Done after drawing, once the textures of this frame have been used.
    d.DropUnusedTextures();
    drawCalls_ = d.drawCalls;
}

Image GLRenderDevice::ReadLastFrame() const {
    const FrameTarget& t = impl_->target;
    // Before the first Draw there are no targets, and the result is an empty image.
    if (!t.drawFbo) return {};
    Image image(t.width, t.height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.frameFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // OpenGL returns the rows from the bottom up, so the first row of the image is the lowest of
    // the frame.
    glReadPixels(0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels().data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The frame is opaque whatever the blending left in its alpha channel.
    for (size_t i = 3; i < image.pixels().size(); i += 4) image.pixels()[i] = 255;
    return image;
}

}  // namespace engine
