// Debug lines and untextured shapes, darker where the material is dimmed behind a dialog.
precision mediump float;

uniform lowp float u_dimming;

varying lowp vec4 v_color;

void main()
{
    gl_FragColor = v_color * vec4(vec3(1.0 - u_dimming), 1.0);
}
