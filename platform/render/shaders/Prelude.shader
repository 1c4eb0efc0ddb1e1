// Comes before every shader: what Shade can read, and the clipping and masking around it.
precision highp float;

in vec2 uv;
in vec4 color;          // Of the vertices.
in vec4 tintedColor;    // The same times _Color, multiplied at the vertices rather than at every pixel.
in vec2 position;       // In the canvas for a graphic, and in the world for a renderer.
in vec2 worldPosition;

uniform sampler2D _MainTex;
uniform vec4 _Color;    // White unless the material sets it.
uniform vec2 taps[8];   // The offsets of a multi-tap pass, in texture coordinates.
uniform int tapCount;

uniform vec4 clipEdges;  // Left, bottom, right, top.
uniform float alphaCutoff;

out vec4 shadedColor;

vec4 Shade();

void main() {
    shadedColor = Shade();
#ifdef CUTS_PIXELS
    bool isClipped = any(lessThan(position, clipEdges.xy)) || any(greaterThanEqual(position, clipEdges.zw));
    if (isClipped || shadedColor.a < alphaCutoff) discard;
#endif
}

#line 1
