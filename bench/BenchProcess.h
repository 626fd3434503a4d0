#pragma once

// What a benchmark over an embedded database sets up before its
// application object: the offscreen platform and the engine's lock files in
// the run's own folder, as the tests keep theirs, so that no other process
// on the machine holds up the run; and a process of its own for each size of
// list, so that each size has a first open of its own.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace bench {

inline void PrepareEmbeddedRun(const QTemporaryDir& folder)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString lock = folder.filePath(QStringLiteral("firebird-lock"));
    QDir().mkpath(lock);
    qputenv("FIREBIRD_LOCK", QFile::encodeName(lock));
}

// With --rows=N among the arguments, run(argc, argv, N) without it; else this
// program again with --rows=N for each of rowCounts in turn, one process
// after the other, so that every size meets a fresh process. The worst exit
// status.
inline int RunEachRowCount(int argc, char** argv, std::initializer_list<int> rowCounts,
                           const std::function<int(int, char**, int)>& run)
{
    constexpr char kFlag[] = "--rows=";
    std::vector<char*> args(argv, argv + argc);
    const auto given = std::find_if(args.begin(), args.end(), [&](const char* a) {
        return std::strncmp(a, kFlag, sizeof kFlag - 1) == 0;
    });
    if (given != args.end()) {
        const int rows = std::atoi(*given + sizeof kFlag - 1);
        args.erase(given);
        args.push_back(nullptr);
        return run(argc - 1, args.data(), rows);
    }
    int worst = 0;
    for (const int rows : rowCounts) {
        std::string flag = kFlag + std::to_string(rows);
        std::vector<char*> child = args;
        child.push_back(flag.data());
        child.push_back(nullptr);
        std::fflush(stdout);
        std::fflush(stderr);
        const pid_t pid = fork();
        if (pid == 0) {
            execv("/proc/self/exe", child.data());
            _exit(127);
        }
        int status = 0;
        if (pid < 0 || waitpid(pid, &status, 0) != pid) return 1;
        worst = std::max(worst, WIFEXITED(status) ? WEXITSTATUS(status) : 1);
    }
    return worst;
}

} // namespace bench
