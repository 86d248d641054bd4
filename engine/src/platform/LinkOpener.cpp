#include "engine/platform/LinkOpener.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <thread>

#include "engine/core/StaticState.h"
#include "engine/platform/Log.h"

extern char** environ;

namespace engine {
namespace {
// ASCII only, whatever the locale: URLs are ASCII by definition.
bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool HasDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// Lower-cased scheme, or nullopt when the text does not start with one.
std::optional<std::string> SchemeOf(std::string_view url) {
    const size_t colon = url.find(':');
    if (colon == 0 || colon == std::string_view::npos) return std::nullopt;
    std::string scheme;
    for (const char c : url.substr(0, colon)) {
        const bool allowed =
            IsAlpha(c) || (!scheme.empty() && (IsDigit(c) || c == '+' || c == '-' || c == '.'));
        if (!allowed) return std::nullopt;
        scheme += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    }
    return scheme;
}

bool HasControlCharacter(std::string_view url) {
    return std::any_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

// The text as one log line: control characters written as \xNN, so a refused link cannot forge
// or break lines of the log.
std::string Printable(std::string_view url) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f)
            text += std::string("\\x") + kHex[u >> 4] + kHex[u & 15];
        else
            text += c;
    }
    return text;
}

#ifdef __EMSCRIPTEN__
// In the browser the page opens links (web/page/share.js): a web address in a new tab, the
// store's in the phone's store; the desktop's opener command (argv[0]) has no part in it.
bool SpawnDetached(const std::vector<std::string>& argv) {
    EM_ASM(
        {
            if (Module.pdOpenLink) Module.pdOpenLink(UTF8ToString($0));
        },
        argv.back().c_str());
    return true;
}

bool PageShares(const std::string& url) {
    EM_ASM(
        {
            if (Module.pdShareLink) Module.pdShareLink(UTF8ToString($0));
        },
        url.c_str());
    return true;
}

// The store's scheme only where the page knows a store app for it.
bool PageHasStore() {
    return EM_ASM_INT({ return Module.pdHasStore ? 1 : 0; }) != 0;
}
#else
bool SpawnDetached(const std::vector<std::string>& argv) {
    std::vector<char*> pointers;
    for (const std::string& argument : argv)
        pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);
    // The launcher's own complaints (no browser, no handler for the scheme) are not the game's:
    // they go nowhere instead of onto the game's console.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, pointers[0], &quiet, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) return false;
    // A waiter thread reaps the child when it ends: no zombie, no wait on the main thread, and no
    // process-wide SIGCHLD setting that would disturb other children.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}
#endif
}  // namespace

LinkOpener::LinkOpener() : spawner(SpawnDetached), headless_(!HasDisplay()) {
#ifdef __EMSCRIPTEN__
    if (!PageHasStore()) allowedSchemes.erase("market");
#endif
}

bool LinkOpener::Opens(std::string_view scheme) const {
    return allowedSchemes.contains(std::string(scheme));
}

bool LinkOpener::Allowed(const std::string& url) const {
    const auto scheme = SchemeOf(url);
    if (scheme && allowedSchemes.contains(*scheme) && !HasControlCharacter(url)) return true;
    Log::Error("refused to open link: " + Printable(url));
    return false;
}

bool LinkOpener::Share(const std::string& url) {
#ifdef __EMSCRIPTEN__
    if (!headless_) {
        if (!Allowed(url)) return false;
        if (onOpen) onOpen(url);
        return PageShares(url);
    }
#endif
    return Open(url);
}

bool LinkOpener::Open(const std::string& url) {
    if (!Allowed(url)) return false;
    if (onOpen) onOpen(url);
    if (headless_) {
        Log::Write("open link: " + url);
        openedLinks.push_back(url);
        return true;
    }
    Log::Write("open link: " + url);
    if (!spawner({"xdg-open", url})) {
        Log::Error("cannot start xdg-open for link: " + url);
        return false;
    }
    return true;
}

LinkOpener& LinkOpener::Current() {
    static LinkOpener current;
    return current;
}

namespace {
const StaticReset kReset{[] { LinkOpener::Current() = LinkOpener(); }};
}  // namespace

std::string UrlEncodeQueryValue(std::string_view value) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : value) {
        const auto u = static_cast<unsigned char>(c);
        if (IsAlpha(c) || IsDigit(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[u >> 4];
            encoded += kHex[u & 0xf];
        }
    }
    return encoded;
}

}  // namespace engine
