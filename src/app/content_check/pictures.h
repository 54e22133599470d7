// Every picture of the content parsed as the renderer parses it, on threads of their own while the rest is checked.
#pragma once

#include <filesystem>
#include <future>
#include <string>
#include <vector>

namespace Qel::ContentCheck {

class PictureCheck {
public:
    /// Begins with every picture under the content's art.
    PictureCheck();
    PictureCheck(const PictureCheck&) = delete;
    PictureCheck& operator=(const PictureCheck&) = delete;
    /// Waits for those begun.
    ~PictureCheck();

    /// Waits for the check, and gives "FILE (FAULT)" for each picture that the renderer would not draw, in name order:
    /// one garbled on its way, cut short, or of no size or one beyond what a texture holds.
    std::vector<std::string> TakeFaults();

private:
    std::vector<std::future<std::vector<std::string>>> Parts;
};

} // namespace Qel::ContentCheck
