// The vertex stage of every shader.

layout(location = 0) in vec3 vertexPosition;
layout(location = 1) in vec4 vertexColor;
layout(location = 2) in vec2 vertexUv;

uniform mat4 spaceToWorld, spaceToClip;  // The second is worked out once for the draw.
uniform vec2 _MainTex_Offset;
uniform vec4 _Color;

out vec2 uv, position, worldPosition;
out vec4 color, tintedColor;

void main() {
    vec4 world = spaceToWorld * vec4(vertexPosition, 1);
    uv = vertexUv + _MainTex_Offset;
    position = vertexPosition.xy;
    worldPosition = world.xy;
    color = vertexColor;
    tintedColor = vertexColor * _Color;
    gl_Position = spaceToClip * vec4(vertexPosition, 1);
}
