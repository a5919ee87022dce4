/*
 * GLSL sources for the three programs that MeshPass builds: lit surfaces, shadow depth and
 * outlines. The attribute locations must agree with those GpuMesh sets up, and each varying must
 * match by name and type between the two stages of a program. The surface attribute is read
 * differently by program: the lit one takes metallic from x and sharpness from y, the outline one
 * takes its width in pixels from x. That width is scaled to clip space, where the viewport is 2
 * units across: 4 pixels of 800 become 4 * 2 / 800 = 0.01, times clip.w to cancel the perspective
 * divide.
 */
#include "engine/gl/mesh_shaders.h"

namespace engine {

// Whatever is the same over a whole shape (its material's colours and the
// sharpness of its highlight) is worked out once a vertex and handed on flat,
// not interpolated: the software rasteriser would otherwise repeat it for
// every pixel.
const char* const kLitVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aEmission;
layout(location = 9) in vec4 aSurface;
uniform mat4 uViewProjection;
uniform mat4 uShadowFromWorld;
uniform vec3 uCameraPosition;
out vec3 vToEye;  // from the surface to the camera, in world units
out vec3 vNormal;
out vec3 vShadowCoord;
flat out vec3 vDiffuseColor;
flat out vec3 vSpecularColor;
flat out float vHighlightPower;
flat out vec4 vEmission;  // rgb: emitted light; a: the surface's opacity
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  // The cofactor matrix turns normals correctly under non-uniform scale.
  mat3 m = mat3(aModel);
  mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  vNormal = cofactor * aNormal * sign(determinant(m));
  // Linear over a triangle, so it interpolates to what each pixel would
  // work out from its own position.
  vToEye = uCameraPosition - world.xyz;
  // The light is directional: its projection is orthographic, w stays 1.
  vShadowCoord = (uShadowFromWorld * world).xyz;
  float metallic = aSurface.x;
  float power = exp2(1.0 + 10.0 * aSurface.y);
  vHighlightPower = power;
  vDiffuseColor = aColor.rgb * (1.0 - metallic * 0.8);
  // Normalised so that a sharper highlight is brighter as it is smaller.
  vSpecularColor = mix(vec3(0.04), aColor.rgb, metallic) * (power + 8.0) / 25.0;
  vEmission = vec4(aEmission.rgb, aColor.a);
  gl_Position = uViewProjection * world;
}
)";

// Lit scales only the direct light, highlight included, so a fully shadowed point with a floor of
// 0 keeps its ambient and emitted light. Points outside the shadow map count as lit. The depth
// bias grows from 0.0008 on a surface facing the light to 0.0038 on one edge-on to it, where a
// texel spans more depth. uLightDirection must have unit length, as it is not normalised here.
// Ambient light is all sky for a normal pointing up, all ground for one pointing down, and half of
// each for a level one. Opacity bypasses the gamma curve.
const char* const kLitFragmentShader = R"(#version 330 core
in vec3 vToEye;
in vec3 vNormal;
in vec3 vShadowCoord;
flat in vec3 vDiffuseColor;
flat in vec3 vSpecularColor;
flat in float vHighlightPower;
flat in vec4 vEmission;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform float uShadowFloor;
uniform int uShadowsOn;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

// The software rasteriser shades every pixel on the CPU, so each term is
// the cheapest that still looks right: one filtered shadow lookup (the
// compare with linear filtering blends 2 x 2 texels), Schlick's rational
// stand-in for pow() in the highlight, and a blend of square roots for the
// 1 / 2.2 gamma.
float Lit(vec3 n, vec3 toLight) {
  if (uShadowsOn == 0) return 1.0;
  vec3 p = vShadowCoord;
  if (p.z > 1.0 || p.x < 0.0 || p.y < 0.0 || p.x > 1.0 || p.y > 1.0) return 1.0;
  float slope = 1.0 - max(dot(n, toLight), 0.0);
  float bias = 0.0008 + 0.003 * slope;
  return mix(uShadowFloor, 1.0, texture(uShadowMap, vec3(p.xy, p.z - bias)));
}

// x to the power n, for x in [0, 1] (Schlick 1994).
float Highlight(float x, float n) { return x / (n - n * x + x); }

// x to the power 1 / 2.2, within 0.012 over [0, 1] (3 levels of 255 in the darkest tones).
vec3 Gamma(vec3 x) {
  vec3 root = sqrt(x);
  return mix(sqrt(root), root, 0.84);
}

void main() {
  vec3 n = normalize(vNormal);
  vec3 toLight = -uLightDirection;
  float direct = max(dot(n, toLight), 0.0) * Lit(n, toLight);
  vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
  // Halfway between the light and the eye: the eye's direction scaled by
  // its distance saves normalising it on its own.
  vec3 halfway = normalize(toLight * length(vToEye) + vToEye);
  vec3 specular = vSpecularColor * (Highlight(max(dot(n, halfway), 0.0), vHighlightPower) * direct);
  vec3 diffuse = vDiffuseColor * (ambient + uLightColor * direct);
  vec3 linear = diffuse + specular * uLightColor + vEmission.rgb;
  fragColor = vec4(Gamma(clamp(linear, 0.0, 1.0)), vEmission.a);
}
)";

// Here uViewProjection is the light's matrix, not a camera's. Position and model matrix keep the
// locations of the other programs, so the same vertex arrays serve; the remaining attributes stay
// enabled but are not read.
const char* const kDepthVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0); }
)";

// Empty because the depth written comes from gl_Position by way of the rasteriser, and this pass
// outputs no color.
const char* const kDepthFragmentShader = R"(#version 330 core
void main() {}
)";

// Pushes every vertex out along its smoothed normal by a width in pixels,
// measured on the screen, so the outline is equally thick at any distance.
const char* const kOutlineVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec3 aOutlineNormal;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
layout(location = 9) in vec4 aSurface;
uniform mat4 uViewProjection;
uniform vec2 uViewportPixels;
uniform int uInflate;
out vec4 vColor;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vec4 clip = uViewProjection * world;
  if (uInflate != 0) {
    mat3 m = mat3(aModel);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vec3 normal = normalize(cofactor * aOutlineNormal * sign(determinant(m)));
    vec2 onScreen = (uViewProjection * vec4(normal, 0.0)).xy * uViewportPixels;
    float len = length(onScreen);
    if (len > 1e-6) clip.xy += onScreen / len * aSurface.x * 2.0 / uViewportPixels * clip.w;
  }
  vColor = aColor;
  gl_Position = clip;
}
)";

// Second stage of the outline program. The color goes out as given, with no lighting or gamma, so
// an outline color is a final screen color, unlike the linear colors of the lit shader. While the
// shapes mark the stencil the color mask discards this output.
const char* const kFlatFragmentShader = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace engine
