#pragma once
// What loading the content found wrong: one entry per problem, each naming the
// file, the place in it and what was wrong, so an author can go straight to it:
//
//   assets/levels/Level3.json: boards[1].pieces[4].slot: expected a slot name, got ""
#include <string>
#include <vector>

namespace pw {

struct ContentError {
    std::string file;     // the path as found under the assets folder
    std::string path;     // where in the file ("boards[1].pieces[4].slot"); empty for the whole file
    std::string message;  // what was wrong

    // "file: path: message", or "file: message" for the whole file.
    std::string Line() const;
};

class ContentReport {
public:
    void Add(ContentError error) { _errors.push_back(std::move(error)); }
    void Add(const ContentReport& other);

    bool ok() const { return _errors.empty(); }
    std::size_t size() const { return _errors.size(); }
    const std::vector<ContentError>& errors() const { return _errors; }
    // One line per error, in the order they were found.
    std::vector<std::string> Lines() const;
    // Whether any error was found in `file`.
    bool HasErrorsIn(const std::string& file) const;

    // Writes every error to the log as an error.
    void Log() const;

private:
    std::vector<ContentError> _errors;
};

}  // namespace pw
