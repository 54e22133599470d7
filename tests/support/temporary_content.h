// A content folder that a test fills with just the files it needs.
#pragma once

#include "engine/assets/content.h"
#include "foundation/files.h"

#include <fmt/format.h>

namespace Qel::Testing {

/// Stands in for the content folder while it lives, and puts back the one it stood in for.
class TemporaryContent {
public:
    TemporaryContent() : Replaced(Content::GetRoot()) { Content::SetRoot(Folder.GetPath()); }
    ~TemporaryContent() { Content::SetRoot(Replaced); }
    TemporaryContent(const TemporaryContent&) = delete;
    TemporaryContent& operator=(const TemporaryContent&) = delete;

    void Write(std::string_view path, std::string_view text) const
    {
        Files::WriteAtomically(Folder.GetPath() / path, text);
    }

    /// A white rectangle. The anchor counts from the top left.
    void WriteSprite(std::string_view address, int width, int height, int anchorX, int anchorY) const
    {
        Write(fmt::format("art/{}.svg", address),
              fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" data-anchor="{2} {3}">)"
                          R"(<rect width="{0}" height="{1}" fill="#FFFFFF"/></svg>)",
                          width, height, anchorX, anchorY));
    }

private:
    std::filesystem::path Replaced;
    Files::TemporaryFolder Folder;
};

} // namespace Qel::Testing
