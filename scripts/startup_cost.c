// startup_cost N COMMAND...: runs COMMAND N times (stdin and stdout on /dev/null) and prints the
// median CPU time (user + system, microseconds) and the median peak resident set (KB) of the
// runs, from the child's resource usage; "FAIL FAIL" when a run fails. The launcher is small C
// on purpose: a child's peak counts the memory of the process it was forked from until it execs.
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

static int by_value(const void *a, const void *b) {
    long x = *(const long *)a, y = *(const long *)b;
    return (x > y) - (x < y);
}

int main(int argc, char **argv) {
    if (argc < 3 || atoi(argv[1]) < 1) {
        fputs("usage: startup_cost N COMMAND...\n", stderr);
        return 2;
    }
    int n = atoi(argv[1]);
    long *cpu = calloc(n, sizeof *cpu), *rss = calloc(n, sizeof *rss);
    for (int i = 0; i < n; i++) {
        pid_t pid = vfork();
        if (pid == 0) {
            int fd = open("/dev/null", O_RDWR);
            dup2(fd, 0);
            dup2(fd, 1);
            execvp(argv[2], argv + 2);
            _exit(127);
        }
        int status;
        struct rusage ru;
        if (pid < 0 || wait4(pid, &status, 0, &ru) < 0 || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            puts("FAIL FAIL");
            return 1;
        }
        cpu[i] = (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1000000L + ru.ru_utime.tv_usec +
                 ru.ru_stime.tv_usec;
        rss[i] = ru.ru_maxrss;
    }
    qsort(cpu, n, sizeof *cpu, by_value);
    qsort(rss, n, sizeof *rss, by_value);
    printf("%ld %ld\n", cpu[n / 2], rss[n / 2]);
    return 0;
}
