#pragma name Hidden/ClearFog
#pragma blend replace
// Lets the sky show through fog: the fog pass left its amount in alpha.

uniform sampler2D _SkyboxTex;

vec4 Shade() {
    vec4 fogged = texture(_MainTex, uv);
    vec4 sky = texture(_SkyboxTex, uv);
    return vec4(mix(fogged.rgb, sky.rgb, fogged.a), 1.0);
}
