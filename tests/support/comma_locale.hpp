// SPDX-License-Identifier: MIT
// A locale whose decimal point is a comma, for the tests that text written or read
// by the program does not depend on it.
#ifndef SUNCOORD_TESTS_SUPPORT_COMMA_LOCALE_HPP
#define SUNCOORD_TESTS_SUPPORT_COMMA_LOCALE_HPP

#include <clocale>
#include <cstring>
#include <string>

namespace suncoord_test {

// Puts the first locale found with a decimal comma in force for LC_NUMERIC (or
// LC_ALL) while it lives, and the one before it back at the end; name() is
// nullptr when the system has none.
class CommaLocale {
public:
    explicit CommaLocale(int category = LC_NUMERIC) : category_(category) {
        const char* current = std::setlocale(category_, nullptr);
        saved_ = current != nullptr ? current : "C";
        const char* const candidates[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8",
                                          "fr_FR.utf8",  "de_DE",      "nl_NL.UTF-8",
                                          "German_Germany.1252"};
        for (const char* candidate : candidates) {
            if (std::setlocale(category_, candidate) != nullptr &&
                std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
                name_ = candidate;
                return;
            }
        }
        std::setlocale(category_, saved_.c_str());
    }
    ~CommaLocale() { std::setlocale(category_, saved_.c_str()); }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    const char* name() const { return name_; }

private:
    int category_;
    std::string saved_;
    const char* name_ = nullptr;
};

}  // namespace suncoord_test

#endif
