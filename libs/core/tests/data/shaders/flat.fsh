precision mediump float;
uniform vec4 u_color4;

void main()
{
    gl_FragColor = u_color4;
}
