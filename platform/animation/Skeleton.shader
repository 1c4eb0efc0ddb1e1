#pragma name Bolra/Skeleton
#pragma default _FillColor 1 1 1 1
#pragma default _FillPhase 0
#pragma default _SkinPhase 0

uniform vec4 _FillColor;
uniform float _FillPhase;   // 0 leaves the picture, 1 paints it wholly in the fill colour.
uniform float _SkinPhase;   // 0 leaves the picture, 1 multiplies it wholly by the fill colour.

vec4 Shade() {
    vec4 base = texture(_MainTex, uv) * color * _Color;
    vec3 skinned = base.rgb * mix(vec3(1.0), _FillColor.rgb, clamp(_SkinPhase, 0.0, 1.0));
    return vec4(mix(skinned, _FillColor.rgb, clamp(_FillPhase, 0.0, 1.0)), base.a);
}
