#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opens store pages and the game's web address with the desktop's handler. Only allowed schemes
// pass; the URL goes to xdg-open as one argument, never through a shell. Headless (the default
// when there is no display) a link is only logged and kept in openedLinks.
class LinkOpener {
public:
    // Starts a program from an argument vector without waiting; false when it cannot be started.
    using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

    LinkOpener();

    // False when refused (scheme not allowed, control characters) or xdg-open cannot start.
    bool Open(const std::string& url);
    // Passes the game's address on: in the browser through its share sheet, or copied where it
    // has none; elsewhere the address opens as a link. Checked as Open checks.
    bool Share(const std::string& url);
    // Whether links of this scheme open here: the browser offers the store's only on a phone.
    bool Opens(std::string_view scheme) const;
    void SetHeadless(bool headless) { headless_ = headless; }
    bool IsHeadless() const { return headless_; }

    static LinkOpener& Current();

    std::set<std::string> allowedSchemes{"market", "https", "http"};
    std::vector<std::string> openedLinks;  // headless only
    // Every link that passed the checks, headless or not (the automation trace prints them).
    std::function<void(const std::string&)> onOpen;
    // Tests replace it to see the argument vector instead of starting xdg-open.
    Spawner spawner;

private:
    // Logs the refusal of a link it will not open.
    bool Allowed(const std::string& url) const;

    bool headless_;
};

// Percent-encodes everything but RFC 3986's unreserved characters, for values such as ?id=<appId>.
std::string UrlEncodeQueryValue(std::string_view value);

}  // namespace engine
