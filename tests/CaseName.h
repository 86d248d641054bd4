#pragma once

#include <cctype>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>

namespace cases {

// A readable name for one case of a parameterised test, so that `ctest -R` finds it: letters
// and digits stay, a minus before a digit reads "m", a point between digits "p", and every other
// run of characters becomes one '_'.
inline std::string CaseName(std::string_view text) {
    std::string name;
    auto digitAt = [&](size_t i) {
        return i < text.size() && std::isdigit((unsigned char)text[i]);
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isalnum((unsigned char)c))
            name += c;
        else if (c == '-' && digitAt(i + 1))
            name += (name.empty() || name.back() == '_') ? "m" : "_m";
        else if (c == '.' && i > 0 && digitAt(i - 1) && digitAt(i + 1))
            name += 'p';
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name.empty() ? "empty" : name;
}

// Numbers as a person writes them ("7", "-45", "359.5"), spaced, for a case name.
inline std::string Numbers(std::initializer_list<float> values) {
    std::ostringstream text;
    for (const float value : values) text << (text.tellp() > 0 ? " " : "") << value;
    return text.str();
}

// The last argument of INSTANTIATE_TEST_SUITE_P: names each case by CaseName(describe(param)).
template <class Describe>
auto NamedBy(Describe describe) {
    return [describe](const auto& info) { return CaseName(describe(info.param)); };
}

}  // namespace cases
