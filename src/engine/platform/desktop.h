// What the game asks of the desktop around it: the clipboard and the web browser.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Qel {

/// Only a running window connects it to the real desktop. Otherwise it keeps a clipboard of its own and opens nothing.
class Desktop {
public:
    static Desktop& Instance();

    void Connect() { Connected = true; }

    std::string GetClipboard() const;
    void SetClipboard(std::string text);

    /// Opens an http or https address in the browser, with no shell in between. Anything else is refused.
    bool OpenUrl(std::string_view url);
    const std::vector<std::string>& GetOpenedUrls() const { return OpenedUrls; }

private:
    bool Connected = false;
    std::string Clipboard;
    std::vector<std::string> OpenedUrls;
};

} // namespace Qel
