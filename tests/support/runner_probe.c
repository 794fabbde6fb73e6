/*
 * The Wine runner's own test program (wine_run_test.sh): it crashes, ends
 * with a given code, shows a GoogleTest-like summary, or links a shader, as
 * asked.
 *   runner_probe crash | exit CODE | summary | wait FILE | shader NUMBER FILE
 * "wait" writes FILE and then waits to be killed from outside. "shader"
 * links an OpenGL program whose source holds NUMBER, so that one new to the
 * driver's shader cache is stored there, and lives on until FILE is there:
 * the driver writes its cache from a thread of its own, which Wine's end of
 * a process may cut short. Exit code 0 once it linked.
 */
#include <GL/gl.h>
#include <GL/glext.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

static int link_shader(const char* number) {
    HWND window =
        CreateWindowA("STATIC", "runner_probe", WS_POPUP, 0, 0, 16, 16, NULL, NULL, NULL, NULL);
    HDC dc = GetDC(window);
    PIXELFORMATDESCRIPTOR format = {0};
    format.nSize = sizeof format;
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.cColorBits = 24;
    SetPixelFormat(dc, ChoosePixelFormat(dc, &format), &format);
    HGLRC context = wglCreateContext(dc);
    if (!context || !wglMakeCurrent(dc, context))
        return 3;
    PFNGLCREATESHADERPROC createShader = (void*)wglGetProcAddress("glCreateShader");
    PFNGLSHADERSOURCEPROC shaderSource = (void*)wglGetProcAddress("glShaderSource");
    PFNGLCOMPILESHADERPROC compileShader = (void*)wglGetProcAddress("glCompileShader");
    PFNGLCREATEPROGRAMPROC createProgram = (void*)wglGetProcAddress("glCreateProgram");
    PFNGLATTACHSHADERPROC attachShader = (void*)wglGetProcAddress("glAttachShader");
    PFNGLLINKPROGRAMPROC linkProgram = (void*)wglGetProcAddress("glLinkProgram");
    PFNGLGETPROGRAMIVPROC getProgramiv = (void*)wglGetProcAddress("glGetProgramiv");
    if (!createShader || !shaderSource || !compileShader || !createProgram || !attachShader ||
        !linkProgram || !getProgramiv)
        return 4;
    char source[128];
    snprintf(source, sizeof source, "void main() { gl_FragColor = vec4(fract(%s.0 / 7.0)); }\n",
             number);
    const GLchar* text = source;
    GLuint shader = createShader(GL_FRAGMENT_SHADER);
    shaderSource(shader, 1, &text, NULL);
    compileShader(shader);
    GLuint program = createProgram();
    attachShader(program, shader);
    linkProgram(program);
    GLint linked = 0;
    getProgramiv(program, GL_LINK_STATUS, &linked);
    wglMakeCurrent(NULL, NULL);
    wglDeleteContext(context);
    return linked ? 0 : 5;
}

int main(int argc, char** argv) {
    if (argc > 1 && strcmp(argv[1], "crash") == 0) {
        *(volatile int*)0 = 1;
    } else if (argc > 2 && strcmp(argv[1], "exit") == 0) {
        return atoi(argv[2]);
    } else if (argc > 1 && strcmp(argv[1], "summary") == 0) {
        printf("[  PASSED  ] 1 test.\n");
        return 0;
    } else if (argc > 2 && strcmp(argv[1], "wait") == 0) {
        printf("[ RUN      ] Probe.WaitsToBeKilled\n");
        fflush(stdout);
        fclose(fopen(argv[2], "w"));
        Sleep(INFINITE);
    } else if (argc > 3 && strcmp(argv[1], "shader") == 0) {
        int result = link_shader(argv[2]);
        while (GetFileAttributesA(argv[3]) == INVALID_FILE_ATTRIBUTES)
            Sleep(50);
        return result;
    }
    return 2;
}
