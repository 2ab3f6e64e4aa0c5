#include "data/disc/TextFile.h"

#include "support/TestData.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

class TextFileTest : public ::testing::Test {
protected:
    QString write(const QByteArray& bytes)
    {
        const QString path = temp.path() + QStringLiteral("/file%1.txt").arg(++count);
        qmtest::writeFile(path, bytes);
        return path;
    }
    std::vector<std::string> lines(const QByteArray& bytes, int* sum = nullptr)
    {
        CTextFile file(write(bytes));
        EXPECT_TRUE(file.IsOpen());
        std::vector<std::string> out;
        const qint64 size = bytes.size();
        std::string line;
        while (file.GetPosition() < size) {
            EXPECT_TRUE(file.ReadString(line, sum));
            out.push_back(line);
        }
        // At the end every further call gives an empty line.
        EXPECT_TRUE(file.ReadString(line, sum));
        EXPECT_EQ(line, "");
        return out;
    }

    QTemporaryDir temp;
    int count = 0;
};

using Lines = std::vector<std::string>;

TEST_F(TextFileTest, SplitsLinesAtCrLfAndCrLf)
{
    EXPECT_EQ(lines("one\r\ntwo\nthree\rfour"), (Lines{"one", "two", "three", "four"}));
    EXPECT_EQ(lines("a\r\rb\n\n"), (Lines{"a", "", "b", ""}));
    EXPECT_EQ(lines(""), Lines{});
}

TEST_F(TextFileTest, LinesAcrossBufferRefills)
{
    // CR at the very end of the first buffer, LF at the start of the second: one line end.
    const QByteArray first(2047, 'x');
    EXPECT_EQ(lines(first + "\r\nnext"), (Lines{first.toStdString(), "next"}));
    // A line longer than two buffers.
    const QByteArray longLine(5000, 'y');
    EXPECT_EQ(lines("head\n" + longLine + "\r\ntail"),
              (Lines{"head", longLine.toStdString(), "tail"}));
    // CR ending the file exactly at a buffer edge.
    EXPECT_EQ(lines(QByteArray(2047, 'z') + "\r"), Lines{std::string(2047, 'z')});
}

TEST_F(TextFileTest, SumOfLinesIsEveryByteButTheLineEnds)
{
    QByteArray bytes;
    std::uint32_t expected = 0;
    for (int i = 0; i < 6000; ++i) {
        const char c = (i % 37 == 0) ? '\n' : (i % 53 == 0) ? '\r' : char(0x20 + (i * 7) % 0xE0);
        bytes.append(c);
        if (c != '\n' && c != '\r')
            expected += static_cast<unsigned char>(c);
    }
    int sum = 0;
    lines(bytes, &sum);
    EXPECT_EQ(static_cast<std::uint32_t>(sum), expected);
}

TEST_F(TextFileTest, SeekInsideAndOutsideTheBuffer)
{
    QByteArray bytes;
    for (int i = 0; i < 500; ++i)
        bytes += QByteArray::number(i).rightJustified(7, '0') + "\r\n"; // 9 bytes per line
    CTextFile file(write(bytes));
    std::string line;
    file.ReadString(line);
    EXPECT_EQ(file.GetPosition(), 9);
    EXPECT_EQ(file.Seek(18 * 9), 162); // inside the first buffer
    file.ReadString(line);
    EXPECT_EQ(line, "0000018");
    EXPECT_EQ(file.Seek(300 * 9), 2700); // beyond it
    file.ReadString(line);
    EXPECT_EQ(line, "0000300");
    EXPECT_EQ(file.Seek(-18, CTextFile::current), 2700 - 9);
    file.ReadString(line);
    EXPECT_EQ(line, "0000299");
    EXPECT_EQ(file.Seek(-9, CTextFile::end), 499 * 9);
    file.ReadString(line);
    EXPECT_EQ(line, "0000499");
    EXPECT_EQ(file.Seek(-1), -1);
    EXPECT_EQ(file.GetPosition(), 500 * 9);
}

// The checksum as defined: 0xFFFFFFFF XOR the big-endian words of the content.
std::uint32_t reference(const QByteArray& content)
{
    std::uint32_t value = 0xFFFFFFFF;
    for (qsizetype i = 0; i < content.size(); i += 4) {
        std::uint32_t word = 0;
        for (qsizetype j = 0; j < 4; ++j)
            word = (word << 8) | (i + j < content.size() ? std::uint8_t(content[i + j]) : 0);
        value ^= word;
    }
    return value;
}

TEST_F(TextFileTest, ChecksumTrailer)
{
    QByteArray big;
    for (int i = 0; i < 5000; ++i)
        big.append(char('a' + i % 26));
    big += "\r\n";
    const QByteArray bigTrailer =
        "checksum:" + QByteArray::number(reference(big), 16).rightJustified(8, '0') + "\r\n";
    const struct {
        const char* name;
        QByteArray bytes;
        bool valid;
    } rows[] = {
        {"trailer only", "checksum:FFFFFFFF\r\n", true},
        {"abcde", "abcdechecksum:FB9D9C9B\r\n", true},
        {"capitals and lower-case digits", "abcdeCHECKSUM:fb9d9c9b", true},
        {"one word exactly", "abcdchecksum:9e9d9c9b\n", true},
        {"wrong value", "abcdechecksum:FB9D9C9A\r\n", false},
        {"no trailer", "abcdefghijklmnop\r\n", false},
        {"shorter than the trailer", "checksum", false},
        {"empty", "", false},
        {"content across blocks", big + bigTrailer, true},
        {"content across blocks, one byte changed", "b" + big.mid(1) + bigTrailer, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CTextFile file(write(row.bytes));
        std::string line;
        file.ReadString(line);
        EXPECT_EQ(file.VerifyChecksum(), row.valid);
        EXPECT_EQ(file.GetPosition(), 0); // back at the start
        EXPECT_EQ(VerifyFileChecksum(temp.path() + QStringLiteral("/file%1.txt").arg(count)),
                  row.valid);
    }
    EXPECT_EQ(reference("abcde"), 0xFB9D9C9Bu);
    EXPECT_FALSE(VerifyFileChecksum(temp.path() + QStringLiteral("/missing.txt")));
}

} // namespace
