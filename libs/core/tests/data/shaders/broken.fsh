precision mediump float;

void main()
{
    gl_FragColor = undeclared;
}
