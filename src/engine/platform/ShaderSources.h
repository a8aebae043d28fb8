/*
 * Holds the shader text for meshes, sky, trails and the canvas, as a vertex and fragment pair for
 * each. Within a pair, the vertex outputs and fragment inputs are matched by name and type, so
 * they must be changed together. The attribute locations are fixed in the text and the vertex
 * buffers must follow them: a mat4 takes four, so iModel fills 3 to 6 and iColor starts at 7.
 */
#pragma once

// GLSL of the renderer's three programs, in the common ground of GLSL 3.30
// core and GLSL ES 3.00; ShaderProgram puts the version line of the target
// in front.
namespace engine::ShaderSources {

/// Instanced meshes: lit, unlit and camera-facing billboards.
inline constexpr const char* MESH_VERTEX = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform int uShading;  // 0 lit, 1 unlit, 2 billboard
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world;
    if (uShading == 2) {
        vec2 size = vec2(length(iModel[0].xyz), length(iModel[1].xyz));
        world = vec4(iModel[3].xyz + uCameraRight * aPosition.x * size.x + uCameraUp * aPosition.y * size.y, 1.0);
        vNormal = vec3(0.0, 1.0, 0.0);
    } else {
        world = iModel * vec4(aPosition, 1.0);
        // The model's rotation times its inverse scale keeps normals
        // perpendicular under uneven scaling.
        vec3 scale2 = vec3(dot(iModel[0].xyz, iModel[0].xyz), dot(iModel[1].xyz, iModel[1].xyz),
                           dot(iModel[2].xyz, iModel[2].xyz));
        vNormal = mat3(iModel) * (aNormal / max(scale2, vec3(1e-8)));
    }
    vWorld = world.xyz;
    vUv = aUv;
    vColor = iColor;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* MESH_FRAGMENT = R"(in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uShading;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uHaze;  // share of the picture's top, strength, the picture's height in pixels
out vec4 fragColor;
void main() {
    vec4 c = vColor * texture(uTexture, vUv);
    if (uShading == 0) {
        vec3 n = normalize(vNormal);
        // Half-wrapped diffuse keeps the unlit side bright, as flat
        // cartoon colours want.
        float d = clamp(dot(n, -uLightDirection) * 0.6 + 0.4, 0.0, 1.0);
        c.rgb *= uAmbient + uLightColor * d * 0.6;
    }
    if (uFog == 1) {
        float f = clamp((distance(vWorld, uCameraPosition) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
        c.rgb = mix(c.rgb, uFogColor, f * f);
    }
    if (uHaze.x > 0.0) {
        float h = clamp((gl_FragCoord.y / uHaze.z - (1.0 - uHaze.x)) / uHaze.x, 0.0, 1.0);
        c.rgb = mix(c.rgb, uFogColor, uHaze.y * h * h);
    }
    fragColor = c;
}
)";

/// The sky: one triangle over the whole picture, coloured by how far above
/// the horizon each pixel looks.
inline constexpr const char* SKY_VERTEX = R"(out vec2 vNdc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* SKY_FRAGMENT = R"(in vec2 vNdc;
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec2 uTan;  // tan of the half field of view, across and up
uniform vec3 uHorizon;
uniform vec3 uSky;
out vec4 fragColor;
void main() {
    vec3 ray = normalize(uForward + uRight * vNdc.x * uTan.x + uUp * vNdc.y * uTan.y);
    // Pale at the horizon, the sky's own colour from about 40 degrees up,
    // and a brighter band just over the horizon.
    float up = clamp(ray.y, 0.0, 1.0);
    vec3 c = mix(uHorizon, uSky, smoothstep(0.0, 0.65, up));
    c += vec3(0.08) * exp(-abs(ray.y) * 24.0);
    fragColor = vec4(c, 1.0);
}
)";

/// Trails: world-space ribbons with a colour per corner.
inline constexpr const char* TRAIL_VERTEX = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Trails take neither light, fog nor haze: the colour is just the corner colours blended across
// the ribbon.
inline constexpr const char* TRAIL_FRAGMENT = R"(in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

/// The canvas: textured, coloured quads in window pixels.
inline constexpr const char* CANVAS_VERTEX = R"(layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Colour and alpha are both multiplied, so a white texel shows the plain vertex colour, and an
// alpha of 0.5 in each gives 0.25.
inline constexpr const char* CANVAS_FRAGMENT = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

}  // namespace engine::ShaderSources
