// Glyphs from distance fields, with an outline. The field is in the alpha channel: one half on the glyph's edge, rising
// inwards by one over twelve texels.
#pragma name Vexo/Glyph
#pragma blend alpha
#pragma default _OutlineColor 0 0 0 1

uniform vec4 _OutlineColor;
// From 0 for none to 1 for about a tenth of the font size.
uniform float _OutlineWidth;

vec4 Shade() {
    vec2 texel = uv * vec2(textureSize(_MainTex, 0));
    float texelsPerPixel = (length(dFdx(texel)) + length(dFdy(texel))) * 0.5;
    float pixel = clamp(texelsPerPixel / 12.0, 0.001, 1.0);
    float depth = texture(_MainTex, uv).a - 0.5;
    float reach = clamp(_OutlineWidth, 0.0, 1.0) * (0.5 - pixel * 0.5);

    float face = clamp(depth / pixel + 0.5, 0.0, 1.0);
    float outline = (clamp((depth + reach) / pixel + 0.5, 0.0, 1.0) - face) * _OutlineColor.a;
    float cover = face + outline;
    return vec4(mix(color.rgb, _OutlineColor.rgb, outline / max(cover, 0.0001)), cover * color.a);
}
