// One flat colour per material: drawn with additive blending over the whole scene it shows how
// often each pixel is painted; alone it is a translucent marker quad.
precision mediump float;

uniform lowp vec4 u_color4;

void main()
{
    gl_FragColor = u_color4;
}
