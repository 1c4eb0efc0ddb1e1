#pragma name Hidden/FogOfWarBlur
#pragma blend replace
#pragma default _BlurAmount 1
// Softens the fog grid. `_BlurAmount` spreads the taps, in texels; the keywords pick the kernel.

uniform float _BlurAmount;
uniform bool GAUSSIAN3, GAUSSIAN5, ANTIALIAS;

vec4 Tap(vec2 texel, float x, float y) {
    return texture(_MainTex, uv + texel * vec2(x, y) * _BlurAmount);
}

vec4 Shade() {
    vec2 texel = 1.0 / vec2(textureSize(_MainTex, 0));
    if (ANTIALIAS) {
        return (Tap(texel, 0.0, 0.0) * 4.0 + Tap(texel, -0.5, -0.5) + Tap(texel, 0.5, -0.5) + Tap(texel, -0.5, 0.5) +
                Tap(texel, 0.5, 0.5)) / 8.0;
    }
    if (GAUSSIAN5) {
        float weights[5] = float[5](1.0, 4.0, 6.0, 4.0, 1.0);
        vec4 sum = vec4(0.0);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 5; ++x) sum += Tap(texel, float(x - 2), float(y - 2)) * weights[x] * weights[y];
        }
        return sum / 256.0;
    }
    float weights[3] = float[3](1.0, 2.0, 1.0);
    vec4 sum = vec4(0.0);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) sum += Tap(texel, float(x - 1), float(y - 1)) * weights[x] * weights[y];
    }
    return sum / 16.0;
}
