#pragma name Sprites/Default

vec4 Shade() {
    return texture(_MainTex, uv) * tintedColor;
}
