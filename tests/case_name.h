// case_name.h — a test case's name from its description in a table: the
// words joined in CamelCase, only letters and digits kept ("gold + kvass"
// → "GoldKvass"), so ctest lines stay short and say what the case is.
#pragma once

#include <cctype>
#include <string>

namespace koren_test {

inline std::string case_name(const std::string& what) {
    std::string out;
    bool up = true;
    for (unsigned char c : what) {
        if (std::isalnum(c)) {
            out += up ? char(std::toupper(c)) : char(c);
            up = false;
        } else {
            up = true;
        }
    }
    return out.empty() ? "Case" : out;
}

}  // namespace koren_test
