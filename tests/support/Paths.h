// Where tests find the project's files and programs, and a folder of their own.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Testing {

std::string SourcePath(std::string_view relative);
std::string ProgramPath(std::string_view name);
// A file that game teams ship with their scripts, from the shared third-party folder nearest above the project.
std::string ThirdPartyPath(std::string_view relative);

// Removed with all its content at the end.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    // Without a '/' at the end.
    const std::string& Path() const { return path; }
    std::string operator/(std::string_view relative) const { return path + "/" + std::string(relative); }
    // Gives the file's full path.
    std::string Write(std::string_view relative, std::string_view content) const;

private:
    std::string path;
};

}  // namespace Testing
