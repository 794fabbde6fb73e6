/*
 * Runs the program named on its command line under Wine and ends with that
 * program's Windows exit code (scripts/wine-run starts every program through
 * it).
 *
 * Wine closes a process's server connection before the process runs its Unix
 * exit handlers (Mesa joins its threads there), and kills it with SIGKILL when
 * it is still alive half a second later. On a busy machine a program that
 * ended with 0 is then seen as killed. The exit code Wine keeps is right, so
 * this waits for it and ends itself at once, with no exit handlers to run.
 *
 * A program that cannot be started, one ended by an exception (a crash) and
 * one that ended with abort()'s code are named on the error stream. The Unix
 * side sees the code's low byte, or 1 where that byte is 0 and the code is
 * not.
 */
#include <stdio.h>
#include <windows.h>

static const wchar_t* skip_first_argument(const wchar_t* line) {
    int quoted = 0;
    for (; *line && (quoted || (*line != L' ' && *line != L'\t')); line++) {
        if (*line == L'"')
            quoted = !quoted;
    }
    while (*line == L' ' || *line == L'\t')
        line++;
    return line;
}

static void end(DWORD code) {
    fflush(stderr);
    TerminateProcess(GetCurrentProcess(), code);
}

int wmain(void) {
    wchar_t* command = _wcsdup(skip_first_argument(GetCommandLineW()));
    /* The program dies with this one: a timeout that kills us ends it too. */
    HANDLE job = CreateJobObjectW(NULL, NULL);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {0};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);

    STARTUPINFOW startup = {0};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process;
    if (!*command || !CreateProcessW(NULL, command, NULL, NULL, TRUE, CREATE_SUSPENDED, NULL, NULL,
                                     &startup, &process)) {
        DWORD error = GetLastError();
        wchar_t reason[256] = L"";
        DWORD_PTR inserts[] = {(DWORD_PTR)command, (DWORD_PTR)command, (DWORD_PTR)command};
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ARGUMENT_ARRAY, NULL, error, 0,
                       reason, 256, (va_list*)inserts);
        for (size_t n = wcslen(reason);
             n > 0 && (reason[n - 1] == L'\r' || reason[n - 1] == L'\n');)
            reason[--n] = 0;
        fwprintf(stderr, L"wine-run: cannot start %ls: error %lu %ls\n", command, error, reason);
        end(126);
        return 126;
    }
    AssignProcessToJobObject(job, process.hProcess);
    ResumeThread(process.hThread);
    DWORD code = 1;
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &code);
    /* What an unhandled exception leaves: its code, such as 0xc0000005 for an
       access violation or 0x80000003 for a breakpoint. The C runtime's
       abort(), as a failed assert() calls it, ends with 3. */
    if ((code & 0xffff0000) == 0xc0000000 || (code & 0xffff0000) == 0x80000000)
        fwprintf(stderr, L"wine-run: %ls ended by exception 0x%08lx\n", command, code);
    else if (code == 3)
        fwprintf(stderr, L"wine-run: %ls ended with exit code 3, as abort() ends a program\n",
                 command);
    end(code);
    return (int)code;
}
