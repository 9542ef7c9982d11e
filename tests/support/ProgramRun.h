#pragma once
// Small helpers for tests that read text files and run the game as a process:
// the whole of a file, its lines, how often a piece of text occurs, and one run
// of a shell command with its exit code and both outputs.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testing_run {

// The whole file; empty when it cannot be read.
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// How many times `part` occurs in `text`, not overlapping.
inline int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

struct Finished {
    int exitCode = -1;  // -1 when the process did not exit by itself
    std::string out, err;
};

// Runs `command` through the shell with its standard output and error sent to
// files in `folder`, and reads them back.
inline Finished Run(const std::string& command, const std::string& folder) {
    const std::string out = folder + "/stdout.txt", err = folder + "/stderr.txt";
    const int status = std::system((command + " >'" + out + "' 2>'" + err + "'").c_str());
    Finished f;
    f.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    f.out = ReadFile(out);
    f.err = ReadFile(err);
    return f;
}

}  // namespace testing_run
