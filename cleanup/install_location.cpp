#include "install_location.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace cleanup {
namespace {

constexpr std::string_view kDefaultsFile = "/ostrel/cleanup.defaults";

// Blank, tab, line feed, form feed, carriage return; a vertical tab is not space here.
bool IsAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto lead = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        char32_t code = 0;
        char32_t least = 0;
        if (lead < 0x80) { ++i; continue; }
        if ((lead & 0xE0) == 0xC0) { extra = 1; code = lead & 0x1F; least = 0x80; }
        else if ((lead & 0xF0) == 0xE0) { extra = 2; code = lead & 0x0F; least = 0x800; }
        else if ((lead & 0xF8) == 0xF0) { extra = 3; code = lead & 0x07; least = 0x10000; }
        else return false;
        if (s.size() - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// "[name]" followed by nothing but blanks and tabs.
bool IsGroupLine(std::string_view line) {
    if (line.empty() || line[0] != '[') return false;
    const std::size_t close = line.find(']', 1);
    if (close == std::string_view::npos) return false;
    for (std::size_t i = close + 1; i < line.size(); ++i)
        if (line[i] != ' ' && line[i] != '\t') return false;
    return true;
}

bool IsGroupName(std::string_view name) {
    if (name.empty()) return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '[' || c == ']' || u < 0x20 || u == 0x7F) return false;
    }
    return true;
}

// Characters of a locale suffix. Non-ASCII bytes are let through here and the
// suffix must then be well-formed UTF-8; every non-ASCII character counts as a letter.
bool IsLocaleChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '-' || c == '_' || c == '.' || c == '@';
}

// A key: no '=', '[' or ']', no blank at either end, optionally "[locale]" at the end.
bool IsKeyName(std::string_view key) {
    std::size_t q = 0;
    while (q < key.size() && key[q] != '=' && key[q] != '[' && key[q] != ']') ++q;
    if (q == 0 || key[0] == ' ' || key[q - 1] == ' ') return false;
    if (q < key.size() && key[q] == '[') {
        const std::size_t localeStart = ++q;
        while (q < key.size() && IsLocaleChar(key[q])) ++q;
        if (q >= key.size() || key[q] != ']' || !IsValidUtf8(key.substr(localeStart, q - localeStart)))
            return false;
        ++q;
    }
    return q == key.size();
}

// Escapes of a string value: \s \n \t \r \\. Any other escape is kept as
// written; a backslash at the very end is dropped.
std::string Unescape(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            out += raw[i];
            continue;
        }
        if (++i == raw.size()) break;
        switch (raw[i]) {
            case 's': out += ' '; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case '\\': out += '\\'; break;
            default: out += '\\'; out += raw[i]; break;
        }
    }
    return out;
}

// Whole content of a regular file; nothing for anything else.
std::optional<std::string> ReadRegularFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> content;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        content.emplace();
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got == 0) break;
            if (got < 0) {
                content.reset();
                break;
            }
            content->append(buffer, static_cast<std::size_t>(got));
        }
    }
    ::close(fd);
    return content;
}

}  // namespace

std::optional<std::string> ArgumentValue(int argc, const char* const* argv, std::string_view name) {
    for (int i = 1; i + 1 < argc; ++i) {
        const char* argument = argv[i];
        if (argument != nullptr && argument[0] == '-' && name == std::string_view(argument + 1) &&
            argv[i + 1] != nullptr)
            return std::string(argv[i + 1]);
    }
    return std::nullopt;
}

std::optional<std::string> KeyFileString(std::string_view text, std::string_view group,
                                         std::string_view key) {
    std::optional<std::string_view> raw;
    bool inAnyGroup = false;
    bool inWantedGroup = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::string_view line;
        const std::size_t newline = text.find('\n', pos);
        if (newline == std::string_view::npos) {
            line = text.substr(pos);
            pos = text.size();
        } else {
            line = text.substr(pos, newline - pos);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            pos = newline + 1;
        }

        std::size_t start = 0;
        while (start < line.size() && IsAsciiSpace(line[start])) ++start;
        line.remove_prefix(start);
        if (line.empty() || line[0] == '#') continue;

        if (IsGroupLine(line)) {
            const std::string_view name = line.substr(1, line.find(']') - 1);
            if (!IsGroupName(name)) return std::nullopt;
            inAnyGroup = true;
            inWantedGroup = name == group;
            continue;
        }

        // Anything else must be "key = value" inside a group, or the file is unreadable.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || equals == 0 || !inAnyGroup) return std::nullopt;
        std::size_t keyEnd = equals;
        while (keyEnd > 0 && IsAsciiSpace(line[keyEnd - 1])) --keyEnd;
        const std::string_view name = line.substr(0, keyEnd);
        if (!IsKeyName(name)) return std::nullopt;
        std::size_t valueStart = equals + 1;
        while (valueStart < line.size() && IsAsciiSpace(line[valueStart])) ++valueStart;
        const std::string_view value = line.substr(valueStart);
        if (name == "Encoding" && !EqualsIgnoringAsciiCase(value, "UTF-8")) return std::nullopt;
        if (inWantedGroup && name == key) raw = value;  // a later line replaces an earlier one
    }
    if (!raw || !IsValidUtf8(*raw)) return std::nullopt;
    return Unescape(*raw);
}

std::string DefaultsFilePath(const char* xdgConfigHome, const char* home) {
    if (xdgConfigHome != nullptr && *xdgConfigHome != '\0')
        return std::string(xdgConfigHome) + std::string(kDefaultsFile);
    if (home != nullptr && *home != '\0')
        return std::string(home) + "/.config" + std::string(kDefaultsFile);
    return {};
}

std::optional<std::string> ReadInstallLocation(int argc, const char* const* argv) {
    if (auto fromArguments = ArgumentValue(argc, argv, kInstallLocationKey)) return fromArguments;
    const std::string path = DefaultsFilePath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    if (path.empty()) return std::nullopt;
    const std::optional<std::string> text = ReadRegularFile(path);
    if (!text) return std::nullopt;
    return KeyFileString(*text, kDefaultsGroup, kInstallLocationKey);
}

}  // namespace cleanup
