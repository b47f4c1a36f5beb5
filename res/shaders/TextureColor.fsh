// The default program of the renderer: the texture tinted by the colour, and darkened where the
// material is dimmed behind a dialog.
precision mediump float;

uniform sampler2D u_texture;
uniform lowp float u_dimming;

varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;

void main()
{
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color * vec4(vec3(1.0 - u_dimming), 1.0);
}
