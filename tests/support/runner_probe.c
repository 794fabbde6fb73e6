/*
 * The Wine runner's own test program (wine_run_test.sh): it crashes, ends
 * with a given code, or shows a GoogleTest-like summary, as asked.
 *   runner_probe crash | exit CODE | summary | wait FILE
 * "wait" writes FILE and then waits to be killed from outside.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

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
    }
    return 2;
}
