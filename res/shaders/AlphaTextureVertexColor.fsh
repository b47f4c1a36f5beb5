// The texture's shape in the colour: only the texture's alpha is used, so a picture becomes a
// silhouette, and alpha-only textures (printed text) take the colour they are given, darkened
// where the material is dimmed behind a dialog.
precision mediump float;

uniform sampler2D u_texture;
uniform lowp float u_dimming;

varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;

void main()
{
    gl_FragColor = vec4(v_color.rgb * (1.0 - u_dimming), v_color.a * texture2D(u_texture, v_texCoord).a);
}
