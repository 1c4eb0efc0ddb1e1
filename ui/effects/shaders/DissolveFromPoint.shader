// Burns outwards from a point of the canvas, with a ragged, glowing front. At a threshold of 1 the front has passed the
// far corner of a square whose side is the maximum distance.
#pragma name UI/DissolveFromPoint
#pragma default _MaxDistance 100
#pragma default _EdgeColor 1 0.5 0.1 1

uniform vec4 _StartPoint;
uniform float _MaxDistance;
uniform float _Threshold;
uniform vec4 _EdgeColor;

const float Raggedness = 0.08;
const float GlowWidth = 0.06;

// Smooth, from 0 to 1.
float Ripple(vec2 point) {
    return 0.5 + 0.25 * (sin(point.x * 41.0 + 2.0 * sin(point.y * 23.0)) + sin(point.y * 37.0 + 2.0 * sin(point.x * 29.0)));
}

vec4 Shade() {
    vec4 shade = texture(_MainTex, uv) * color * _Color;
    vec2 offset = (position - _StartPoint.xy) / max(_MaxDistance * sqrt(2.0), 0.001);
    float lasts = mix(min(length(offset), 1.0), Ripple(offset), Raggedness);
    float ahead = lasts - mix(-GlowWidth, 1.0, _Threshold);
    if (ahead <= 0.0) return vec4(0);
    return vec4(mix(_EdgeColor.rgb, shade.rgb, min(ahead / GlowWidth, 1.0)), shade.a);
}
