// Flat shapes whose colour comes from the material alone.
uniform mat4 u_modelViewProjectionMatrix;

// Two-component positions arrive with z = 0 and w = 1.
attribute vec4 a_position;

void main()
{
    gl_Position = u_modelViewProjectionMatrix * a_position;
}
