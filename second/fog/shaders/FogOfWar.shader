#pragma name Hidden/FogOfWar
#pragma blend replace
#pragma default _OutsideFogStrength 1
#pragma default _MapSize 128
// Lays the fog grid over a camera's image. Each pixel's view ray meets the fog plane (height 0 along its normal); the
// cell there gives how much of the fog colour covers the pixel. The keywords are bool uniforms of their names.

uniform sampler2D _FogTex;
uniform sampler2D _FogColorTex;
uniform vec4 _FogTextureSize;
uniform float _MapSize;
uniform vec4 _MapOffset;
uniform vec4 _FogColor;
uniform vec4 _FrustumCornersWS[4];   // Top-left, top-right, bottom-right, bottom-left.
uniform vec4 _CameraWS;
uniform vec4 _CameraDir;             // The forward of an orthographic camera, and its near distance.
uniform float _OutsideFogStrength;

uniform bool CAMERA_PERSPECTIVE, CAMERA_ORTHOGRAPHIC;
uniform bool PLANE_XY, PLANE_YZ, PLANE_XZ;
uniform bool TEXTUREFOG, FOGFARPLANE, CLEARFOG;

// The two plane coordinates, then the height along the plane's normal.
vec3 OnPlane(vec3 world) {
    if (PLANE_XY) return world.xyz;
    if (PLANE_YZ) return world.yzx;
    return world.xzy;
}

vec3 CornerRay() {
    vec3 top = mix(_FrustumCornersWS[0].xyz, _FrustumCornersWS[1].xyz, uv.x);
    vec3 bottom = mix(_FrustumCornersWS[3].xyz, _FrustumCornersWS[2].xyz, uv.x);
    return mix(bottom, top, uv.y);
}

// How much fog covers the pixel, 0 to 1.
float FogAmount() {
    vec3 corner = CornerRay();
    vec3 origin = _CameraWS.xyz;
    vec3 direction = corner;
    if (CAMERA_ORTHOGRAPHIC) {
        // Parallel rays, each from its own point of the view.
        direction = _CameraDir.xyz;
        origin += corner - direction * dot(corner, direction);
    }
    vec3 from = OnPlane(origin);
    vec3 along = OnPlane(direction);
    float t = abs(along.z) > 1e-6 ? -from.z / along.z : -1.0;
    // A ray that never meets the plane within the view sees the far plane: fogged as the outside is, or clear.
    if (t < 0.0 || (CAMERA_PERSPECTIVE && t > 1.0)) return FOGFARPLANE ? _OutsideFogStrength : 0.0;
    vec2 point = from.xy + along.xy * t;
    vec2 cell = (point - _MapOffset.xy) / _MapSize + 0.5;
    if (any(lessThan(cell, vec2(0.0))) || any(greaterThan(cell, vec2(1.0)))) return _OutsideFogStrength;
    return texture(_FogTex, cell).r;
}

vec4 Shade() {
    vec4 scene = texture(_MainTex, uv);
    float fog = FogAmount();
    vec4 tint = _FogColor;
    if (TEXTUREFOG) tint *= texture(_FogColorTex, uv);
    fog *= tint.a;
    // With the sky to show through, the next pass blends it in by the fog that is kept in alpha.
    if (CLEARFOG) return vec4(scene.rgb, fog);
    return vec4(mix(scene.rgb, tint.rgb, fog), scene.a);
}
