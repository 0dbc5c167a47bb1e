// The prompts in each character set, and how the character set is chosen.
#include <gtest/gtest.h>

#include <string>

#if !defined(_WIN32)
#include <iconv.h>
#endif

#include "suncoord/driver/prompts.hpp"
#include "support/table_text.hpp"

using suncoord::PromptEncoding;

namespace {

// Runs the five prompts together in the order they are asked, the order of QUESTIONS_UTF8, so one
// comparison covers a whole set. A mismatch therefore shows the full text, not which prompt
// differs.
std::string joined(const suncoord::PromptSet& prompts) {
    // Converting the first operand to std::string makes each following + a string append.
    return std::string(prompts.start_year) + prompts.start_month + prompts.start_day +
           prompts.line_count + prompts.step;
}

}  // namespace

// The five questions as Japanese text, UTF-8 in this source file.
const char* const QUESTIONS_UTF8 =
    "計算開始年-----> "
    "月-----> "
    "日（dd.dddd････）-----> "
    "計算回数-----> "
    "計算間隔（日の小数で）-----> ";

TEST(Prompts, EachEncodingHoldsTheSameText) {
    EXPECT_EQ(suncoord_test::prompt_bytes(), joined(suncoord::prompts_in(PromptEncoding::shift_jis)));
    EXPECT_EQ(QUESTIONS_UTF8, joined(suncoord::prompts_in(PromptEncoding::utf8)));
#if defined(_WIN32)
    // The skip returns from the test, so on Windows only the two comparisons above count.
    GTEST_SKIP() << "no iconv here to convert the Shift-JIS bytes";
#else
    // The C library's converter, from the original bytes, as the oracle.
    for (const auto& [name, encoding] : {std::pair{"UTF-8", PromptEncoding::utf8},
                                         std::pair{"EUC-JP", PromptEncoding::euc_jp}}) {
        SCOPED_TRACE(name);
        // iconv_open takes the target character set first and the source second.
        iconv_t converter = iconv_open(name, "SHIFT_JIS");
        ASSERT_NE(reinterpret_cast<iconv_t>(-1), converter);
        std::string source = suncoord_test::prompt_bytes();
        // Four output bytes for each input byte is ample: a two-byte Shift-JIS character needs
        // three bytes in UTF-8, and a one-byte half-width katakana also three.
        std::string converted(4 * source.size(), '\0');
        char* in = source.data();
        std::size_t in_left = source.size();
        char* out = converted.data();
        std::size_t out_left = converted.size();
        // iconv moves in and out forward and lowers both counts as it goes. It returns (size_t)-1
        // on failure, for instance on an invalid sequence or a full output buffer.
        ASSERT_NE(static_cast<std::size_t>(-1), iconv(converter, &in, &in_left, &out, &out_left));
        // out_left is now the unused room, so the difference is what was written: with 400 bytes
        // of room and 250 left, 150 are kept. Without this the padding zeros would break the
        // comparison.
        converted.resize(converted.size() - out_left);
        iconv_close(converter);
        EXPECT_EQ(converted, joined(suncoord::prompts_in(encoding)));
    }
#endif
}

TEST(Prompts, EncodingNames) {
    struct Case {
        const char* name;
        bool known;
        PromptEncoding encoding;
    };
    // Known names vary in case and separators. "shift_jis2" checks that a known name with
    // something after it is refused.
    const Case cases[] = {
        {"shift_jis", true, PromptEncoding::shift_jis}, {"Shift-JIS", true, PromptEncoding::shift_jis},
        {"sjis", true, PromptEncoding::shift_jis},      {"CP932", true, PromptEncoding::shift_jis},
        {"utf-8", true, PromptEncoding::utf8},          {"UTF8", true, PromptEncoding::utf8},
        {"euc-jp", true, PromptEncoding::euc_jp},       {"eucJP", true, PromptEncoding::euc_jp},
        {"latin-1", false, PromptEncoding::utf8},       {"", false, PromptEncoding::utf8},
        {"utf-16", false, PromptEncoding::utf8},        {"shift_jis2", false, PromptEncoding::utf8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case, so no result carries over. Since utf8 is also the starting value,
        // the UTF-8 rows rely on the returned bool to show that the name was recognised.
        PromptEncoding encoding = PromptEncoding::utf8;
        EXPECT_EQ(c.known, suncoord::encoding_from_name(c.name, encoding));
        EXPECT_EQ(c.encoding, encoding);
    }
}

// Character sets as the C library names them for a locale.
TEST(Prompts, EncodingForTheLocalesCharacterSet) {
    struct Case {
        const char* codeset;
        PromptEncoding encoding;
    };
    // Unlike encoding_from_name, this lookup reports no failure: ASCII under its glibc name,
    // Latin-1 and the empty name all fall back to utf8.
    const Case cases[] = {
        {"SHIFT_JIS", PromptEncoding::shift_jis},   {"SJIS", PromptEncoding::shift_jis},
        {"CP932", PromptEncoding::shift_jis},       {"WINDOWS-31J", PromptEncoding::shift_jis},
        {"EUC-JP", PromptEncoding::euc_jp},         {"eucJP", PromptEncoding::euc_jp},
        {"UTF-8", PromptEncoding::utf8},            {"utf8", PromptEncoding::utf8},
        {"ANSI_X3.4-1968", PromptEncoding::utf8},   {"ISO-8859-1", PromptEncoding::utf8},
        {"", PromptEncoding::utf8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codeset);
        EXPECT_EQ(c.encoding, suncoord::encoding_for_codeset(c.codeset));
    }
    // A null codeset gets the same fallback.
    EXPECT_EQ(PromptEncoding::utf8, suncoord::encoding_for_codeset(nullptr));
}
