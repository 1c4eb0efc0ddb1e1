#pragma name Hidden/Custom/PostProcess/Gray
#pragma blend replace
#pragma default _Strength 1

uniform float _Strength;  // From 0, the image as it is, to 1, wholly gray.

vec4 Shade() {
    vec4 image = texture(_MainTex, uv);
    float luminance = dot(image.rgb, vec3(0.299, 0.587, 0.114));
    return vec4(mix(image.rgb, vec3(luminance), _Strength), image.a);
}
