// The texture tinted by the colour, whose alpha is added to the texture's instead of
// multiplied: an opaque colour leaves the texture's soft edges as they are, and a lower alpha
// fades the whole picture by the same amount, edges and all. A dimmed material is drawn darker.
precision mediump float;

uniform sampler2D u_texture;
uniform lowp float u_dimming;

varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;

void main()
{
    vec4 texel = texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(texel.rgb * v_color.rgb * (1.0 - u_dimming), clamp(texel.a + v_color.a - 1.0, 0.0, 1.0));
}
