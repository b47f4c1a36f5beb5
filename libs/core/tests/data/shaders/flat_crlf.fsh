#define FLAT_COLOUR u_color4
precision mediump float;
uniform vec4 u_color4;

void main()
{
    gl_FragColor = FLAT_COLOUR;
}
