// Start-up side by side: runs the game's start-up and a bare Qt window program in turns, each
// until its window is on the screen (it says so on a pipe named in QUINTARO_SHOWN_FD), and
// compares the median wall time and the peak memory.
// Targets: the game within 1.25 times the time and 1.3 times the memory of the bare program.
// Both run in a fresh directory holding a returning player's files: ten places on the board and
// the default colors.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Run
{
    double milliseconds = 0;
    long peakKiB = 0;
    bool ok = false;
};

// From the fork to the byte the program writes on the pipe once its window is shown.
Run runOnce(const std::string &program)
{
    Run run;
    int shown[2];
    if (pipe(shown) != 0)
        return run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        close(shown[0]);
        setenv("QUINTARO_SHOWN_FD", std::to_string(shown[1]).c_str(), 1);
        execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    close(shown[1]);
    char byte = 0;
    const bool announced = child > 0 && read(shown[0], &byte, 1) == 1;
    run.milliseconds
        = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
    close(shown[0]);
    int status = 0;
    rusage usage {};
    if (child <= 0 || wait4(child, &status, 0, &usage) != child)
        return run;
    run.peakKiB = usage.ru_maxrss;
    run.ok = announced && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// A directory with the two files the game reads at start-up.
bool makePlayersDirectory(std::string &path)
{
    char name[] = "/tmp/quintaro-startup-XXXXXX";
    if (!mkdtemp(name))
        return false;
    path = name;
    const char *places[] = {"312,\"Maren Holt\"",
                            "287,\"Tobias Quell\"",
                            "264,\"Ines Varga\"",
                            "251,\"Kofi Mensah\"",
                            "240,\"Lena Brandt\"",
                            "233,\"Ravi Iyer\"",
                            "219,\"Sofia Castell\"",
                            "205,\"Jonas Weil\"",
                            "198,\"Aiko Tanabe\"",
                            "187,\"Pavel Novak\"",
                            "0,\"\""};
    std::ofstream topTen(path + "/hiscores.txt", std::ios::binary);
    for (const char *place : places)
        topTen << place << "\r\n";
    std::ofstream colors(path + "/colors.txt", std::ios::binary);
    colors << "8421376,8438015\r\n";
    return bool(topTen.flush()) && bool(colors.flush());
}

void removePlayersDirectory(const std::string &path)
{
    unlink((path + "/hiscores.txt").c_str());
    unlink((path + "/colors.txt").c_str());
    rmdir(path.c_str());
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s GAME BARE [RUNS]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 21;
    // Both draw offscreen unless told otherwise, so the figures do not depend on a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);

    // Absolute paths: the programs run in the players' directory.
    char *game = realpath(argv[1], nullptr), *bare = realpath(argv[2], nullptr);
    std::string directory;
    if (!game || !bare || !makePlayersDirectory(directory) || chdir(directory.c_str()) != 0) {
        std::fprintf(stderr, "cannot set up the run\n");
        if (!directory.empty())
            removePlayersDirectory(directory);
        return 1;
    }

    std::vector<double> gameTimes, bareTimes;
    long gamePeak = 0, barePeak = 0;
    for (int i = 0; i < runs; ++i) {
        // In turns, so that a busy moment of the machine falls on both alike.
        const Run gameRun = runOnce(game);
        const Run bareRun = runOnce(bare);
        if (!gameRun.ok || !bareRun.ok) {
            std::fprintf(stderr, "a start-up failed\n");
            removePlayersDirectory(directory);
            return 1;
        }
        gameTimes.push_back(gameRun.milliseconds);
        bareTimes.push_back(bareRun.milliseconds);
        gamePeak = std::max(gamePeak, gameRun.peakKiB);
        barePeak = std::max(barePeak, bareRun.peakKiB);
    }
    removePlayersDirectory(directory);
    std::free(game);
    std::free(bare);

    const double gameTime = median(gameTimes), bareTime = median(bareTimes);
    const double timeRatio = gameTime / bareTime;
    const double memoryRatio = double(gamePeak) / double(barePeak);
    std::printf("start-up to a shown window, median of %d runs:\n", runs);
    std::printf("  game  %7.1f ms  peak %6ld KiB\n", gameTime, gamePeak);
    std::printf("  bare  %7.1f ms  peak %6ld KiB\n", bareTime, barePeak);
    std::printf("  ratio %7.2f x (target 1.25)  memory %.2f x (target 1.30)\n", timeRatio,
                memoryRatio);
    return timeRatio <= 1.25 && memoryRatio <= 1.3 ? 0 : 1;
}
