#pragma name Particles/Additive
#pragma blend additive

vec4 Shade() {
    return texture(_MainTex, uv) * tintedColor;
}
