// SPDX-License-Identifier: MIT
// Answers typed at a terminal: the full-width characters of each encoding read as ASCII,
// and the line that says how an answer was read when not as typed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "program/dialogue/typed_answers.hpp"

#if !defined(_WIN32)
#include <iconv.h>
#endif

using suncoord::program::NormalisedAnswer;
using suncoord::program::PromptEncoding;
using suncoord::program::Question;

namespace {

NormalisedAnswer normalised(const std::string& typed, PromptEncoding encoding) {
    return suncoord::program::normalise_answer(typed.c_str(), encoding);
}

std::string describe(Question question, const std::string& typed,
                     PromptEncoding encoding = PromptEncoding::utf8) {
    return suncoord::program::describe_answer(question, typed.c_str(), normalised(typed, encoding));
}

// The full-width characters and their bytes in the three encodings, from the JIS X 0208
// code table (row 3 for the digits; row 1 for the signs and the stops) and Unicode.
struct Character {
    const char* utf8;
    const char* euc_jp;
    const char* shift_jis;
    char ascii;
};
const Character CHARACTERS[] = {
    {"\xEF\xBC\x90", "\xA3\xB0", "\x82\x4F", '0'},  // U+FF10 FULLWIDTH DIGIT ZERO
    {"\xEF\xBC\x91", "\xA3\xB1", "\x82\x50", '1'},
    {"\xEF\xBC\x92", "\xA3\xB2", "\x82\x51", '2'},
    {"\xEF\xBC\x93", "\xA3\xB3", "\x82\x52", '3'},
    {"\xEF\xBC\x94", "\xA3\xB4", "\x82\x53", '4'},
    {"\xEF\xBC\x95", "\xA3\xB5", "\x82\x54", '5'},
    {"\xEF\xBC\x96", "\xA3\xB6", "\x82\x55", '6'},
    {"\xEF\xBC\x97", "\xA3\xB7", "\x82\x56", '7'},
    {"\xEF\xBC\x98", "\xA3\xB8", "\x82\x57", '8'},
    {"\xEF\xBC\x99", "\xA3\xB9", "\x82\x58", '9'},  // U+FF19
    {"\xEF\xBC\x8B", "\xA1\xDC", "\x81\x7B", '+'},  // U+FF0B FULLWIDTH PLUS SIGN
    {"\xEF\xBC\x8D", "\xA1\xDD", "\x81\x7C", '-'},  // U+FF0D FULLWIDTH HYPHEN-MINUS
    {"\xE2\x88\x92", "\xA1\xDD", "\x81\x7C", '-'},  // U+2212 MINUS SIGN
    {"\xEF\xBC\x8E", "\xA1\xA5", "\x81\x44", '.'},  // U+FF0E FULLWIDTH FULL STOP
    {"\xE3\x80\x82", "\xA1\xA3", "\x81\x42", '.'},  // U+3002 IDEOGRAPHIC FULL STOP
};

const char* bytes_in(const Character& c, PromptEncoding encoding) {
    switch (encoding) {
        case PromptEncoding::utf8:
            return c.utf8;
        case PromptEncoding::euc_jp:
            return c.euc_jp;
        case PromptEncoding::shift_jis:
            return c.shift_jis;
    }
    return "";
}

const PromptEncoding ENCODINGS[] = {PromptEncoding::utf8, PromptEncoding::euc_jp,
                                    PromptEncoding::shift_jis};

}  // namespace

TEST(TypedAnswers, FullWidthCharactersReadAsAscii) {
    for (const PromptEncoding encoding : ENCODINGS) {
        for (const Character& c : CHARACTERS) {
            SCOPED_TRACE(std::string(c.utf8) + " in encoding " +
                         std::to_string(static_cast<int>(encoding)));
            // Alone, and between ASCII characters: each is one character of the answer.
            const std::string bytes = bytes_in(c, encoding);
            EXPECT_EQ(std::string(1, c.ascii), normalised(bytes, encoding).text);
            const NormalisedAnswer inside = normalised("7" + bytes + "x", encoding);
            EXPECT_EQ(std::string("7") + c.ascii + "x", inside.text);
            // Where each character began in the typed answer.
            EXPECT_EQ(0u, inside.origin[0]);
            EXPECT_EQ(1u, inside.origin[1]);
            EXPECT_EQ(1 + bytes.size(), inside.origin[2]);
            EXPECT_EQ(2 + bytes.size(), inside.origin[3]);
        }
    }
    // A whole answer: "２０２４．５" in every encoding.
    const std::string typed[] = {"\xEF\xBC\x92\xEF\xBC\x90\xEF\xBC\x92\xEF\xBC\x94\xEF\xBC\x8E"
                                 "\xEF\xBC\x95",
                                 "\xA3\xB2\xA3\xB0\xA3\xB2\xA3\xB4\xA1\xA5\xA3\xB5",
                                 "\x82\x51\x82\x4F\x82\x51\x82\x53\x81\x44\x82\x54"};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_STREQ("2024.5", normalised(typed[k], ENCODINGS[k]).text);
    }
}

#if !defined(_WIN32)
// The table above is what the C library's converters make of the UTF-8 characters.
TEST(TypedAnswers, CharacterBytesAreThoseOfTheConverters) {
    const std::pair<PromptEncoding, const char*> targets[] = {
        {PromptEncoding::euc_jp, "EUC-JP"}, {PromptEncoding::shift_jis, "CP932"}};
    for (const auto& [encoding, name] : targets) {
        iconv_t convert = iconv_open(name, "UTF-8");
        if (convert == reinterpret_cast<iconv_t>(-1)) {
            GTEST_SKIP() << "no converter to " << name;
        }
        for (const Character& c : CHARACTERS) {
            SCOPED_TRACE(std::string(c.utf8) + " to " + name);
            char in[8];
            char out[8] = {};
            std::strcpy(in, c.utf8);
            char* from = in;
            char* to = out;
            std::size_t in_left = std::strlen(in);
            std::size_t out_left = sizeof out - 1;
            const bool converted = iconv(convert, &from, &in_left, &to, &out_left) !=
                                   static_cast<std::size_t>(-1);
            // glibc's EUC-JP has no U+FF0D; its JIS minus is U+2212.
            if (!converted && encoding == PromptEncoding::euc_jp &&
                std::strcmp(c.utf8, "\xEF\xBC\x8D") == 0) {
                continue;
            }
            ASSERT_TRUE(converted);
            EXPECT_EQ(std::string(bytes_in(c, encoding)), std::string(out));
        }
        iconv_close(convert);
    }
}
#endif

TEST(TypedAnswers, OtherCharactersKeepTheirBytes) {
    struct Case {
        const char* what;
        PromptEncoding encoding;
        std::string typed;
        std::string expected;
    };
    const Case cases[] = {
        {"ASCII", PromptEncoding::utf8, "1990 .5+-", "1990 .5+-"},
        {"kanji after the year, UTF-8", PromptEncoding::utf8, "1990\xE5\xB9\xB4",
         "1990\xE5\xB9\xB4"},
        {"kanji after the year, Shift-JIS", PromptEncoding::shift_jis, "1990\x94\x4e",
         "1990\x94\x4e"},
        {"full-width comma stays", PromptEncoding::utf8, "\xEF\xBC\x91\xEF\xBC\x8C\xEF\xBC\x95",
         "1\xEF\xBC\x8C" "5"},
        // U+2260 (Shift-JIS 81 82) then 'O': the trail byte 82 and 'O' are no digit zero.
        {"Shift-JIS trail byte", PromptEncoding::shift_jis, "\x81\x82O", "\x81\x82O"},
        // U+3002 U+4E9C (EUC-JP A1 A3, B0 A1): the bytes A3 B0 across them are no zero.
        {"EUC-JP across two characters", PromptEncoding::euc_jp, "\xA1\xA3\xB0\xA1",
         ".\xB0\xA1"},
        // A full-width digit in another encoding's bytes is not taken for one.
        {"UTF-8 digit read as EUC-JP", PromptEncoding::euc_jp, "\xEF\xBC\x95",
         "\xEF\xBC\x95"},
        {"EUC-JP digit read as UTF-8", PromptEncoding::utf8, "\xA3\xB5", "\xA3\xB5"},
        {"cut character at the end", PromptEncoding::utf8, "1\xEF\xBC", "1\xEF\xBC"},
        {"cut character, Shift-JIS", PromptEncoding::shift_jis, "1\x82", "1\x82"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.expected, normalised(c.typed, c.encoding).text);
    }
    // The longest answer keeps its 79 bytes, and its end is known.
    const std::string long_answer(79, '7');
    const NormalisedAnswer longest = normalised(long_answer, PromptEncoding::utf8);
    EXPECT_EQ(long_answer, longest.text);
    EXPECT_EQ(79u, longest.origin[79]);
}

TEST(TypedAnswers, EachAnswerNotReadAsTypedIsDescribed) {
    struct Case {
        Question question;
        std::string typed;
        const char* line;  // "" when read as typed
    };
    const Case cases[] = {
        // Read as typed: nothing to say.
        {Question::start_year, "1990", ""},
        {Question::start_year, "  -5", ""},
        {Question::start_year, "1990  ", ""},
        {Question::start_year, "+32767", ""},
        {Question::start_year, "-32768", ""},
        {Question::start_month, "12", ""},
        {Question::start_day, "1.5", ""},
        {Question::start_day, "1.5d1", ""},
        {Question::start_day, "0.1", ""},
        {Question::line_count, "5", ""},
        {Question::line_count, "32767", ""},
        {Question::step, "-0.25", ""},
        {Question::step, "0", ""},
        {Question::start_year, "\xEF\xBC\x92\xEF\xBC\x90\xEF\xBC\x92\xEF\xBC\x94", ""},
        // Characters after the number.
        {Question::start_year, "1990\xE5\xB9\xB4",
         "suncoord: start year \"1990\xE5\xB9\xB4\" read as 1990 (\"\xE5\xB9\xB4\" ignored)\n"},
        {Question::start_year, "\xEF\xBC\x92\xEF\xBC\x90\xEF\xBC\x92\xEF\xBC\x94\xE5\xB9\xB4",
         "suncoord: start year \"\xEF\xBC\x92\xEF\xBC\x90\xEF\xBC\x92\xEF\xBC\x94\xE5\xB9\xB4\" "
         "read as 2024 (\"\xE5\xB9\xB4\" ignored)\n"},
        {Question::start_day, "1,5", "suncoord: start day \"1,5\" read as 1 (\",5\" ignored)\n"},
        {Question::start_day, "12.5 days  ",
         "suncoord: start day \"12.5 days  \" read as 12.5 (\" days\" ignored)\n"},
        {Question::step, "1.5.3", "suncoord: step \"1.5.3\" read as 1.5 (\".3\" ignored)\n"},
        {Question::step, "1e", "suncoord: step \"1e\" read as 1 (\"e\" ignored)\n"},
        {Question::line_count, "3.9", "suncoord: line count \"3.9\" read as 3 (\".9\" ignored)\n"},
        {Question::start_month, "1e3", "suncoord: start month \"1e3\" read as 1 (\"e3\" ignored)\n"},
        // No number.
        {Question::start_year, "abc", "suncoord: start year \"abc\" read as 0 (no number)\n"},
        {Question::start_month, "", "suncoord: start month \"\" read as 0 (no number)\n"},
        {Question::start_day, "   ", "suncoord: start day \"   \" read as 0 (no number)\n"},
        {Question::step, "-", "suncoord: step \"-\" read as 0 (no number)\n"},
        {Question::start_year, "- 5", "suncoord: start year \"- 5\" read as 0 (no number)\n"},
        // 16 bits.
        {Question::start_year, "40000",
         "suncoord: start year \"40000\" read as -25536 (kept in 16 bits, modulo 65536)\n"},
        {Question::start_month, "-40000",
         "suncoord: start month \"-40000\" read as 25536 (kept in 16 bits, modulo 65536)\n"},
        {Question::start_year, "65536",
         "suncoord: start year \"65536\" read as 0 (kept in 16 bits, modulo 65536)\n"},
        {Question::start_year, "32768",
         "suncoord: start year \"32768\" read as -32768 (kept in 16 bits, modulo 65536)\n"},
        {Question::start_year, "99999999999999999999999",
         "suncoord: start year \"99999999999999999999999\" read as -1 (kept in 16 bits, "
         "modulo 65536)\n"},
        // Real numbers beyond a double.
        {Question::step, "1e999", "suncoord: step \"1e999\" read as infinity (too large)\n"},
        {Question::start_day, "-1d400",
         "suncoord: start day \"-1d400\" read as -infinity (too large)\n"},
        {Question::step, "1e-999", "suncoord: step \"1e-999\" read as 0 (too small)\n"},
        {Question::step, "-1e-999", "suncoord: step \"-1e-999\" read as -0 (too small)\n"},
        {Question::step, "0e999", ""},
        // Line counts that leave no table.
        {Question::line_count, "0", "suncoord: line count \"0\": no table\n"},
        {Question::line_count, "-3", "suncoord: line count \"-3\": no table\n"},
        {Question::line_count, "abc", "suncoord: line count \"abc\" read as 0 (no number): no table\n"},
        {Question::line_count, "40000",
         "suncoord: line count \"40000\" read as -25536 (kept in 16 bits, modulo 65536): no "
         "table\n"},
        {Question::line_count, "40000 lines",
         "suncoord: line count \"40000 lines\" read as -25536 (kept in 16 bits, modulo 65536; "
         "\" lines\" ignored): no table\n"},
        {Question::line_count, "65537", "suncoord: line count \"65537\" read as 1 (kept in 16 "
                                        "bits, modulo 65536)\n"},
        // Control characters are quoted as '?'.
        {Question::start_year, "19\x1b[A", "suncoord: start year \"19?[A\" read as 19 (\"?[A\" "
                                           "ignored)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(c.line, describe(c.question, c.typed));
    }
}

TEST(TypedAnswers, IgnoredCharactersAreQuotedAsTyped) {
    // The ignored part is cut from the typed bytes, not from the ASCII reading.
    struct Case {
        PromptEncoding encoding;
        std::string typed;
        const char* line;
    };
    const Case cases[] = {
        // "１，５": the full-width comma and the digit after it are ignored as typed.
        {PromptEncoding::utf8, "\xEF\xBC\x91\xEF\xBC\x8C\xEF\xBC\x95",
         "suncoord: start day \"\xEF\xBC\x91\xEF\xBC\x8C\xEF\xBC\x95\" read as 1 "
         "(\"\xEF\xBC\x8C\xEF\xBC\x95\" ignored)\n"},
        // "１．５．３" in EUC-JP: read as 1.5, "．３" ignored.
        {PromptEncoding::euc_jp, "\xA3\xB1\xA1\xA5\xA3\xB5\xA1\xA5\xA3\xB3",
         "suncoord: start day \"\xA3\xB1\xA1\xA5\xA3\xB5\xA1\xA5\xA3\xB3\" read as 1.5 "
         "(\"\xA1\xA5\xA3\xB3\" ignored)\n"},
        // "1990年" in Shift-JIS.
        {PromptEncoding::shift_jis, "1990\x94\x4e",
         "suncoord: start day \"1990\x94\x4e\" read as 1990 (\"\x94\x4e\" ignored)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(c.line, describe(Question::start_day, c.typed, c.encoding));
    }
}

// Any bytes at all: the reading never runs past the answer, every character of it keeps
// its place, and each ASCII byte that is no part of a character of the encoding stays.
TEST(TypedAnswers, AnyBytesKeepTheirPlaces) {
    std::uint32_t state = 12345;  // a fixed sequence of bytes, biased towards the lead bytes
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 24;
    };
    const unsigned char likely[] = {0xEF, 0xBC, 0x90, 0xE3, 0x80, 0x82, 0xA3, 0xB0, 0xA1,
                                    0x81, 0x82, 0x4F, 0x8E, 0x8F, '1', '.', '-', ' '};
    for (int round = 0; round < 20000; ++round) {
        std::string typed;
        const std::size_t length = next() % 80;
        while (typed.size() < length) {
            const unsigned pick = next();
            const unsigned char byte = pick % 2 == 0 ? likely[next() % sizeof likely]
                                                     : static_cast<unsigned char>(next());
            typed += static_cast<char>(byte == 0 ? '7' : byte);
        }
        for (const PromptEncoding encoding : ENCODINGS) {
            const NormalisedAnswer answer = normalised(typed, encoding);
            const std::size_t out = std::strlen(answer.text);
            ASSERT_LE(out, typed.size());
            ASSERT_EQ(typed.size(), answer.origin[out]);
            for (std::size_t i = 0; i < out; ++i) {
                ASSERT_LT(answer.origin[i], answer.origin[i + 1]) << typed;
                const std::size_t width = answer.origin[i + 1] - answer.origin[i];
                if (width == 1) {
                    ASSERT_EQ(typed[answer.origin[i]], answer.text[i]);
                } else {
                    ASSERT_NE(nullptr, std::strchr("0123456789+-.", answer.text[i]));
                }
            }
            const std::string line = suncoord::program::describe_answer(Question::line_count,
                                                               typed.c_str(), answer);
            ASSERT_TRUE(line.empty() || line.back() == '\n');
        }
    }
}

// Texts longer than an answer, as a caller may hand any NUL-terminated text: the first
// 79 bytes' reading and its NUL within the object, every place within the text, and no
// byte written past the object (AddressSanitizer sees one in the sanitizer build).
TEST(TypedAnswers, LongTextsStayWithinTheAnswer) {
    const std::string fullwidth_one = "\xEF\xBC\x91";
    struct Case {
        const char* what;
        PromptEncoding encoding;
        std::string typed;
        std::string expected;  // the normalised text
    };
    const Case cases[] = {
        {"80 ASCII bytes", PromptEncoding::utf8, std::string(80, '7'), std::string(79, '7')},
        {"81 ASCII bytes", PromptEncoding::utf8, std::string(81, '7'), std::string(79, '7')},
        {"4000 ASCII bytes", PromptEncoding::shift_jis, std::string(4000, ' '),
         std::string(79, ' ')},
        {"100 full-width digits, UTF-8", PromptEncoding::utf8, [&] {
             std::string s;
             for (int k = 0; k < 100; ++k) {
                 s += fullwidth_one;
             }
             return s;
         }(), std::string(79, '1')},
        {"100 full-width digits, EUC-JP", PromptEncoding::euc_jp, [] {
             std::string s;
             for (int k = 0; k < 100; ++k) {
                 s += "\xA3\xB1";
             }
             return s;
         }(), std::string(79, '1')},
        {"kanji across the 79th byte, Shift-JIS", PromptEncoding::shift_jis,
         std::string(78, '7') + "\x94\x4e" + std::string(50, '7'),
         std::string(78, '7') + "\x94"},
        {"JIS X 0212 across the 79th byte, EUC-JP", PromptEncoding::euc_jp,
         std::string(77, '7') + "\x8F\xB0\xA1" + std::string(20, '7'),
         std::string(77, '7') + "\x8F\xB0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const NormalisedAnswer answer = normalised(c.typed, c.encoding);
        const void* nul = std::memchr(answer.text, '\0', sizeof answer.text);
        ASSERT_NE(nullptr, nul) << "no NUL within the answer";
        const std::size_t length = std::strlen(answer.text);
        EXPECT_EQ(c.expected, std::string(answer.text, length));
        for (std::size_t i = 0; i <= length; ++i) {
            EXPECT_LE(answer.origin[i], c.typed.size());
        }
        // The description quotes the text as typed and says nothing of bytes beyond it.
        const std::string line =
            suncoord::program::describe_answer(Question::line_count, c.typed.c_str(), answer);
        EXPECT_TRUE(line.empty() || line.back() == '\n');
    }
}

// EUC-JP (JIS X 0208 and 0212): a character begins at 0x8E (two bytes, half-width
// katakana), 0x8F (three bytes) or 0xA1 to 0xFE (two bytes); every other byte is one.
// After each possible first byte, "\xA3\xB1" (a full-width one in EUC-JP) is a one only
// where it begins a character.
TEST(TypedAnswers, EveryEucJpLeadByte) {
    for (int lead = 1; lead < 256; ++lead) {
        SCOPED_TRACE(lead);
        const std::string first(1, static_cast<char>(lead));
        const std::string typed = first + "\xA3\xB1";
        std::string expected;
        if (lead == 0xA1) {
            expected = ".\xB1";  // A1 A3 is the ideographic full stop
        } else if (lead == 0x8E || lead == 0x8F || (lead >= 0xA1 && lead <= 0xFE)) {
            expected = typed;  // A3 is the second byte of the character
        } else {
            expected = first + "1";
        }
        EXPECT_EQ(expected, normalised(typed, PromptEncoding::euc_jp).text);
    }
}

// Shift-JIS: a character begins at 0x81 to 0x9F or 0xE0 to 0xFC (two bytes); every other
// byte is one. After each possible first byte, "\x82\x4F" (a full-width zero) is a zero
// only where it begins a character.
TEST(TypedAnswers, EveryShiftJisLeadByte) {
    for (int lead = 1; lead < 256; ++lead) {
        SCOPED_TRACE(lead);
        const std::string first(1, static_cast<char>(lead));
        const std::string typed = first + "\x82\x4F";
        const bool two_bytes = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
        EXPECT_EQ(two_bytes ? typed : first + "0", normalised(typed, PromptEncoding::shift_jis).text);
    }
}

// UTF-8: a lead byte is followed by its continuation bytes 0x80 to 0xBF, else it stands
// alone. After any first byte, "\xEF\xBC\x91" (a full-width one) is still a one: its
// lead byte 0xEF is never a continuation byte.
TEST(TypedAnswers, EveryUtf8FirstByte) {
    for (int first = 1; first < 256; ++first) {
        SCOPED_TRACE(first);
        const std::string byte(1, static_cast<char>(first));
        EXPECT_EQ(byte + "1", normalised(byte + "\xEF\xBC\x91", PromptEncoding::utf8).text);
    }
}

// A line longer than the answer is cut at 79 bytes, stepped back to the start of the
// character that the cut would split, in the terminal's encoding.
TEST(TypedAnswers, TheCutEndsOnAWholeCharacter) {
    struct Case {
        const char* what;
        PromptEncoding encoding;
        std::string line;
        std::size_t kept;  // bytes before the cut
    };
    const std::string ascii77(77, '7');
    const Case cases[] = {
        {"ASCII", PromptEncoding::utf8, std::string(100, '7'), 79},
        {"shorter than the cut", PromptEncoding::utf8, "1\xEF\xBC\x91", 4},
        // U+00E9 (C3 A9), U+FF11 (EF BC 91), U+1F600 (F0 9F 98 80) across byte 79.
        {"two bytes at 78", PromptEncoding::utf8, std::string(78, '7') + "\xC3\xA9" + "7", 78},
        {"two bytes at 77", PromptEncoding::utf8, ascii77 + "\xC3\xA9" + "7", 79},
        {"three bytes at 77", PromptEncoding::utf8, ascii77 + "\xEF\xBC\x91" + "7", 77},
        {"three bytes at 76", PromptEncoding::utf8, std::string(76, '7') + "\xEF\xBC\x91" + "7",
         79},
        {"four bytes at 76", PromptEncoding::utf8, std::string(76, '7') + "\xF0\x9F\x98\x80",
         76},
        // A lead byte without its continuation bytes is a character of one byte.
        {"lone lead byte", PromptEncoding::utf8, std::string(78, '7') + "\xEF" + "77", 79},
        {"lone continuation bytes", PromptEncoding::utf8, std::string(78, '7') + "\xBC\x91", 79},
        {"EUC-JP two bytes at 78", PromptEncoding::euc_jp, std::string(78, '7') + "\xA3\xB1",
         78},
        {"EUC-JP JIS X 0212 at 77", PromptEncoding::euc_jp, ascii77 + "\x8F\xB0\xA1", 77},
        {"EUC-JP half-width katakana at 78", PromptEncoding::euc_jp,
         std::string(78, '7') + "\x8E\xB1", 78},
        {"Shift-JIS two bytes at 78", PromptEncoding::shift_jis,
         std::string(78, '7') + "\x82\x50", 78},
        // Its trail byte 0x4E is an 'N' in ASCII: the character still begins at 78.
        {"Shift-JIS kanji at 78", PromptEncoding::shift_jis, std::string(78, '7') + "\x94\x4e",
         78},
        {"Shift-JIS half-width katakana at 78", PromptEncoding::shift_jis,
         std::string(78, '7') + "\xB1\xB1", 79},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.kept, suncoord::program::whole_characters(c.line.c_str(), 79, c.encoding));
    }
    // Full-width characters from the start: 26 of three bytes, 39 of two.
    std::string utf8;
    std::string euc_jp;
    std::string shift_jis;
    for (int k = 0; k < 42; ++k) {
        utf8 += "\xEF\xBC\x91";
        euc_jp += "\xA3\xB1";
        shift_jis += "\x82\x50";
    }
    EXPECT_EQ(78u, suncoord::program::whole_characters(utf8.c_str(), 79, PromptEncoding::utf8));
    EXPECT_EQ(78u, suncoord::program::whole_characters(euc_jp.c_str(), 79, PromptEncoding::euc_jp));
    EXPECT_EQ(78u, suncoord::program::whole_characters(shift_jis.c_str(), 79, PromptEncoding::shift_jis));
    // Read as UTF-8, the Shift-JIS line is ASCII and lone bytes: cut at 79.
    EXPECT_EQ(79u, suncoord::program::whole_characters(shift_jis.c_str(), 79, PromptEncoding::utf8));
}

// The note on a line longer than the answer quotes the whole line, and names as ignored
// what follows the number, past the cut too, in the bytes typed.
TEST(TypedAnswers, TheNoteNamesWhatTheCutDropped) {
    struct Case {
        const char* what;
        Question question;
        std::string line;
        std::size_t kept;  // the bytes of the answer
        std::string note;  // after the quoted line; "" for no note
    };
    const std::string ones(100, '1');
    const std::string blanks(30, ' ');
    const Case cases[] = {
        {"digits past the cut", Question::step, "1." + std::string(98, '1'), 79,
         " read as 1." + std::string(77, '1') + " (\"" + std::string(21, '1') + "\" ignored)"},
        {"an integer past the cut", Question::start_year, ones, 79,
         " read as 29127 (kept in 16 bits, modulo 65536; \"" + std::string(21, '1') +
             "\" ignored)"},
        {"blanks past the cut are not mentioned", Question::step,
         "1.5" + std::string(76, '0') + blanks, 79, ""},
        {"letters and the rest", Question::start_day, "15x" + std::string(97, 'y'), 79,
         " read as 15 (\"x" + std::string(97, 'y') + "\" ignored)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string answer = c.line.substr(0, c.kept);
        const std::string note = suncoord::program::describe_answer(
            c.question, c.line.c_str(), normalised(answer, PromptEncoding::utf8));
        const char* const names[] = {"start year", "start month", "start day", "line count",
                                     "step"};
        if (c.note.empty()) {
            EXPECT_EQ("", note);
            continue;
        }
        EXPECT_EQ(std::string("suncoord: ") + names[static_cast<int>(c.question)] + " \"" +
                      c.line + "\"" + c.note + "\n",
                  note);
    }
}
