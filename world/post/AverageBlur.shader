#pragma name Hidden/Custom/PostProcess/AverageBlur
#pragma blend replace

// The mean of the taps; a pass without taps copies.
vec4 Shade() {
    if (tapCount == 0) return texture(_MainTex, uv);
    vec4 sum = vec4(0);
    for (int i = 0; i < tapCount; ++i) sum += texture(_MainTex, uv + taps[i]);
    return sum / float(tapCount);
}
