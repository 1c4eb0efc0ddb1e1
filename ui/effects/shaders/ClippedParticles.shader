// Shows only what lies within four edges of the world. Until they are set, it shows everything.
#pragma name Particles/Clipped
#pragma default _MinX -1000000
#pragma default _MinY -1000000
#pragma default _MaxX 1000000
#pragma default _MaxY 1000000

uniform float _MinX, _MinY, _MaxX, _MaxY;

vec4 Shade() {
    bool isInside = all(greaterThanEqual(worldPosition, vec2(_MinX, _MinY))) &&
                    all(lessThan(worldPosition, vec2(_MaxX, _MaxY)));
    return isInside ? texture(_MainTex, uv) * color * _Color : vec4(0);
}
