// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "program/dialogue/prompts.hpp"

#include <cstddef>
#include <string>

namespace suncoord::program {

namespace {

// The text of the five questions, one row per character set. In English:
// calculation start year; month; day (dd.dddd...); number of
// calculations; calculation interval (as a decimal fraction of days).
constexpr PromptSet SHIFT_JIS_PROMPTS{PROMPT_START_YEAR, PROMPT_START_MONTH, PROMPT_START_DAY,
                                      PROMPT_LINE_COUNT, PROMPT_STEP};

constexpr PromptSet UTF8_PROMPTS{
    "\xe8\xa8\x88\xe7\xae\x97\xe9\x96\x8b\xe5\xa7\x8b\xe5\xb9\xb4-----> ",
    "\xe6\x9c\x88-----> ",
    "\xe6\x97\xa5\xef\xbc\x88" "dd.dddd\xef\xbd\xa5\xef\xbd\xa5\xef\xbd\xa5\xef\xbd\xa5"
    "\xef\xbc\x89-----> ",
    "\xe8\xa8\x88\xe7\xae\x97\xe5\x9b\x9e\xe6\x95\xb0-----> ",
    "\xe8\xa8\x88\xe7\xae\x97\xe9\x96\x93\xe9\x9a\x94\xef\xbc\x88\xe6\x97\xa5\xe3\x81\xae"
    "\xe5\xb0\x8f\xe6\x95\xb0\xe3\x81\xa7\xef\xbc\x89-----> ",
};

constexpr PromptSet EUC_JP_PROMPTS{
    "\xb7\xd7\xbb\xbb\xb3\xab\xbb\xcf\xc7\xaf-----> ",
    "\xb7\xee-----> ",
    "\xc6\xfc\xa1\xca" "dd.dddd\x8e\xa5\x8e\xa5\x8e\xa5\x8e\xa5\xa1\xcb-----> ",
    "\xb7\xd7\xbb\xbb\xb2\xf3\xbf\xf4-----> ",
    "\xb7\xd7\xbb\xbb\xb4\xd6\xb3\xd6\xa1\xca\xc6\xfc\xa4\xce\xbe\xae\xbf\xf4\xa4\xc7\xa1\xcb"
    "-----> ",
};

// A character-set name of the C library reduced for comparison: upper case, without '-',
// '_' and blanks ("Shift_JIS" and "shift-jis" both give "SHIFTJIS"). For the names of the
// locale only; --encoding takes its names exactly.
std::string reduced_name(const char* name) {
    std::string reduced;
    for (std::size_t i = 0; name[i] != '\0'; ++i) {
        const char c = name[i];
        if (c == '-' || c == '_' || c == ' ') {
            continue;
        }
        reduced.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    return reduced;
}

bool is_shift_jis_name(const std::string& name) {
    return name == "SHIFTJIS" || name == "SJIS" || name == "CP932" || name == "WINDOWS31J" ||
           name == "MSKANJI" || name == "IBM943";
}

bool is_euc_jp_name(const std::string& name) {
    return name == "EUCJP" || name == "EUCJPMS" || name == "CP51932";
}

}  // namespace

PromptSet prompts_in(PromptEncoding encoding) {
    switch (encoding) {
        case PromptEncoding::utf8:
            return UTF8_PROMPTS;
        case PromptEncoding::euc_jp:
            return EUC_JP_PROMPTS;
        case PromptEncoding::shift_jis:
            break;
    }
    return SHIFT_JIS_PROMPTS;
}

bool encoding_from_name(const char* name, PromptEncoding& encoding) {
    for (const EncodingName& known : ENCODING_NAMES) {
        std::size_t i = 0;
        for (; known.name[i] != '\0'; ++i) {
            const char c = name[i];
            if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != known.name[i]) {
                break;
            }
        }
        if (known.name[i] == '\0' && name[i] == '\0') {
            encoding = known.encoding;
            return true;
        }
    }
    return false;
}

PromptEncoding encoding_for_codeset(const char* codeset) {
    const std::string reduced = reduced_name(codeset != nullptr ? codeset : "");
    if (is_shift_jis_name(reduced)) {
        return PromptEncoding::shift_jis;
    }
    if (is_euc_jp_name(reduced)) {
        return PromptEncoding::euc_jp;
    }
    return PromptEncoding::utf8;
}

}  // namespace suncoord::program

#include "suncoord/unfused_end.hpp"
