/*
 * Checks the steps that turn a stored table into values: decrypting the text, splitting it into
 * rows of cells after three header lines, and parsing cells as numbers or arrays. Each step has
 * its own failure: CryptoError for text that does not decrypt, TableFormatError for missing header
 * lines and CellError for a bad array element. ParseNumber does not throw but returns an empty
 * optional. Splitting leaves cells untouched, so trimming happens only where a number is parsed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "config/CSVConverter.h"
#include "config/TableError.h"
#include "engine/crypto/CryptoError.h"
#include "services/AES.h"

namespace {

struct IntArrayCase {
    std::string cell;
    std::vector<int32_t> expected;
};

// Number pieces are trimmed, so " 4; 5 " gives 4 and 5. An empty cell, or one holding only a
// separator, is an empty array and not an error.
TEST(CSVConverter, ConvertToArraySplitsAtSemicolonsAndDropsEmptyPieces) {
    const IntArrayCase cases[] = {
        {"1;2;3", {1, 2, 3}}, {"1;;2", {1, 2}},   {";", {}},          {"", {}},
        {"4;5", {4, 5}},      {" 4; 5 ", {4, 5}}, {"-3;+7", {-3, 7}}, {"7;", {7}},
    };
    for (const IntArrayCase& c : cases) {
        EXPECT_EQ(CSVConverter::ConvertToArray<int32_t>(c.cell), c.expected) << "cell \"" << c.cell << "\"";
    }
}

TEST(CSVConverter, ConvertToArrayKeepsTextPiecesAsTheyAre) {
    EXPECT_EQ(CSVConverter::ConvertToArray<std::string>("a; b;;c "),
              (std::vector<std::string>{"a", " b", "c "}));
    EXPECT_EQ(CSVConverter::ConvertToArray<float>("1.5;2e1;.25"), (std::vector<float>{1.5f, 20.0f, 0.25f}));
    EXPECT_EQ(CSVConverter::ConvertToArray<int64_t>("9000000000;1"), (std::vector<int64_t>{9000000000, 1}));
}

// In "1; ;2" the middle piece is a space, so it is not dropped as empty and fails as a number. The
// error message quotes the failing piece, not the whole cell.
TEST(CSVConverter, ConvertToArrayRejectsElementsThatAreNotNumbers) {
    for (const char* cell : {"1;x", "1.5", "2147483648", "1; ;2", "nan"}) {
        EXPECT_THROW(CSVConverter::ConvertToArray<int32_t>(cell), CellError) << cell;
    }
    EXPECT_THROW(CSVConverter::ConvertToArray<float>("0.5;inf"), CellError);
    try {
        CSVConverter::ConvertToArray<int32_t>("3;three");
        FAIL() << "no error";
    } catch (const CellError& error) {
        EXPECT_STREQ(error.what(), "\"three\" is not a whole number");
    }
}

// Semicolons separate the outer lists and slashes the elements within each. An empty outer piece
// is dropped, as "1/2;;3" shows, but an empty element between slashes is an error for numbers.
TEST(CSVConverter, ConvertToMultiArraySplitsPiecesAtSlashes) {
    EXPECT_EQ(CSVConverter::ConvertToMultiArray<int32_t>("1/2;;3"),
              (std::vector<std::vector<int32_t>>{{1, 2}, {3}}));
    EXPECT_EQ(CSVConverter::ConvertToMultiArray<std::string>("a/b;c"),
              (std::vector<std::vector<std::string>>{{"a", "b"}, {"c"}}));
    EXPECT_TRUE(CSVConverter::ConvertToMultiArray<int32_t>("").empty());
    EXPECT_THROW(CSVConverter::ConvertToMultiArray<int32_t>("1//2"), CellError);
}

struct NumberCase {
    std::string text;
    std::optional<int32_t> asInt;
    std::optional<float> asFloat;
};

// The whole text must be used up, so "5x" and "1 000" fail instead of giving 5 and 1. One leading
// plus is accepted, but not with a second sign after it. 2147483648 is one past the int32_t range
// yet fine as a float, while 1e39 is beyond float as well.
TEST(CSVConverter, ParseNumberTrimsThenParsesTheWholeText) {
    const NumberCase cases[] = {
        {" 5 ", 5, 5.0f},
        {"\t-12\r", -12, -12.0f},
        {"+5", 5, 5.0f},
        {"abc", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"5x", std::nullopt, std::nullopt},
        {"--5", std::nullopt, std::nullopt},
        {"+-5", std::nullopt, std::nullopt},
        {"2.5", std::nullopt, 2.5f},
        {".5", std::nullopt, 0.5f},
        {"1e3", std::nullopt, 1000.0f},
        {"2147483647", std::numeric_limits<int32_t>::max(), 2147483647.0f},
        {"2147483648", std::nullopt, 2147483648.0f},
        {"1e39", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"NaN", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"1 000", std::nullopt, std::nullopt},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(CSVConverter::ParseNumber<int32_t>(c.text), c.asInt) << "\"" << c.text << "\"";
        EXPECT_EQ(CSVConverter::ParseNumber<float>(c.text), c.asFloat) << "\"" << c.text << "\"";
    }
    EXPECT_EQ(CSVConverter::ParseNumber<int64_t>("9000000000"), 9000000000);
    EXPECT_EQ(CSVConverter::ParseNumber<double>("1e300"), 1e300);
}

TEST(CSVConverter, SplitDropsTheHeaderAndKeepsCellsUntouched) {
    CSVRows rows = CSVConverter::SplitCSVText("notes,n\ntypes,t\nnames,n\n1,abc\n 2 ,de f");
    EXPECT_EQ(rows, (CSVRows{{"1", "abc"}, {" 2 ", "de f"}}));
}

// Only the line feed ends a line, so a carriage return stays in the last cell. A blank line
// becomes a row with one empty cell, which keeps row positions in step with the lines of the text.
TEST(CSVConverter, SplitKeepsEmptyCellsEmptyLinesAndCarriageReturns) {
    CSVRows rows = CSVConverter::SplitCSVText("a\nb\nc\n1,,x\r\n\n2,y");
    EXPECT_EQ(rows, (CSVRows{{"1", "", "x\r"}, {""}, {"2", "y"}}));
}

TEST(CSVConverter, SplitNeedsTheThreeHeaderLines) {
    EXPECT_TRUE(CSVConverter::SplitCSVText("notes\ntypes\nnames").empty());
    EXPECT_THROW(CSVConverter::SplitCSVText("notes\ntypes"), TableFormatError);
    EXPECT_THROW(CSVConverter::SplitCSVText(""), TableFormatError);
}

// Without dropping the final line break, the splitter would add a row with one empty cell.
// DecryptTableExact keeps the break, and a line break after the encrypted text itself is
// tolerated.
TEST(CSVConverter, SerializeCSVDataDecryptsAndDropsTheFinalLineBreak) {
    std::string stored = CSVConverter::EncryptTable("n,n\nt,t\nf,f\n1,a\n2,b\n");
    EXPECT_EQ(CSVConverter::SerializeCSVData(stored), (CSVRows{{"1", "a"}, {"2", "b"}}));
    EXPECT_EQ(CSVConverter::SerializeCSVData(stored + "\n"), (CSVRows{{"1", "a"}, {"2", "b"}}));
    EXPECT_EQ(CSVConverter::DecryptTableExact(stored), "n,n\nt,t\nf,f\n1,a\n2,b\n");
}

TEST(CSVConverter, SerializeCSVDataFailsOnTextThatIsNotATable) {
    EXPECT_THROW(CSVConverter::SerializeCSVData("not base64!"), engine::CryptoError);
    std::string shortTable = CSVConverter::EncryptTable("only\ntwo lines");
    EXPECT_THROW(CSVConverter::SerializeCSVData(shortTable), TableFormatError);
    std::string stored = CSVConverter::EncryptTable("a\nb\nc\n");
    // Four characters are one base64 group of at most three bytes, so cutting them leaves the
    // encrypted data short of a whole AES block.
    EXPECT_THROW(CSVConverter::SerializeCSVData(stored.substr(0, stored.size() - 4)), engine::CryptoError);
    std::string otherKey = AES::Encrypt_CBC("a\nb\nc\n", "0000000000000000", PARKLOOP_TABLE_IV);
    EXPECT_THROW(CSVConverter::SerializeCSVData(otherKey), engine::CryptoError);
}

// These three readers take plain text, unlike SerializeCSVData. They strip the carriage return
// that the row splitter keeps; otherwise the last header cell would read "string\r".
TEST(CSVConverter, HeaderLinesReadWithEitherLineEnd) {
    for (const char* text :
         {"n1,n2\r\nint,string\r\nID,name\r\n1,a\r\n", "n1,n2\nint,string\nID,name\n1,a\n"}) {
        EXPECT_EQ(CSVConverter::SerializeCSVNote(text), (std::vector<std::string>{"n1", "n2"}));
        EXPECT_EQ(CSVConverter::SerializeCSVType(text), (std::vector<std::string>{"int", "string"}));
        EXPECT_EQ(CSVConverter::SerializeCSVParameter(text), (std::vector<std::string>{"ID", "name"}));
    }
}

}  // namespace
