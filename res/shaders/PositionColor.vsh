// Shapes coloured per vertex. A mesh without colours gets the material colour as a constant
// a_color from the renderer.
uniform mat4 u_modelViewProjectionMatrix;

attribute vec4 a_position;
attribute vec4 a_color;

varying lowp vec4 v_color;

void main()
{
    v_color = a_color;
    gl_Position = u_modelViewProjectionMatrix * a_position;
}
