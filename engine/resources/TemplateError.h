#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A template or scene file that cannot be used: broken JSON, an unknown component type or
// property, a value of the wrong kind, a reference to an object that is not there. The message
// names the file and the JSON location, e.g.
// "Prefabs/UI/BtnGarage.json at /children/0/components/1/colour: expected a colour "#RRGGBB[AA]"".
class TemplateError : public std::runtime_error {
public:
    TemplateError(std::string file, std::string jsonPath, const std::string& problem)
        : std::runtime_error(file + " at " + (jsonPath.empty() ? "/" : jsonPath) + ": " + problem),
          file_(std::move(file)),
          jsonPath_(std::move(jsonPath)) {}

    const std::string& file() const { return file_; }
    const std::string& jsonPath() const { return jsonPath_; }

private:
    std::string file_;
    std::string jsonPath_;
};

}  // namespace engine
