#pragma name Hidden/Copy
#pragma blend replace

vec4 Shade() {
    return texture(_MainTex, uv);
}
