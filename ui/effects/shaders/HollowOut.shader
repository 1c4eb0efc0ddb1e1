// Leaves a rectangle out: left, bottom, right and top in the canvas.
#pragma name UI/HollowOut

uniform vec4 _Area;

vec4 Shade() {
    bool isInHole = all(greaterThanEqual(position, _Area.xy)) && all(lessThan(position, _Area.zw));
    return isInHole ? vec4(0) : texture(_MainTex, uv) * color * _Color;
}
